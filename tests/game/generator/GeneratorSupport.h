// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/ItemDatabaseSO.h"
#include "game/level/RandomLevelGeneratorSettings.h"

#include <string>
#include <vector>

namespace gf::test {

// Item ids the generator tests use: five colours, two grasses, one stone cover.
inline constexpr int kRed = 0;
inline constexpr int kBlue = 1;
inline constexpr int kLightGrass = 30;
inline constexpr int kDarkGrass = 31;
inline constexpr int kStone = 20;

// A board shape drawn as text, top row first: '.' normal, 's' spawner, '#' blank, '~' shifter.
inline BoardSpriteSaveData Shape(const std::vector<std::string>& rows) {
    BoardSpriteSaveData shape;
    shape.Height = static_cast<int>(rows.size());
    shape.Width = static_cast<int>(rows[0].size());
    shape.CellTypeMatrix = Grid2D<CellType>(shape.Width, shape.Height);
    for (int row = 0; row < shape.Height; ++row) {
        for (int x = 0; x < shape.Width; ++x) {
            const char c = rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
            shape.CellTypeMatrix.At(x, row) = c == 's'   ? CellType::SPAWNER
                                              : c == '#' ? CellType::BLANK
                                              : c == '~' ? CellType::SHIFTER
                                                         : CellType::NORMAL;
        }
    }
    return shape;
}

inline BoardSpriteSaveData OpenShape(int width, int height) {
    return Shape(
        std::vector<std::string>(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.')));
}

// A database built in code: the test's item ids and the given shapes under the keys 0, 1, ...
inline ItemDatabaseSO Database(std::vector<BoardSpriteSaveData> shapes) {
    ItemDatabaseSO database;
    for (int id : {0, 1, 2, 3, 4, kLightGrass, kDarkGrass, kStone}) {
        database.NormalItems[id].id = id;
    }
    for (size_t i = 0; i < shapes.size(); ++i) database.Boards[static_cast<int>(i)] = std::move(shapes[i]);
    return database;
}

inline RandomLevelGeneratorSettings Settings() {
    RandomLevelGeneratorSettings settings;
    settings.normalItemTypesToSpawn = {0, 1, 2, 3, 4};
    settings.totalUnderlayItemCount = 6;
    settings.underlayItemTypesToSpawn = {kLightGrass, kDarkGrass};
    settings.totalOverlayItemCount = 4;
    settings.overlayItemTypesToSpawn = {kStone};
    settings.goalIds = {kRed, kLightGrass};
    return settings;
}

}  // namespace gf::test
