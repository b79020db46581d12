// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/platform/PointerEvent.h"
#include "engine/random/Random.h"
#include "game/app/JourneyRecord.h"
#include "game/app/Simulation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace gf {

class Button;
class Engine;
class Input;
class LevelManager;

// Plays levels of the real game headless as a player would: it presses the menu's and the panels'
// buttons and swipes the board through pointer events, and lets the game's own rules pay and charge.
class AutoPlayer {
public:
    // Virtual seconds without anything changing on screen before the journey counts as stuck.
    static constexpr double kStallSeconds = 120.0;
    // Frames the board must rest before the bot moves.
    static constexpr int kQuietFrames = 12;
    static constexpr int kExitStalled = 1;

    struct Settings {
        int levels = 1;
        Simulation::Policy policy = Simulation::Policy::Hint;
        bool verbose = false;
        uint32_t seed = 0;
    };

    // Feeds its pointer events into `input` through the engine's event polling.
    AutoPlayer(Engine& engine, Input& input, Settings settings, std::ostream& out, std::ostream& err);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Runs frames until the levels have ended, the hearts ran out or the screens stall; the exit code.
    int Run();

private:
    struct Listener;

    void Step();
    void MenuStep();
    void GameStep();
    bool EndPanelStep();
    void BoardStep(LevelManager& level);
    // A tap at the middle of the button while the UI takes presses; false when it cannot be pressed yet.
    bool Press(const Button* button, const char* what);
    void Swipe(Vector2 fromWorld, Vector2 toWorld);
    // Everything the player could see change, folded into one number.
    uint64_t ScreenState() const;
    void LevelEnded(bool won);
    double Now() const;

    Engine& _engine;
    Input& _input;
    Settings _settings;
    std::ostream& _out;
    std::ostream& _err;
    Random _random;
    JourneyRecord _record;
    PointerEvents _pending;
    std::unique_ptr<Listener> _listener;
    // The engine's own event polling, which the bot's pointer events follow each frame.
    std::function<void()> _pollEvents;

    uint64_t _lastState = 0;
    double _lastChange = 0.0;
    int _quietFrames = 0;
    // Play was pressed on the card in this visit of the menu.
    bool _playPressed = false;
    bool _done = false;
    std::string _waitingFor = "the start scene";
};

}  // namespace gf
