// SPDX-License-Identifier: MIT
#pragma once

#include "game/data/CellType.h"

#include <optional>
#include <string>
#include <string_view>

namespace gf {

// How a level lies in a Tiled map, shared by the map writer and reader: one group layer per board
// (tile layers cells, underlays, items, overlays), level fields as map properties, tiles known by
// their properties rather than their place in the tileset.
struct TiledLayout {
    // The size the item art is drawn at; the map's grid matches it.
    static constexpr int kTileSize = 128;

    static constexpr std::string_view kItemIdProperty = "itemId";
    static constexpr std::string_view kCellTypeProperty = "cellType";

    static constexpr std::string_view kCellsLayer = "cells";
    static constexpr std::string_view kUnderlaysLayer = "underlays";
    static constexpr std::string_view kItemsLayer = "items";
    static constexpr std::string_view kOverlaysLayer = "overlays";

    static constexpr std::string_view kMoveCount = "moveCount";
    static constexpr std::string_view kGoalIds = "goalIds";
    static constexpr std::string_view kGoalCounts = "goalCounts";
    static constexpr std::string_view kFillerIds = "fillerIds";
    static constexpr std::string_view kFillerCounts = "fillerCounts";
    static constexpr std::string_view kBackground = "backgroundID";
    static constexpr std::string_view kDifficulty = "difficulty";
    static constexpr std::string_view kBoardShape = "boardSpriteID";
    // A goal count that asks for every goal item the boards hold.
    static constexpr std::string_view kCountOnBoards = "auto";

    // Tile ids in the generated tileset: an item's tile is its item id, cell types follow the items.
    static constexpr int kFirstCellTypeTile = 200;
    static constexpr int kFirstGid = 1;

    static std::string BoardName(size_t index) { return "board " + std::to_string(index + 1); }

    static std::string_view CellTypeName(CellType type) {
        switch (type) {
            case CellType::NORMAL:
                return "NORMAL";
            case CellType::SPAWNER:
                return "SPAWNER";
            case CellType::BLANK:
                return "BLANK";
            case CellType::SHIFTER:
                return "SHIFTER";
        }
        return "NORMAL";
    }

    static std::optional<CellType> ParseCellType(std::string_view name) {
        for (CellType type : {CellType::NORMAL, CellType::SPAWNER, CellType::BLANK, CellType::SHIFTER}) {
            if (CellTypeName(type) == name) return type;
        }
        return std::nullopt;
    }

    // Boards lie on the map's bottom rows, as the game's y counts from the bottom and Tiled's rows from
    // the top.
    static int RowOf(int y, int mapHeight) { return mapHeight - 1 - y; }
};

}  // namespace gf
