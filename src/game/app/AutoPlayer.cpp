// SPDX-License-Identifier: MIT
#include "game/app/AutoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/app/BotMoves.h"
#include "game/app/GameScenes.h"
#include "game/app/InputManager.h"
#include "game/app/LevelEndPanels.h"
#include "game/app/LevelPanel.h"
#include "game/board/Board.h"
#include "game/board/LevelGrid.h"
#include "game/core/EventManager.h"
#include "game/meta/SaveManager.h"
#include "game/turn/BoardManager.h"
#include "game/turn/InputHandler.h"
#include "game/turn/LevelManager.h"
#include "game/ui/LevelCompletedPanel.h"
#include "game/ui/NoMovesLeftPanel.h"
#include "game/ui/TryAgainPanel.h"

#include <spdlog/fmt/fmt.h>

namespace gf {
namespace {

// Plays the game by itself through pointer input. Run advances the engine frame by frame, and
// after each frame Step looks at the active scene and may queue one press or swipe, which the
// wrapped pollEvents later hands to the input. Presses in the menu and moves on the board wait for
// a run of quiet frames; end panels are answered at once. Level results come back through the
// event handlers, and a hash of the game's progress tells a slow game from a stuck one.
bool Shown(const Component* panel) { return panel && panel->gameObject()->activeInHierarchy(); }

// Xors a whole 64-bit value in and multiplies, as FNV-1a does byte by byte. The product wraps, and
// the order of calls matters: mixing 1 then 0 gives another hash than 0 then 1.
void Mix(uint64_t& hash, uint64_t value) { hash = (hash ^ value) * 1099511628211ull; }

}  // namespace

// Hears how levels end, as the game decides it.
struct AutoPlayer::Listener {
    AutoPlayer* player;
    void OnLevelCompleted() { player->LevelEnded(true); }
    void OnLevelFailed() { player->LevelEnded(false); }
    void OnLevelRestart() { player->_record.Restarted(); }
};

AutoPlayer::AutoPlayer(Engine& engine, Input& input, Settings settings, std::ostream& out, std::ostream& err)
    : _engine(engine),
      _input(input),
      _settings(settings),
      _out(out),
      _err(err),
      _random(settings.seed),
      _listener(std::make_unique<Listener>(Listener{this})),
      _pollEvents(engine.pollEvents) {
    // The engine's own hook was saved in the initializer list and still runs first; the queued
    // events then go in together in one poll. The lambda holds this, so the destructor has to put
    // the saved hook back.
    _engine.pollEvents = [this] {
        if (_pollEvents) _pollEvents();
        for (const PointerEvent& e : _pending) _input.PushPointer(e.phase, e.position);
        _pending.clear();
    };
}

AutoPlayer::~AutoPlayer() {
    _engine.pollEvents = _pollEvents;
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnLevelCompleted>(_listener.get(), &Listener::OnLevelCompleted);
        bus->RemoveHandler<GameEvents::OnLevelFailed>(_listener.get(), &Listener::OnLevelFailed);
        bus->RemoveHandler<GameEvents::OnLevelRestart>(_listener.get(), &Listener::OnLevelRestart);
    }
}

double AutoPlayer::Now() const { return _engine.clock().Now(); }

int AutoPlayer::Run() {
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        _err << "autoplay: the game did not start\n";
        return kExitStalled;
    }
    bus->AddHandler<GameEvents::OnLevelCompleted>(_listener.get(), &Listener::OnLevelCompleted);
    bus->AddHandler<GameEvents::OnLevelFailed>(_listener.get(), &Listener::OnLevelFailed);
    bus->AddHandler<GameEvents::OnLevelRestart>(_listener.get(), &Listener::OnLevelRestart);
    _lastChange = Now();
    while (!_done) {
        _engine.RunFrame();
        if (const uint64_t state = ScreenState(); state != _lastState) {
            _lastState = state;
            _lastChange = Now();
        }
        // Only a changed hash resets the timer, not a press, so a button that is pressed over and
        // over without effect still ends the run.
        if (Now() - _lastChange > kStallSeconds) {
            _err << fmt::format(
                "autoplay: stuck in the {} scene for {:.0f} s, waiting for {}, after {} of {} levels\n",
                _engine.activeSceneName(), kStallSeconds, _waitingFor, _record.ended(), _settings.levels);
            return kExitStalled;
        }
        Step();
    }
    // _done is set only in MenuStep, after its check for the save manager, so the pointer is not
    // null there. Running out of hearts also ends this way, with 0.
    _out << _record.Summary(*SaveManager::Instance()) << '\n';
    return 0;
}

void AutoPlayer::Step() {
    switch (_engine.activeScene()) {
        case kMenuScene:
            MenuStep();
            return;
        case kGameScene:
            // Reaching the game shows that the last Play worked, so the next menu visit starts
            // without a press to judge.
            _playPressed = false;
            GameStep();
            return;
        default:
            _waitingFor = "the menu";
    }
}

void AutoPlayer::MenuStep() {
    const LevelPanel* card = _engine.FindObjectOfType<LevelPanel>();
    const SaveManager* save = SaveManager::Instance();
    if (!card || !save) {
        _waitingFor = "the level card";
        return;
    }
    _waitingFor = "the menu to take presses";
    const EventSystem* ui = EventSystem::current();
    const bool ready = ui && ui->isActiveAndEnabled() && card->_openLevelPanelButton->IsInteractable();
    // The menu's start-up (the payout) begins a frame after the scene shows.
    _quietFrames = ready ? _quietFrames + 1 : 0;
    if (_quietFrames < kQuietFrames) return;
    // Checked only here in the menu, so the last level's end panel is still answered before the
    // run stops.
    if (_record.ended() >= _settings.levels) {
        _done = true;
        return;
    }
    _quietFrames = 0;
    if (!card->isOpen()) {
        Press(card->_openLevelPanelButton, "the level button");
        return;
    }
    // Play was pressed, yet the card is still open after another quiet run: with no hearts this
    // counts as refused. With hearts left, the press is simply repeated.
    if (_playPressed && save->GetHeartAmount() <= 0) {
        _out << fmt::format(
            "autoplay: no hearts left at level {}: the menu offers hearts to buy, the journey stops\n",
            save->GetCurrentLevel());
        _done = true;
        return;
    }
    // Press stands first so that it is not skipped once the flag is set, and a press that could
    // not be queued does not clear the flag.
    _playPressed = Press(card->_startLevelButton, "the card's Play") || _playPressed;
}

void AutoPlayer::GameStep() {
    // The end panels come first, because a completed level returns further down and would never
    // have its panel answered.
    if (EndPanelStep()) return;
    LevelManager* level = LevelManager::Instance();
    if (!level || !level->isInitialized() || level->boards().empty()) {
        _waitingFor = "the level to open";
        _quietFrames = 0;
        return;
    }
    if (level->LevelCompleted || level->moveCount() <= 0) {
        _waitingFor = "the level's end panel";
        _quietFrames = 0;
        return;
    }
    BoardStep(*level);
}

bool AutoPlayer::EndPanelStep() {
    const LevelEndPanels* panels = _engine.FindObjectOfType<LevelEndPanels>();
    if (!panels) return false;
    if (Shown(panels->levelCompletedPanel)) {
        _waitingFor = "the level-completed panel's Continue";
        // Press rewrites the waiting text when it queues the click; if it cannot, the text above
        // stays and the next frame tries again.
        Press(panels->levelCompletedPanel->_continueButton, "Continue");
    } else if (Shown(panels->tryAgainPanel)) {
        _waitingFor = "the try-again panel's Play";
        Press(panels->tryAgainPanel->playButton, "Play");
    } else if (Shown(panels->noMovesLeftPanel)) {
        // The continue is declined: the journey shows what the free retries and hearts give.
        _waitingFor = "the no-moves panel's Give up";
        Press(panels->noMovesLeftPanel->exitButton, "Give up");
    } else {
        return false;
    }
    _quietFrames = 0;
    return true;
}

void AutoPlayer::BoardStep(LevelManager& level) {
    const Board& board = *level.boards().front();
    BoardManager* manager = board.boardInstance()->GetComponent<BoardManager>();
    const InputManager* pointer = _engine.FindObjectOfType<InputManager>();
    const bool resting = manager && pointer && !level.DoesBoardHasThingsToDo &&
                         !manager->inputHandler()->isSwiping() && !pointer->isBoardLocked() &&
                         pointer->playerInputLockCount() == 0;
    _quietFrames = resting ? _quietFrames + 1 : 0;
    if (!resting) _waitingFor = "the board to come to rest";
    if (_quietFrames < kQuietFrames) return;
    // Starting the count over gives the move time to show its effect; a move the game ignores is
    // followed by a fresh choice after the next quiet run.
    _quietFrames = 0;
    const std::optional<BotMoves::Move> move =
        BotMoves::Choose(board, *manager, level, _settings.policy, _random);
    // Not an error yet: a move is looked for again after the next quiet run, and if nothing
    // changes, the stall limit in Run ends the wait.
    if (!move) {
        _waitingFor = "a move on the board";
        return;
    }
    _waitingFor = fmt::format("the board to answer a {} of cell ({}, {})", move->isTap ? "tap" : "swipe",
                              move->cell.x, move->cell.y);
    const Vector2 from = LevelGrid::GetCellCenterWorld(move->cell).XY();
    if (move->isTap) {
        Swipe(from, from);
        return;
    }
    // A step of (0, 1) drags kDragLength world units in y and none in x.
    const Vector2Int step = PlaySession::StepOf(move->direction);
    Swipe(from,
          from + Vector2(static_cast<float>(step.x), static_cast<float>(step.y)) * PlaySession::kDragLength);
}

bool AutoPlayer::Press(const Button* button, const char* what) {
    const EventSystem* ui = EventSystem::current();
    // A gesture still waiting in the queue blocks a new one, so two never mix.
    if (!button || !button->IsInteractable() || !ui || !ui->isActiveAndEnabled() || !_pending.empty())
        return false;
    const RectF r = button->gameObject()->GetComponent<RectTransform>()->screenRect();
    const Vector2 at{r.x + r.w / 2, r.y + r.h / 2};
    _pending.push_back({PointerPhase::Down, at});
    _pending.push_back({PointerPhase::Up, at});
    _waitingFor = std::string(what) + " to answer";
    return true;
}

void AutoPlayer::Swipe(Vector2 fromWorld, Vector2 toWorld) {
    const Camera* camera = Camera::main();
    if (!camera || !_pending.empty()) return;
    const Vector2 from = camera->WorldToScreen(Vector3(fromWorld), Screen::size());
    const Vector2 to = camera->WorldToScreen(Vector3(toWorld), Screen::size());
    _pending.push_back({PointerPhase::Down, from});
    // A tap has equal ends and goes in as Down and Up alone.
    if (to != from) _pending.push_back({PointerPhase::Move, to});
    _pending.push_back({PointerPhase::Up, to});
}

// Hashes what should change as the journey goes forward. The pieces on the board are left out, so
// a board that keeps moving while moves, goals and the other values stand still counts as stuck.
uint64_t AutoPlayer::ScreenState() const {
    uint64_t hash = 14695981039346656037ull;
    Mix(hash, static_cast<uint64_t>(_engine.activeScene()));
    Mix(hash, static_cast<uint64_t>(_record.ended()));
    if (const SaveManager* save = SaveManager::Instance()) {
        Mix(hash, static_cast<uint64_t>(save->GetCurrentLevel()));
        Mix(hash, static_cast<uint64_t>(save->GetCoinAmount()));
        Mix(hash, static_cast<uint64_t>(save->GetCoinReward()));
        Mix(hash, static_cast<uint64_t>(save->GetHeartAmount()));
    }
    if (const LevelManager* level = LevelManager::Instance()) {
        // The address can tell a new level manager from the old one, even when a retry starts with
        // the same numbers.
        Mix(hash, reinterpret_cast<uintptr_t>(level));
        Mix(hash, level->isInitialized() ? 1u : 0u);
        Mix(hash, level->LevelCompleted ? 1u : 0u);
        Mix(hash, static_cast<uint64_t>(level->moveCount()));
        for (const auto& [id, count] : level->goals().GoalCounts) Mix(hash, static_cast<uint64_t>(count));
    }
    if (const LevelEndPanels* panels = _engine.FindObjectOfType<LevelEndPanels>()) {
        Mix(hash, Shown(panels->levelCompletedPanel) ? 1u : 0u);
        Mix(hash, Shown(panels->tryAgainPanel) ? 2u : 0u);
        Mix(hash, Shown(panels->noMovesLeftPanel) ? 4u : 0u);
    }
    if (const LevelPanel* card = _engine.FindObjectOfType<LevelPanel>()) Mix(hash, card->isOpen() ? 8u : 0u);
    if (const EventSystem* ui = EventSystem::current()) Mix(hash, ui->isActiveAndEnabled() ? 16u : 0u);
    return hash;
}

void AutoPlayer::LevelEnded(bool won) {
    const LevelManager* level = LevelManager::Instance();
    const SaveManager* save = SaveManager::Instance();
    // Falls back to the saved level, then to 0, when there is no level manager to ask.
    const int number = level ? level->levelNumber : (save ? save->GetCurrentLevel() : 0);
    const JourneyRecord::Level& ended = _record.Ended(number, won, level ? level->moveCount() : 0, Now());
    if (_settings.verbose) _out << JourneyRecord::LineOf(ended) << '\n';
}

}  // namespace gf
