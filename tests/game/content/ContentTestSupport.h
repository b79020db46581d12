// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/ItemDatabaseSO.h"

#include <nlohmann/json.hpp>

#include <string>

namespace gf::test {

// Registers a stand-in for every board item kind the shipped item database names and that the
// game has not registered itself, so the content can be read before every kind is built.
void EnsureItemKinds();

// The shipped item database (kinds ensured first).
const ItemDatabaseSO& Database();

// The shipped assets/data/items.json as JSON, for tests that break one member.
nlohmann::json ShippedItemsJson();

// <source>/tests/fixtures/levels/<name>.
std::string FixturePath(const std::string& name);

}  // namespace gf::test
