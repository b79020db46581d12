// SPDX-License-Identifier: MIT
#include "game/turn/BoardManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteMask.h"
#include "engine/tween/Tweens.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/LevelGrid.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/turn/HintBorder.h"
#include "game/turn/InputHandler.h"
#include "game/turn/ItemActionHandler.h"
#include "game/turn/ItemMovement.h"
#include "game/turn/ItemRemovalHandler.h"
#include "game/turn/LevelManager.h"
#include "game/turn/MatchChecker.h"
#include "game/turn/MatchHandler.h"
#include "game/turn/ShakeItemAction.h"
#include "game/turn/SpawnHandler.h"

#include <algorithm>

namespace gf {
namespace {

// Fixed-step times add up in doubles; a due hint must not slip a step for a rounding hair.
constexpr double kTimeSlack = 1e-6;

}  // namespace

BoardManager::BoardManager() : _shakeAction(std::make_unique<ShakeItemAction>()) {}
BoardManager::~BoardManager() = default;

void BoardManager::InitializeBoard(Board* board) {
    _board = board;
    HelperMethods::SetBoardItemsParent(*board, gameObject());
    // Every column settles before the first move: a level may open with items over empty cells.
    dirtyColumns.assign(static_cast<size_t>(board->Width()), true);
    _matchChecker = std::make_unique<MatchChecker>(board);
    _itemMovement = std::make_unique<ItemMovement>(board, dirtyColumns);
    _inputHandler = std::make_unique<InputHandler>(board, _matchChecker.get());
    _matchHandler = std::make_unique<MatchHandler>(board);
    _itemRemovalHandler = std::make_unique<ItemRemovalHandler>(board, dirtyColumns);
    _spawnHandler = std::make_unique<SpawnHandler>(gameObject(), board, dirtyColumns,
                                                   board->spawnAbleFillerItemIds(), board->spawnCells());
    _itemActionHandler = std::make_unique<ItemActionHandler>(board);
    _isBoardInitialized = true;
    _shakeAction = std::make_unique<ShakeItemAction>();
    FitSpriteMask();
}

void BoardManager::FitSpriteMask() {
    const float cell = LevelGrid::kCellSize;
    const float width = cell * static_cast<float>(_board->Width());
    const float rows = static_cast<float>(_board->Height());
    const float top = cell * std::min(rows, static_cast<float>(LevelManager::normalHeight));
    // A cell of room at the sides and, below, a whole board's height, so that raising the mask for a
    // tall board never clips its bottom rows.
    const float bottom = -cell - cell * rows;
    _spriteMask->size = {width + 2.f * cell, top - bottom};
    _spriteMask->offset = {width * 0.5f, (top + bottom) * 0.5f};
}

bool BoardManager::isBusy() const {
    return hasItemToMove || _swapStarted || hasMatch || hasMatchToRun || hasItemToRemove ||
           hasBoosterToSpawn || hasFillToSpawn || hasActionToRun;
}

void BoardManager::FixedUpdate() {
    if (!_isBoardInitialized) return;
    LevelManager* level = LevelManager::Instance();
    if (level && level->LevelCompleted && level->SkipAnim) {
        // A skipped completion freezes the board.
        level->DoesBoardHasThingsToDo = false;
    } else {
        RunPipeline();
        if (level) level->DoesBoardHasThingsToDo = isBusy();
    }
    HintUpkeep(level);
    // A busy board moves step by step, and the hint counts fixed time: the window must not sleep past
    // either.
    if (Engine* engine = Engine::Current(); engine && _board) {
        if (isBusy()) {
            engine->RequestFrameWithin(0.0);
        } else if (_restSince && !_hintShown) {
            engine->RequestFrameWithin(*_restSince + kHintDelaySeconds - Time::fixedTime());
        }
    }
}

bool BoardManager::HintAllowed(const LevelManager* level) const {
    const SaveManager* save = _saveManager.Get();
    if (!save || !save->IsHintOn()) return false;
    if (level && (level->IsLevelOver() || level->hintsPaused())) return false;
    // A swap animating is a move too, though the pipeline reports the board busy only as it starts.
    return !isBusy() && !_inputHandler->isSwiping();
}

void BoardManager::HintUpkeep(const LevelManager* level) {
    if (!HintAllowed(level)) {
        StopHint();
        _restSince.reset();
        return;
    }
    // One clock from the step the board came to rest: waits that started before a move never carry over.
    const double now = Time::fixedTime();
    if (!_restSince) _restSince = now;
    if (_hintShown || now - *_restSince + kTimeSlack < kHintDelaySeconds) return;
    _hintShown = ShowHint();
    // Nothing to show: look again after another delay.
    if (!_hintShown) _restSince = now;
}

bool BoardManager::ShowHint() {
    MatchData match;
    const std::optional<SwapMatch> hint = _matchChecker->FindMatchableSwap(match);
    if (!hint) return false;
    LogUtil::Log("Show Hint");
    if (match.MatchType == MatchType::Normal) {
        _hintBorder->Hide();
    } else {
        _hintBorder->SetCells(match);
    }
    if (IBoardItem* item = HelperMethods::GetItem(*_board, Vector2Int{hint->x, hint->y})) {
        _shakeAction->Stop = false;
        _shakeAction->InitializeAction(item, hint->direction);
        _shakeAction->DoShake();
    }
    if (hintCount < kReportedHints) {
        AnalyticsHelper::sendEvent("show_hint", std::to_string(hint->x) + "_" + std::to_string(hint->y) +
                                                    "_" + std::string(ToString(hint->direction)));
    }
    ++hintCount;
    return true;
}

void BoardManager::StopHint() {
    _hintShown = false;
    if (_shakeAction->IsMoving()) _shakeAction->Stop = true;
    if (_hintBorder->isShown()) _hintBorder->Hide();
}

void BoardManager::StopMatchHint() {
    StopHint();
    _restSince.reset();
}

void BoardManager::RunPipeline() {
    hasItemToMove = _itemMovement->MoveItems();
    _swapStarted = _inputHandler->HandleInputs();
    hasMatch = _matchChecker->CheckForMatches();
    hasMatchToRun = _matchHandler->HandleMatches();
    hasItemToRemove = _itemRemovalHandler->HandleItemRemoval();
    hasBoosterToSpawn = _spawnHandler->HandleBoosterSpawn();
    hasFillToSpawn = _spawnHandler->HandleFillSpawn();
    hasActionToRun = _itemActionHandler->HandleActions();
}

void BoardManager::Awake() {
    _spriteMask = gameObject()->AddComponent<SpriteMask>();
    GameObject* border = GameObject::Create("HintBorder", gameObject());
    _hintBorder = border->AddComponent<HintBorder>();
    border->SetActive(false);
}

void BoardManager::OnEnable() {
    // Looked up once: the save store lives for the whole run, and the steps ask for it often.
    _saveManager = SaveManager::Instance();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnBoardShake>(this, &BoardManager::ShakeBoard);
        bus->AddHandler<GameEvents::StopMatchHint>(this, &BoardManager::StopMatchHint);
    }
}

void BoardManager::OnDisable() {
    TearDownHandlers();
    _restSince.reset();
    _hintShown = false;
    _shakeAction->Forget();
    _hintBorder->Hide();
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnBoardShake>(this, &BoardManager::ShakeBoard);
        bus->RemoveHandler<GameEvents::StopMatchHint>(this, &BoardManager::StopMatchHint);
    }
    _board = nullptr;
    _isBoardInitialized = false;
}

void BoardManager::TearDownHandlers() {
    if (_inputHandler) _inputHandler->TearDown();
    if (_matchChecker) _matchChecker->TearDown();
    if (_itemMovement) _itemMovement->TearDown();
    if (_matchHandler) _matchHandler->TearDown();
    if (_itemRemovalHandler) _itemRemovalHandler->TearDown();
    if (_spawnHandler) _spawnHandler->TearDown();
    if (_itemActionHandler) _itemActionHandler->TearDown();
}

void BoardManager::ShakeBoard() {
    if (_isBoardShaking || !_isBoardInitialized) return;
    _isBoardShaking = true;
    Tweens::ShakePosition(transform(), ShakeDuration, ShakeMagnitude, kShakeVibrato, kShakeRandomness, true)
        .SetUpdate(UpdateMode::Fixed)
        .OnComplete([this] {
            _isBoardShaking = false;
            transform()->localPosition = Vector3{};
        });
}

}  // namespace gf
