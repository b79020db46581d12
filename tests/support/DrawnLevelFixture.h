// SPDX-License-Identifier: MIT
#pragma once

#include "game/turn/BoardManager.h"
#include "game/data/LevelData.h"
#include "support/GameSceneFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace gf {
class InputManager;
}

namespace gf::test {

// A level drawn as text and opened through the level manager, with the game's pointer input on top. Rows
// are given top row first, one token per cell: the board fixture's tokens (R G B Y P colours, T H V L M
// boosters, X crate, O stone, A acorn, - empty, # blank, | shifter) or any item id as a number, with
// suffixes "*" spawner, "g" light grass under the item, "^" a stone cover over it.
class DrawnLevelFixture : public GameSceneFixture {
protected:
    struct Goal {
        int id;
        int amount;
    };

    DrawnLevelFixture();
    // A fresh scene with its camera and pointer input (for tables of cases).
    void ResetScene();

    // Builds the level and runs its opening until input unlocks; boosters are put in after the opening.
    void Open(const std::vector<std::string>& rowsTopFirst, std::vector<Goal> goals, int moves = 20,
              std::vector<int> fillers = {});

    // Through the pointer, as a finger would: press on the cell and drag one cell over / press and release.
    void Swipe(Vector2Int cell, Vector2Int direction);
    void Tap(Vector2Int cell);
    // Runs until the board and any swap have rested for a few steps; fails after `maxSeconds`.
    void RunUntilIdle(double maxSeconds = 30.0);
    // The items as tokens, top row first ("-" empty; boosters and others by their token or id).
    std::vector<std::string> Rows() const;
    bool Covered(Vector2Int cell) const { return board->Cells.At(cell.x, cell.y).HasOverLayItem(); }

    // Where a finger touches the cell's centre (plus `offset` world units) on the screen.
    Vector2 ScreenOf(Vector2Int cell, Vector2 offset = {}) const;

    void CreatePointer();

    ItemDatabaseSO _database;
    LevelData record;
    Board* board = nullptr;
    BoardManager* manager = nullptr;
    InputManager* input = nullptr;
};

}  // namespace gf::test
