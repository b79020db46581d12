// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/Board.h"
#include "game/turn/BoardManager.h"
#include "support/GameSceneFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace gf::test {

enum class Dir { Up, Down, Left, Right };

// A board drawn as text and run through the real turn pipeline. Rows are given top row first,
// one token per cell separated by spaces:
//   R G B Y P   colour items 0-4          T H V L M   TNT, rockets (horizontal, vertical), light ball,
//   missile X O         crate, stone obstacle     A           acorn (falls, collected at the bottom)
//   -           an empty normal cell   # |        blank, shifter
//   a trailing * makes the cell a spawner ("R*", "-*"), a trailing g puts light grass under it ("Rg", "Rg*")
class BoardFixture : public GameSceneFixture {
public:
    // The drawing's tokens and item ids, both ways (an id without a token is written as its number).
    static int IdOf(const std::string& token);
    static std::string TokenOf(int id);

protected:
    // Builds the board; spawners fill with `fillers` (none: nothing falls in).
    void Build(const std::vector<std::string>& rowsTopFirst, std::vector<int> fillers = {});

    // The items as tokens, top row first ("-" empty, "#" blank, "|" shifter).
    std::vector<std::string> Rows() const;

    void Swipe(Vector2Int cell, Dir direction);
    void Tap(Vector2Int cell);
    // Runs fixed steps until the board has been idle for a few steps in a row; fails after `maxSeconds`.
    void RunUntilIdle(double maxSeconds = 30.0);
    // Every cell unlocked, neither filling nor emptying.
    void ExpectSettled() const;

    static constexpr int kLightGrass = 30;

    Board& board() { return *_board; }
    BoardManager* manager = nullptr;
    // Move-count changes broadcast so far (sum of the deltas).
    int movesSpent = 0;

private:
    void OnMoveCountChanged(int delta) { movesSpent -= delta; }

    std::unique_ptr<Board> _board;
};

}  // namespace gf::test
