// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/data/LevelData.h"
#include "game/turn/ShakeDirection.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace gf {

class Engine;
class InputManager;
class LevelManager;
class VirtualClock;

// One level played headless through the real pointer path: the game scene on a virtual clock,
// gestures given as cells, and a dump of the board's state.
class PlaySession {
public:
    enum class Direction { Up, Down, Left, Right };
    // Saved: a save store in a private data folder (removed with the session), as the game has; the
    // board then shows its hint after a still spell. None: no store, no hint, nothing written.
    enum class Store { None, Saved };
    // Pointer drags are this long (world units), past the swipe threshold.
    static constexpr float kDragLength = 0.3f;

    // Starts the level and runs until its input unlocks. Throws std::runtime_error when the level
    // never opens. Without `screen` the in-game screen is off from the start: for players that read the
    // board only, whose plays then cost what the board costs.
    PlaySession(LevelData level, int levelNumber, uint32_t seed, bool screen = true,
                Store store = Store::None);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Press at the cell's centre, drag towards the direction, release; then run until idle.
    void Swipe(Vector2Int cell, Direction direction);
    void Tap(Vector2Int cell);
    // Runs frames until the board and the level's routines have settled (at most `maxSeconds`); false,
    // and remembered in restlessness(), when they never did.
    bool RunUntilIdle(double maxSeconds = 120.0);
    // Empty while every wait settled; else what kept the board busy ("the board never came to rest: ...").
    const std::string& restlessness() const { return _restlessness; }
    // The first cell that is not at rest (locked, filling or emptying, or an item still moving, matching,
    // inactive or off its centre), described with its coordinates; empty when all rest.
    std::string UnsettledCell() const;

    LevelManager& level() const;
    const InputManager& input() const { return *_input; }
    bool outOfMoves() const { return _outOfMoves; }
    long long steps() const;
    // width, height, items / underlays / overlays (rows, top first; -1 none), goals, moves_left,
    // level_completed, out_of_moves, steps.
    nlohmann::json Dump() const;

    struct Move {
        Vector2Int cell;
        Direction direction;
    };
    static Direction ParseDirection(const std::string& name);
    // "X,Y" and "X,Y,DIR" as the tools take them; std::invalid_argument saying what was expected.
    static Vector2Int ParseCell(const std::string& text);
    static Move ParseMove(const std::string& text);
    // One cell in the direction.
    static Vector2Int StepOf(Direction direction);
    // The swipe that carries out a hinted move.
    static Direction DirectionOf(ShakeDirection hint);

private:
    struct Listener;
    // Ends the scene and removes the data folder; a second call does nothing.
    void TearDown();
    Vector2 ScreenOf(Vector2 world) const;

    LevelData _level;
    std::string _dataDir;  // empty without a save store
    VirtualClock* _clock = nullptr;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Listener> _listener;
    InputManager* _input = nullptr;
    bool _outOfMoves = false;
    std::string _restlessness;
    // The completion sequence has ended (OnLevelCompleted).
    bool _completed = false;
};

}  // namespace gf
