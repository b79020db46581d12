// SPDX-License-Identifier: MIT
#pragma once

#include "game/data/BoardSpriteSaveData.h"
#include "game/data/CellType.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

class ItemDatabaseSO;

// Turns the item database file (docs/formats.md, "items.json") into an ItemDatabaseSO and checks
// what the game relies on; every problem is a JsonError naming the file, the field and the
// expectation.
class ItemDatabaseReader {
public:
    // Board shapes are drawn as text rows from the top, one character per cell.
    static constexpr char kSpawner = 'S';
    static constexpr char kNormal = '.';
    static constexpr char kBlank = '#';
    static constexpr char kShifter = '|';
    // Larger boards do not fit a phone screen; level files are held to the same bound.
    static constexpr int kMaxBoardSide = 64;

    static ItemDatabaseSO Read(const nlohmann::json& document, std::string_view fileName);

    static std::optional<CellType> CellTypeOf(char c);
    static char CharOf(CellType type);
    // Rows from the top -> shape; nullopt when the rows are ragged, empty or hold unknown characters.
    static std::optional<BoardSpriteSaveData> ShapeFromRows(const std::vector<std::string>& rows);
    // The shape drawn back as rows from the top.
    static std::vector<std::string> RowsOf(const BoardSpriteSaveData& shape);
};

}  // namespace gf
