// SPDX-License-Identifier: MIT
#include "support/BoardFixture.h"

#include "engine/random/Random.h"
#include "game/board/IBoardItem.h"
#include "game/board/LevelGrid.h"
#include "game/turn/InputHandler.h"

#include <map>
#include <sstream>

namespace gf::test {
namespace {

// Ids are unique here, so the table can be read in both directions. Those from 100 up are the
// boosters, which Build places separately.
const std::map<std::string, int>& Tokens() {
    static const std::map<std::string, int> tokens{{"R", 0},   {"G", 1},   {"B", 2},   {"Y", 3},   {"P", 4},
                                                   {"T", 100}, {"H", 101}, {"V", 102}, {"L", 103}, {"M", 104},
                                                   {"X", 10},  {"O", 11},  {"A", 50}};
    return tokens;
}

// Splits on runs of whitespace, so extra spaces that line up a drawing add no cells.
std::vector<std::string> Split(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// Board y grows upwards, so Up is +1 although drawings list the top row first.
Vector2Int Step(Dir d) {
    switch (d) {
        case Dir::Up:
            return {0, 1};
        case Dir::Down:
            return {0, -1};
        case Dir::Left:
            return {-1, 0};
        case Dir::Right:
            return {1, 0};
    }
    return {};
}

}  // namespace

// Text missing from the table gives -1, the id of an empty cell; "-", "#" and "|" get theirs this
// way.
int BoardFixture::IdOf(const std::string& token) {
    const auto found = Tokens().find(token);
    return found == Tokens().end() ? -1 : found->second;
}

std::string BoardFixture::TokenOf(int id) {
    for (const auto& [token, value] : Tokens()) {
        if (value == id) return token;
    }
    return std::to_string(id);
}

void BoardFixture::Build(const std::vector<std::string>& rowsTopFirst, std::vector<int> fillers) {
    // A fixed seed makes each run of a drawing draw the same random numbers.
    Random::Global().InitState(1);
    std::vector<std::string> shapeRows;
    std::vector<std::vector<std::string>> items;
    std::vector<Vector2Int> grass;
    const int height = static_cast<int>(rowsTopFirst.size());
    for (const std::string& row : rowsTopFirst) {
        std::string shapeRow;
        std::vector<std::string> itemRow;
        for (std::string token : Split(row)) {
            // The star is taken off before the "g", so it has to come last: "Rg*" becomes "Rg",
            // then "R". The size check keeps a token of one character whole.
            const bool spawner = token.size() > 1 && token.back() == '*';
            if (spawner) token.pop_back();
            if (token.size() > 1 && token.back() == 'g') {
                token.pop_back();
                // The cell is not yet in itemRow, nor its row in shapeRows, so their sizes are its
                // x and its row from the top. In a drawing of three rows the first gets y = 3 - 1
                // - 0 = 2.
                grass.push_back(
                    {static_cast<int>(itemRow.size()), height - 1 - static_cast<int>(shapeRows.size())});
            }
            shapeRow += token == "#" ? '#' : token == "|" ? '|' : spawner ? 'S' : '.';
            itemRow.push_back(token);
        }
        shapeRows.push_back(shapeRow);
        items.push_back(itemRow);
    }
    const BoardSpriteSaveData shape = Shape(shapeRows);
    BoardData record = EmptyRecord(shape);
    for (const Vector2Int cell : grass) record.UnderlayItemIds[cell] = kLightGrass;
    for (int row = 0; row < shape.Height; ++row) {
        for (int x = 0; x < shape.Width; ++x) {
            // Same flip from drawing row to board y. Each row needs as many tokens as the shape is
            // wide, because items is indexed without a check.
            record.NormalItemIds.At(x, shape.Height - 1 - row) =
                IdOf(items[static_cast<size_t>(row)][static_cast<size_t>(x)]);
        }
    }
    // Boosters come from the booster pool: they are placed after the board is built from normal items.
    BoardData normalOnly = record;
    for (int x = 0; x < shape.Width; ++x) {
        for (int y = 0; y < shape.Height; ++y) {
            if (normalOnly.NormalItemIds.At(x, y) >= 100) normalOnly.NormalItemIds.At(x, y) = -1;
        }
    }
    GameObject* node = GameObject::Create("board");
    _board = std::make_unique<Board>(shape, normalOnly, node, fillers);
    // The board is given the address of the level manager's goals.
    _board->SetGoals(&level->goals());
    for (int x = 0; x < shape.Width; ++x) {
        for (int y = 0; y < shape.Height; ++y) {
            const int id = record.NormalItemIds.At(x, y);
            if (id < 100) continue;
            IBoardItem* booster =
                pool->GetBoosterItem(id, LevelGrid::GetCellCenterWorld({x, y}), _board.get());
            _board->Cells.At(x, y).SetItem(booster);
        }
    }
    manager = node->AddComponent<BoardManager>();
    manager->InitializeBoard(_board.get());
    // Let items above the gaps of the drawing settle, as if the board had just been worked on.
    manager->dirtyColumns.assign(manager->dirtyColumns.size(), true);
    // Subscribed last, so movesSpent leaves out anything broadcast while the board was being
    // built.
    bus->AddHandler<GameEvents::OnMoveCountChanged>(this, &BoardFixture::OnMoveCountChanged);
}

std::vector<std::string> BoardFixture::Rows() const {
    std::vector<std::string> rows;
    for (int y = _board->Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < _board->Width(); ++x) {
            const Cell& cell = _board->Cells.At(x, y);
            // The cell type is tested before the item, so a blank or shifter shows its own sign.
            // Spawners and grass are not written back: "Rg*" reads as "R".
            std::string token = cell.CellType() == CellType::BLANK     ? "#"
                                : cell.CellType() == CellType::SHIFTER ? "|"
                                : cell.HasItem()                       ? TokenOf(cell.BoardItem()->ItemID())
                                                                       : "-";
            row += (x ? " " : "") + token;
        }
        rows.push_back(row);
    }
    return rows;
}

// Goes straight onto the bus with a world position, so neither camera nor pointer input is
// involved.
void BoardFixture::Swipe(Vector2Int cell, Dir direction) {
    bus->Broadcast<GameEvents::OnSwipe>(Step(direction), LevelGrid::GetCellCenterWorld(cell).XY());
}

void BoardFixture::Tap(Vector2Int cell) {
    bus->Broadcast<GameEvents::OnClick>(LevelGrid::GetCellCenterWorld(cell).XY());
}

// One quiet frame may just be a gap between two stages of a turn, so a busy frame sets the count
// back to zero. The time limit is virtual; a failed assertion leaves only this method, and the
// calling test carries on.
void BoardFixture::RunUntilIdle(double maxSeconds) {
    constexpr int kIdleStepsNeeded = 5;
    int idleSteps = 0;
    const double until = clock->Now() + maxSeconds;
    while (idleSteps < kIdleStepsNeeded) {
        ASSERT_LT(clock->Now(), until) << "the board never settled";
        engine.RunFrame();
        const bool busy = manager->isBusy() || manager->inputHandler()->isSwiping();
        idleSteps = busy ? 0 : idleSteps + 1;
    }
}

// Uses expectations rather than assertions, so one run reports each offending cell by its x,y.
void BoardFixture::ExpectSettled() const {
    for (int x = 0; x < _board->Width(); ++x) {
        for (int y = 0; y < _board->Height(); ++y) {
            const Cell& cell = _board->Cells.At(x, y);
            EXPECT_EQ(cell.LockCount(), 0) << x << "," << y;
            EXPECT_FALSE(cell.IsGettingFilled()) << x << "," << y;
            EXPECT_FALSE(cell.IsGettingEmptied()) << x << "," << y;
        }
    }
}

}  // namespace gf::test
