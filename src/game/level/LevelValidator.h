// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gf {

class ItemDatabaseSO;
struct LevelData;

// Checks a level record against the item database before a board is built from it, so that a
// broken level is never started.
class LevelValidator {
public:
    // Every problem found, each as "<file>: <field path>: expected ..., got ..."; empty when the
    // level can be played.
    static std::vector<std::string> Validate(const LevelData& level, const ItemDatabaseSO& database,
                                             std::string_view fileName);
};

}  // namespace gf
