// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/SoundPreset.h"

#include <nlohmann/json.hpp>

#include <string>

namespace gf {

// Reads one sound preset from its JSON object (the format is in docs/audio.md). Unknown fields,
// wrong types and out-of-range values throw a JsonError naming the file and the field.
class SoundPresetReader {
public:
    static SoundPreset Read(const nlohmann::json& j, const std::string& file, const std::string& field);
};

}  // namespace gf
