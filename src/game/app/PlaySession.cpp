// SPDX-License-Identifier: MIT
#include "game/app/PlaySession.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Paths.h"
#include "game/app/GameScenes.h"
#include "game/app/InGameUIManager.h"
#include "game/app/InputManager.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/IBoardItem.h"
#include "game/board/LevelGrid.h"
#include "game/core/EventManager.h"
#include "game/meta/SaveManagerWiring.h"
#include "game/turn/BoardManager.h"
#include "game/turn/InputHandler.h"
#include "game/turn/LevelManager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace gf {
namespace {

constexpr Vector2Int kScreen{540, 960};
// Consecutive quiet frames that count as settled.
constexpr int kQuietFrames = 12;

// A board without a BoardManager counts as not swiping. The `template` keyword is required because
// the type of `board` is deduced.
bool AnySwipeRunning(const LevelManager& level) {
    return std::any_of(level.boards().begin(), level.boards().end(), [](const auto& board) {
        const auto* manager = board->boardInstance()->template GetComponent<BoardManager>();
        return manager && manager->inputHandler()->isSwiping();
    });
}

}  // namespace

// Hears the bus events the dump needs.
struct PlaySession::Listener {
    PlaySession* session;
    void OnNoMovesLeft() { session->_outOfMoves = true; }
    // Only a gain clears the flag: a delta of -1 for a spent move leaves it as it was, while extra
    // moves put the session back in play.
    void OnMoveCountChanged(int delta) {
        if (delta > 0) session->_outOfMoves = false;
    }
    void OnLevelCompleted() { session->_completed = true; }
};

// The order matters: data folder, then clock and engine, then seed and screen size, then the
// managers, and the scene after them. The level itself is started last, once the listener can hear
// its events.
PlaySession::PlaySession(LevelData level, int levelNumber, uint32_t seed, bool screen, Store store)
    : _level(std::move(level)) {
    if (store == Store::Saved) {
        std::string pattern = (std::filesystem::temp_directory_path() / "gleamfall-play-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place. _dataDir is set only after it succeeds, so a
        // non-empty _dataDir means there is a folder to remove.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder for the session");
        _dataDir = pattern;
        Paths::SetDataDirectory(_dataDir);
    }
    auto clock = std::make_unique<VirtualClock>();
    // The engine takes ownership of the clock; this plain pointer is kept for reading the time and
    // is valid only as long as _engine.
    _clock = clock.get();
    _engine = std::make_unique<Engine>(std::move(clock));
    // Seeded before the scene is built, so random draws made while building and opening the level
    // already follow `seed`.
    Random::Global().InitState(seed);
    Screen::SetSize(kScreen);
    const auto scenes = GameScenes();
    GameObject::Create("EventManager")->AddComponent<EventManager>();
    GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    if (store == Store::Saved) AddGameSaveManager(*GameObject::Create("SaveManager"));
    scenes[kGameScene].build();
    _input = _engine->FindObjectOfType<InputManager>();
    if (auto* ui = _engine->FindObjectOfType<InGameUIManager>(); ui && !screen)
        ui->gameObject()->SetActive(false);
    // The bus is handed the listener's raw address, so it lives on the heap at a fixed place. It
    // outlasts the engine, because TearDown runs in the destructor's body, before the members are
    // destroyed.
    _listener = std::make_unique<Listener>(Listener{this});
    EventManager* bus = EventManager::Instance();
    bus->AddHandler<GameEvents::OnNoMovesLeft>(_listener.get(), &Listener::OnNoMovesLeft);
    bus->AddHandler<GameEvents::OnMoveCountChanged>(_listener.get(), &Listener::OnMoveCountChanged);
    bus->AddHandler<GameEvents::OnLevelCompleted>(_listener.get(), &Listener::OnLevelCompleted);

    // `this->` is needed because the parameter `level` hides the method, and that parameter has
    // already been moved from.
    LevelManager& manager = this->level();
    // The session opens its own level, not the save store's current one.
    manager.startFromSaveStore = false;
    manager.levelNumber = levelNumber;
    // Passes the member, not the parameter, so the data stays in place while the level opens. The
    // task is detached and gets its time from the frames run below.
    manager.InitializeLevel(&_level).Forget();
    // The result is not used; the check that follows decides whether the level opened.
    RunUntilIdle(30.0);
    if (!manager.isInitialized() || manager.boards().empty()) {
        // A constructor that throws never gets its destructor run, so the engine and the data
        // folder are cleaned up here.
        TearDown();
        throw std::runtime_error("the level did not open");
    }
}

PlaySession::~PlaySession() { TearDown(); }

// The null engine marks a session already torn down. The folder is removed last, when the objects
// that could write to it are gone, and the error_code overload keeps a failed removal from
// throwing.
void PlaySession::TearDown() {
    if (!_engine) return;
    _engine->DestroyAllObjects();
    _engine.reset();
    if (_dataDir.empty()) return;
    Paths::SetDataDirectory("");
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

LevelManager& PlaySession::level() const { return *LevelManager::Instance(); }

// Adding 0.5 before the cast rounds to the nearest step: a quotient of 49.9999 gives 50, where
// plain truncation would give 49.
long long PlaySession::steps() const {
    return static_cast<long long>(Time::fixedTime() / Time::fixedDeltaTime() + 0.5);
}

Vector2 PlaySession::ScreenOf(Vector2 world) const {
    return Camera::main()->WorldToScreen(Vector3(world), Screen::size());
}

// The gesture starts at the cell's centre in world units and is turned into screen points, because
// the input manager is fed pointer positions. A swipe left from (x, y) ends at (x - 0.3, y). A
// board that fails to settle shows up in restlessness(), not here.
void PlaySession::Swipe(Vector2Int cell, Direction direction) {
    const Vector2 from = LevelGrid::GetCellCenterWorld(cell).XY();
    _input->TouchDown(ScreenOf(from));
    const Vector2Int step = StepOf(direction);
    _input->Drag(
        ScreenOf(from + Vector2(static_cast<float>(step.x), static_cast<float>(step.y)) * kDragLength));
    _input->Release();
    RunUntilIdle();
}

// Without a Drag between press and release, the pointer never leaves the cell's centre.
void PlaySession::Tap(Vector2Int cell) {
    const Vector2 at = LevelGrid::GetCellCenterWorld(cell).XY();
    _input->TouchDown(ScreenOf(at));
    _input->Release();
    RunUntilIdle();
}

// The limit is measured on the session's virtual clock, not in real time. Quiet frames must be
// consecutive: 11 settled frames followed by a busy one start the count again from 0.
bool PlaySession::RunUntilIdle(double maxSeconds) {
    const double until = _clock->Now() + maxSeconds;
    int quiet = 0;
    while (quiet < kQuietFrames && _clock->Now() < until) {
        _engine->RunFrame();
        // Looked up anew each frame; while there is no manager the frame counts as unsettled.
        const LevelManager* manager = LevelManager::Instance();
        // Settled: the board rests, no swap is still sliding (a swap back is not board work), and input is
        // open again, or the level is over.
        const bool settled = manager && manager->isInitialized() && !manager->DoesBoardHasThingsToDo &&
                             !AnySwipeRunning(*manager) &&
                             (!_input->isBoardLocked() || _outOfMoves || _completed);
        quiet = settled ? quiet + 1 : 0;
    }
    if (quiet >= kQuietFrames) return true;
    // Only the first failure is kept, so a later wait does not overwrite where the trouble began.
    if (_restlessness.empty()) {
        const std::string cell = LevelManager::Instance() ? UnsettledCell() : std::string();
        _restlessness = "the board never came to rest" + (cell.empty() ? std::string() : ": " + cell);
    }
    return false;
}

// Looks at the first board only, column by column from the left and upwards in each, and reports
// the first problem found. The level must have at least one board.
std::string PlaySession::UnsettledCell() const {
    const Board& board = *level().boards().front();
    for (int x = 0; x < board.Width(); ++x) {
        for (int y = 0; y < board.Height(); ++y) {
            const Cell& cell = board.Cells.At(x, y);
            const std::string at = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            if (cell.LockCount() != 0)
                return at + " is locked " + std::to_string(cell.LockCount()) + " times";
            if (cell.IsGettingFilled() || cell.IsGettingEmptied())
                return at + " is still filling or emptying";
            const IBoardItem* item = cell.BoardItem();
            if (!item) continue;
            if (item->Position() != Vector2Int{x, y})
                return at + " holds an item that thinks it is elsewhere";
            // The text lists each state that applies, for example "(3, 4) holds item 2 still
            // moving matching".
            if (item->IsMoving() || item->IsMatching() || item->IsExploding() || !item->IsActive()) {
                return at + " holds item " + std::to_string(item->ItemID()) + " still" +
                       (item->IsMoving() ? " moving" : "") + (item->IsMatching() ? " matching" : "") +
                       (!item->IsActive() ? " inactive" : "") + (item->IsExploding() ? " exploding" : "");
            }
            const Vector3 rest(LevelGrid::GetCellCenterLocalVector2({x, y}));
            // The item may be up to 0.001 units off the centre, which absorbs rounding left over
            // from its movement.
            if (Vector3::Distance(item->transform()->localPosition, rest) > 1e-3f)
                return at + "'s item does not rest at the cell centre";
        }
    }
    return {};
}

// Names must match exactly, so "Up" is refused.
PlaySession::Direction PlaySession::ParseDirection(const std::string& name) {
    if (name == "up") return Direction::Up;
    if (name == "down") return Direction::Down;
    if (name == "left") return Direction::Left;
    if (name == "right") return Direction::Right;
    throw std::invalid_argument("direction '" + name + "': expected up, down, left or right");
}

namespace {

// An empty field between commas is kept, but a trailing comma adds none: "3,,4" gives three fields
// and "3,4," gives two.
std::vector<std::string> CommaFields(const std::string& text) {
    std::vector<std::string> fields;
    std::stringstream in(text);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

// stoi stops at the first character it cannot use, so the used lengths are compared with the field
// sizes: "3x" parses as 3 but uses 1 of 2 characters and is refused. Its exceptions for
// non-numbers and overflow end in the same message. Negative numbers pass, as no board is
// consulted.
Vector2Int CellOf(const std::vector<std::string>& fields, const std::string& text) {
    try {
        size_t usedX = 0, usedY = 0;
        const Vector2Int cell{std::stoi(fields.at(0), &usedX), std::stoi(fields.at(1), &usedY)};
        if (usedX == fields[0].size() && usedY == fields[1].size()) return cell;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("'" + text + "': expected a cell X,Y");
}

}  // namespace

Vector2Int PlaySession::ParseCell(const std::string& text) {
    const auto fields = CommaFields(text);
    if (fields.size() != 2) throw std::invalid_argument("'" + text + "': expected a cell X,Y");
    return CellOf(fields, text);
}

PlaySession::Move PlaySession::ParseMove(const std::string& text) {
    const auto fields = CommaFields(text);
    if (fields.size() != 3) throw std::invalid_argument("'" + text + "': expected X,Y,DIR");
    // The cell is parsed before the direction, so when both are bad the cell is the one reported.
    // "3,4,up" gives cell (3, 4) and Up.
    return {CellOf(fields, text), ParseDirection(fields[2])};
}

// y grows upwards on the board, so Up is +1.
Vector2Int PlaySession::StepOf(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return {0, 1};
        case Direction::Down:
            return {0, -1};
        case Direction::Left:
            return {-1, 0};
        case Direction::Right:
            return {1, 0};
    }
    // Reached only by a value outside the enum; the zero step stays in the same cell.
    return {};
}

PlaySession::Direction PlaySession::DirectionOf(ShakeDirection hint) {
    switch (hint) {
        case ShakeDirection::Right:
            return Direction::Right;
        case ShakeDirection::Up:
            return Direction::Up;
        case ShakeDirection::Left:
            return Direction::Left;
        case ShakeDirection::Down:
            return Direction::Down;
    }
    return Direction::Right;
}

nlohmann::json PlaySession::Dump() const {
    const LevelManager& manager = level();
    const Board& board = *manager.boards().front();
    // Takes a pointer to one of Cell's getters, so a single loop serves all three layers.
    auto layer = [&](IBoardItem* (Cell::*get)() const) {
        nlohmann::json rows = nlohmann::json::array();
        // Rows run from the top down while y runs up: on a board 9 high, cell (x, y) is found at
        // rows[8 - y][x].
        for (int y = board.Height() - 1; y >= 0; --y) {
            nlohmann::json row = nlohmann::json::array();
            for (int x = 0; x < board.Width(); ++x) {
                const IBoardItem* item = (board.Cells.At(x, y).*get)();
                row.push_back(item ? item->ItemID() : -1);
            }
            rows.push_back(row);
        }
        return rows;
    };
    nlohmann::json goals = nlohmann::json::object();
    // Ids come from the level data, so a goal already met stays in the dump. JSON object keys must
    // be strings, hence to_string.
    for (int id : _level.GoalSaveData.GoalIDs) goals[std::to_string(id)] = manager.RemainingGoal(id);
    return {{"width", board.Width()},
            {"height", board.Height()},
            {"items", layer(&Cell::BoardItem)},
            {"underlays", layer(&Cell::UnderLayBoardItem)},
            {"overlays", layer(&Cell::OverLayBoardItem)},
            {"goals", goals},
            {"moves_left", manager.moveCount()},
            {"level_completed", manager.LevelCompleted},
            {"out_of_moves", _outOfMoves},
            {"steps", steps()}};
}

}  // namespace gf
