// SPDX-License-Identifier: MIT
#include "support/DrawnLevelFixture.h"

#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/app/InputManager.h"
#include "game/board/IBoardItem.h"
#include "game/turn/InputHandler.h"
#include "support/BoardFixture.h"

#include <cctype>
#include <sstream>

namespace gf::test {
namespace {

constexpr Vector2Int kScreen{540, 960};
// The key under which Open stores the drawn shape in its database and by which the board record
// refers to it.
constexpr int kShapeId = 900;
constexpr int kLightGrass = 30;
constexpr int kStoneCover = 20;
constexpr int kCrate = 10;

// One parsed cell of the drawing; the defaults describe an empty normal cell.
struct Token {
    int id = -1;
    char shape = '.';
    bool grass = false;
    bool cover = false;
};

// Strips suffixes from the end in whatever order they come: "Rg^*" sets spawner, cover and grass,
// then leaves "R" with id 0. The last remaining character is never stripped, so text[0] below
// exists.
Token Parse(std::string text) {
    Token token;
    for (bool more = true; more && text.size() > 1;) {
        switch (text.back()) {
            case '*':
                token.shape = 'S';
                break;
            case 'g':
                token.grass = true;
                break;
            case '^':
                token.cover = true;
                break;
            default:
                more = false;
                // Goes to the loop condition and skips the pop_back, so a character that is no
                // suffix stays in the text.
                continue;
        }
        text.pop_back();
    }
    if (text == "#" || text == "|") token.shape = text[0];
    // A leading digit means a plain item id, so "103" and "L" give the same item.
    token.id = std::isdigit(static_cast<unsigned char>(text[0])) ? std::stoi(text) : BoardFixture::IdOf(text);
    return token;
}

}  // namespace

DrawnLevelFixture::DrawnLevelFixture() { CreatePointer(); }

// The base method destroys every object, camera and input manager included, so both are made again
// and input points to the new one.
void DrawnLevelFixture::ResetScene() {
    GameSceneFixture::ResetScene();
    CreatePointer();
}

void DrawnLevelFixture::CreatePointer() {
    Screen::SetSize(kScreen);
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    input = GameObject::Create("Input")->AddComponent<InputManager>();
}

// Cell to world to screen through the main camera, which has to exist by then.
Vector2 DrawnLevelFixture::ScreenOf(Vector2Int cell, Vector2 offset) const {
    const Vector3 world = LevelGrid::GetCellCenterWorld(cell) + Vector3(offset);
    return Camera::main()->WorldToScreen(world, Screen::size());
}

void DrawnLevelFixture::Open(const std::vector<std::string>& rowsTopFirst, std::vector<Goal> goals, int moves,
                             std::vector<int> fillers) {
    Random::Global().InitState(3);
    std::vector<std::string> shapeRows;
    std::vector<std::vector<Token>> tokens;
    for (const std::string& row : rowsTopFirst) {
        std::istringstream in(row);
        tokens.emplace_back();
        shapeRows.emplace_back();
        for (std::string text; in >> text;) {
            tokens.back().push_back(Parse(text));
            shapeRows.back() += tokens.back().back().shape;
        }
    }
    // A copy, so the drawn shape is added to this fixture's database and not to the built-in one.
    // The level manager gets its address, which is why it is a member.
    _database = ItemDatabaseSO::BuiltIn();
    _database.Boards[kShapeId] = Shape(shapeRows);
    level->itemDatabase = &_database;
    BoardData boardRecord = EmptyRecord(_database.Boards[kShapeId]);
    boardRecord.BoardSpriteID = kShapeId;
    const int height = static_cast<int>(tokens.size());
    std::vector<std::pair<Vector2Int, int>> boosters;
    for (int row = 0; row < height; ++row) {
        for (size_t x = 0; x < tokens[static_cast<size_t>(row)].size(); ++x) {
            const Token& token = tokens[static_cast<size_t>(row)][x];
            // Drawings start at the top and board y at the bottom: with four rows, row 0 becomes y
            // = 3.
            const Vector2Int cell{static_cast<int>(x), height - 1 - row};
            if (token.grass) boardRecord.UnderlayItemIds[cell] = kLightGrass;
            if (token.cover) boardRecord.OverlayItemIds[cell] = kStoneCover;
            int id = token.id;
            if (id >= 100) {
                // Level files hold no boosters: a crate keeps the cell while the board settles.
                boosters.emplace_back(cell, id);
                id = kCrate;
            }
            boardRecord.NormalItemIds.At(cell.x, cell.y) = id;
        }
    }
    record = LevelData{};
    record.Boards = {boardRecord};
    record.MoveCount = moves;
    record.SpawnAbleFillerItemIds = std::move(fillers);
    for (const Goal& goal : goals) {
        record.GoalSaveData.GoalIDs.push_back(goal.id);
        record.GoalSaveData.GoalAmounts.push_back(goal.amount);
    }
    // The opening goes on over several frames and was given a pointer to record, so record is a
    // member rather than a local. The two seconds are virtual time, and the assertion stops Open
    // if the level is not ready by then.
    Task<void> opening = level->InitializeLevel(&record);
    RunSeconds(2.0);
    ASSERT_TRUE(opening.IsCompleted());
    board = level->boards().front().get();
    manager = level->gameObject()->GetComponentInChildren<BoardManager>();
    // Swaps each placeholder for its booster once the opening is over. The crate goes back to the
    // pool under its own id, so the cell must still hold the crate at this point.
    for (const auto& [cell, id] : boosters) {
        Cell& slot = board->Cells.At(cell.x, cell.y);
        pool->ReturnItem(slot.BoardItem(), kCrate);
        slot.SetItem(pool->GetBoosterItem(id, LevelGrid::GetCellCenterWorld(cell), board));
    }
}

void DrawnLevelFixture::Swipe(Vector2Int cell, Vector2Int direction) {
    input->TouchDown(ScreenOf(cell));
    // Cells are 0.5 units wide, so the edge lies 0.25 from the centre and a drag of 0.4 ends 0.15
    // inside the neighbour. For direction (1, 0) the offset is (0.4, 0).
    input->Drag(
        ScreenOf(cell, Vector2(static_cast<float>(direction.x), static_cast<float>(direction.y)) * 0.4f));
    input->Release();
}

void DrawnLevelFixture::Tap(Vector2Int cell) {
    input->TouchDown(ScreenOf(cell));
    input->Release();
}

void DrawnLevelFixture::RunUntilIdle(double maxSeconds) {
    int idleSteps = 0;
    const double until = clock->Now() + maxSeconds;
    // Five quiet frames in a row are needed; a busy one starts the count again, so a short pause
    // within a turn does not end the wait.
    while (idleSteps < 5) {
        ASSERT_LT(clock->Now(), until) << "the board never settled";
        engine.RunFrame();
        const bool busy = manager->isBusy() || manager->inputHandler()->isSwiping();
        idleSteps = busy ? 0 : idleSteps + 1;
    }
}

std::vector<std::string> DrawnLevelFixture::Rows() const {
    std::vector<std::string> rows;
    for (int y = board->Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < board->Width(); ++x) {
            // Looks at the item alone, so a cell without one reads "-" whatever its type, unlike
            // the board fixture's rows, which mark blanks and shifters.
            const IBoardItem* item = board->Cells.At(x, y).BoardItem();
            row += (x ? " " : "") + (item ? BoardFixture::TokenOf(item->ItemID()) : std::string("-"));
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace gf::test
