// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/ObjectSerializer.h"
#include "engine/resources/FileSystem.h"
#include "game/meta/UserData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace gf::test {

// The user data as written in a save file (a failure and a fresh record when there is none).
inline UserData SavedUserDataIn(const std::string& file) {
    const auto bytes = FileSystem::ReadBytes(file);
    if (!bytes) ADD_FAILURE() << "no user data file";
    return bytes ? ObjectSerializer::Deserialize<UserData>(std::span<const uint8_t>(*bytes), "UserData.json")
                 : UserData{};
}

}  // namespace gf::test
