// SPDX-License-Identifier: MIT
#include "game/turn/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Tasks.h"
#include "engine/tween/Tweens.h"
#include "game/audio/Sfx.h"
#include "game/board/Board.h"
#include "game/board/BoardTiles.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemDatabaseReader.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/level/RandomLevelGenerator.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/meta/StringI18n.h"
#include "game/turn/BoardManager.h"
#include "game/turn/LevelFlowDelays.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

namespace gf {
namespace {

// Carries a level from loading to its reward. InitializeLevel builds the boards, slides them in
// and settles the guide; after that, events drive the level. HandleMoveCount locks input when
// moves run out and leaves the verdict to WaitForBoardToFinish, while HandleItemExplosion counts
// goals down until CheckForLevelCompletion starts HandleCompletion, which leads on to
// OnAnimLayerClose and the coins. These routines run detached and meet through shared flags such
// as _outOfMovesLock, LevelCompleted, SkipAnim and DoesBoardHasThingsToDo, so a flag may have
// changed after any wait.
constexpr int kRandomCellAttemptsPerPosition = 30;

float Now() { return Time::realtimeSinceStartup(); }

// Explosions within a few seconds of each other that earn a praise.
constexpr size_t kPraiseExplosions = 5;

}  // namespace

// The random cells never outnumber the largest board's: made once, so a light ball in play does not.
LevelManager::LevelManager() {
    _explosionItemQueue.reserve(kPraiseExplosions);
    _randomCells.reserve(static_cast<size_t>(ItemDatabaseReader::kMaxBoardSide) *
                         static_cast<size_t>(ItemDatabaseReader::kMaxBoardSide));
}
LevelManager::~LevelManager() = default;

void LevelManager::Awake() {
    Singleton<LevelManager>::Awake();
    SkipAnim = false;
    LogUtil::Log("system lang:" + std::to_string(StringI18n::systemLanguage));
}

void LevelManager::Start() {
    SaveManager* save = SaveManager::Instance();
    // Unless this flag is set, nothing is loaded here and InitializeLevel has to be called from
    // elsewhere.
    if (!startFromSaveStore || !save) return;
    // Set before InitializeLevel, which looks up the guide by this number.
    levelNumber = save->GetCurrentLevel();
    InitializeLevel(&save->GetCurrentLevelData()).Forget();
}

void LevelManager::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnItemExplosion>(this, &LevelManager::HandleItemExplosion);
        bus->AddHandler<GameEvents::OnMoveCountChanged>(this, &LevelManager::HandleMoveCount);
    }
}

void LevelManager::OnDisable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnItemExplosion>(this, &LevelManager::HandleItemExplosion);
        bus->RemoveHandler<GameEvents::OnMoveCountChanged>(this, &LevelManager::HandleMoveCount);
    }
}

const ItemDatabaseSO& LevelManager::database() const {
    return itemDatabase ? *itemDatabase : ItemDatabaseSO::BuiltIn();
}

template <GameEvents E>
void LevelManager::Broadcast() {
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<E>();
}

// `level` is not read after the first co_await. A null or boardless level still goes through the
// entrance, but nothing is built.
Task<void> LevelManager::InitializeLevel(const LevelData* level) {
    SaveManager* save = SaveManager::Instance();
    // Hints stay paused until the entrance is over and, if a guide is shown, until that guide
    // closes. The input lock below is lifted at the end of HandleBoardAnimation.
    _hintsPaused = true;
    Broadcast<GameEvents::OnPlayerInputLock>();
    GameObject* background = GameObject::Create("Background");
    auto* backgroundSprite = background->AddComponent<SpriteRenderer>();
    backgroundSprite->size = kBackgroundSize;
    backgroundSprite->sortingOrder = kBackgroundSortingOrder;

    if (level && !level->Boards.empty()) {
        // The fillers plus the goal items not among them: fillers 1, 2, 3 with goals 3, 7 give 1,
        // 2, 3, 7, so no id is warmed up twice on account of being a goal.
        std::vector<int> warm = level->SpawnAbleFillerItemIds;
        for (int id : level->GoalSaveData.GoalIDs) {
            if (std::find(warm.begin(), warm.end(), id) == warm.end()) warm.push_back(id);
        }
        if (const auto found = database().Backgrounds.find(level->backgroundID);
            found != database().Backgrounds.end()) {
            backgroundSprite->sprite = found->second;
        }
        if (ObjectPool* pool = ObjectPool::Instance())
            pool->InitializeStacks(warm, kItemWarmUp, kBoosterWarmUp);
        for (const BoardData& record : level->Boards) BuildBoard(record, *level);
        _moveCount = level->MoveCount;
    }

    if (!_boards.empty()) {
        const Board& first = *_boards.front();
        // Placed by the first board's size: 8 by 10 cells give x = -2 and y = -2.5 - 0.5 = -3.
        transform()->SetPosition({-static_cast<float>(first.Width()) * 0.25f,
                                  -static_cast<float>(first.Height()) * 0.25f - 0.5f, 0.f});
        // The resting x must be saved before the boards are moved aside to x = 3, because
        // HandleBoardAnimation slides them back to it.
        initialXPos = transform()->position().x;
        const Vector3 p = transform()->position();
        transform()->SetPosition({3.f, p.y, p.z});
    }
    _isInitialized = true;
    if (screens) co_await screens->ShowLevelBars(_goals, _moveCount);
    co_await HandleBoardAnimation();
    const GuideSetting* guide = nullptr;
    if (save) {
        const auto& guides = save->GetGameData().guideSettings;
        if (const auto found = guides.find(levelNumber); found != guides.end()) {
            guide = &found->second;
            LogUtil::Log("guide settings:" + WriteJson(guides).dump());
        }
    }
    if (guide) {
        ShowNewUserGuide(levelNumber, *guide);
    } else {
        _hintsPaused = false;
    }
}

// Each early return has to resume the hints, since InitializeLevel leaves them paused when a guide
// exists. Otherwise that falls to the callback given to ShowGuide.
void LevelManager::ShowNewUserGuide(int level, const GuideSetting& guide) {
    SaveManager* save = SaveManager::Instance();
    if (!save || !screens || _boards.empty()) {
        _hintsPaused = false;
        return;
    }
    auto& shown = save->userData().GetGuideShowns();
    if (shown[level]) {
        _hintsPaused = false;
        return;
    }
    // Recorded and saved before the guide appears, so leaving the level halfway through does not
    // bring it up again.
    shown[level] = true;
    save->SaveUserData();

    const Vector3 cell = LevelGrid::Grid()->cellSize;
    const Board& board = *_boards.front();
    GuideRequest request;
    request.hintText = guide.hint.getString();
    request.boardSize = {board.Width(), board.Height()};
    request.cellSize = {cell.x, cell.y};
    request.lowerLeft = {guide.xLB, guide.yLB};
    request.upperRight = {guide.xRT, guide.yRT};
    // A negative start column stands for a guide without a drag.
    request.hasDrag = guide.xDragStart >= 0;
    request.dragStart = {guide.xDragStart, guide.yDragStart};
    request.direction = guide.Direction;
    // Looks the manager up when the guide closes and does not capture `this`, as the manager may
    // be gone by then.
    screens->ShowGuide(request, [] {
        AnalyticsHelper::sendEvent("guide_close", "");
        if (LevelManager* manager = LevelManager::Instance()) manager->_hintsPaused = false;
    });
}

void LevelManager::OnClick() {
    if (screens) screens->CloseGuide();
}

void LevelManager::BuildBoard(const BoardData& record, const LevelData& level) {
    GameObject* node = GameObject::Create("Board", gameObject());
    node->transform()->localPosition = {};
    // An unknown shape throws, naming its id.
    const std::optional<BoardSpriteSaveData> shape = database().BoardShapeOf(record);
    // A shape worked out from the record takes precedence; the sprite id is the fallback.
    auto board = std::make_unique<Board>(shape ? *shape : database().GetBoardSpriteData(record.BoardSpriteID),
                                         record, node, level.SpawnAbleFillerItemIds);
    node->AddComponent<BoardTiles>()->Build(*board);
    auto* manager = node->AddComponent<BoardManager>();
    // The manager gets a plain pointer while _boards takes ownership below. Moving the unique_ptr
    // does not move the board, so the pointer remains valid.
    manager->InitializeBoard(board.get());
    manager->spriteMask()->offset.y += SpriteMaskRaise(board->Height());
    _boardManagers.push_back(manager);

    board->SetGoals(&_goals);
    RandomLevelGenerator::InitializeGoalDictionaries(*board, level.GoalSaveData.GoalIDs, _goals.GoalPositions,
                                                     _goals.GoalCounts);
    _goals.GoalOrder = level.GoalSaveData.GoalIDs;
    const auto& ids = level.GoalSaveData.GoalIDs;
    const auto& amounts = level.GoalSaveData.GoalAmounts;
    // Runs after InitializeGoalDictionaries so that the level's own amounts have the last word. An
    // id without an amount keeps the count it was given there.
    for (size_t i = 0; i < ids.size() && i < amounts.size(); ++i) _goals.GoalCounts[ids[i]] = amounts[i];
    _boards.push_back(std::move(board));
}

Task<void> LevelManager::HandleBoardAnimation() {
    const LevelFlowDelays& wait = kLevelFlowDelays;
    co_await Tasks::Delay(wait.entranceStart);
    // Overshoots by one unit and swings back: a board that rests at -2 slides from 3 to -3 in 0.4
    // seconds, then to -2 in 0.2.
    co_await Tasks::WaitForTween(Tweens::MoveX(transform(), initialXPos - 1.f, 0.4f)
                                     .SetEase(Ease::InOutSine)
                                     .SetUpdate(UpdateMode::Fixed));
    co_await Tasks::WaitForTween(
        Tweens::MoveX(transform(), initialXPos, 0.2f).SetEase(Ease::InOutSine).SetUpdate(UpdateMode::Fixed));
    co_await Tasks::Delay(wait.entranceSettle);
    // When the source returns no list, the boosters already set are kept.
    if (preLevelBoosterSource) {
        if (std::optional<std::vector<int>> chosen = preLevelBoosterSource())
            preLevelBoosters = std::move(*chosen);
    }
    if (!preLevelBoosters.empty()) {
        // A copy: the delays let a light ball ask for cells meanwhile.
        const std::vector<Vector2Int> cells =
            GetRandomSpawnablePos(static_cast<int>(preLevelBoosters.size()));
        // Fewer cells than boosters may be found; the boosters left over are discarded by the
        // clear below.
        for (size_t i = 0; i < preLevelBoosters.size() && i < cells.size(); ++i) {
            if (EventManager* bus = EventManager::Instance())
                bus->Broadcast<GameEvents::AddItemToAddToBoard>(cells[i], preLevelBoosters[i]);
            co_await Tasks::Delay(wait.preLevelBoosterGap);
        }
        preLevelBoosters.clear();
    }
    Broadcast<GameEvents::OnPlayerInputUnlock>();
}

// Replaces only the counts. Ids without a matching amount are ignored, and for a repeated id the
// last amount holds.
void LevelManager::SetGoals(const std::vector<int>& ids, const std::vector<int>& amounts) {
    _goals.GoalCounts.clear();
    const size_t count = std::min(ids.size(), amounts.size());
    for (size_t i = 0; i < count; ++i) _goals.GoalCounts[ids[i]] = amounts[i];
}

void LevelManager::HandleMoveCount(int valueToAdd) {
    OnClick();
    // Besides keeping the count from dropping further, this return stops a second out-of-moves
    // wait from being started.
    if (valueToAdd < 0 && _moveCount <= 0) {
        LogUtil::LogError("move count already be zero");
        return;
    }
    _moveCount += valueToAdd;
    // Shown only on the way down, whereas the hint for one move also appears when a move is added
    // to zero.
    if (_moveCount == 5 && valueToAdd < 0) {
        ShowHint(Localization::Key("5moves_left")).Forget();
    } else if (_moveCount == 1) {
        ShowHint(Localization::Key("1move_left")).Forget();
    }
    if (_moveCount > 0) {
        // The player chose to go on: the out-of-moves lock ends with the new moves.
        if (_outOfMovesLock) ReleaseOutOfMovesLock();
        return;
    }
    AnalyticsHelper::sendEvent("no_move_left", std::to_string(levelNumber));
    // Set before the wait starts, because the wait takes a cleared flag to mean that moves were
    // added.
    _outOfMovesLock = true;
    Broadcast<GameEvents::OnPlayerInputLock>();
    WaitForBoardToFinish().Forget();
}

void LevelManager::ReleaseOutOfMovesLock() {
    _outOfMovesLock = false;
    Broadcast<GameEvents::OnPlayerInputUnlock>();
}

Task<void> LevelManager::WaitForBoardToFinish() {
    const LevelFlowDelays& wait = kLevelFlowDelays;
    co_await Tasks::Delay(wait.outOfMovesFirstLook);
    while (DoesBoardHasThingsToDo) co_await Tasks::Delay(wait.outOfMovesBusyPoll);
    co_await Tasks::Delay(wait.outOfMovesSettle);
    if (!_outOfMovesLock) co_return;  // moves were added meanwhile
    // Also true when the cascade had already completed the level, so a win is not followed by the
    // losing sound.
    if (CheckForLevelCompletion()) {
        ReleaseOutOfMovesLock();
        co_return;
    }
    Sfx::Play(SFXClips::LevelLoseSound);
    // Input stays locked: running out of moves is final until moves are added.
    auto noMovesLeft = [this] { Broadcast<GameEvents::OnNoMovesLeft>(); };
    if (screens) {
        screens->ShowNoMovesFade(noMovesLeft);
    } else {
        noMovesLeft();
    }
}

void LevelManager::HandleItemExplosion(Vector2Int cell, int itemID) {
    // Coins pay out at once and never reach the goal counting below.
    if (itemID == ItemIds::kCoin) {
        if (SaveManager* save = SaveManager::Instance()) {
            save->AdjustCoinReward(save->GetGameData().GetReward().moveCoin);
            if (EventManager* bus = EventManager::Instance()) {
                bus->Broadcast<GameEvents::OnGoalUIUpdate>(ItemIds::kCoin, save->GetCoinReward());
            }
        }
        return;
    }
    const auto goal = _goals.GoalCounts.find(itemID);
    if (goal == _goals.GoalCounts.end() || _boards.empty()) return;
    const Board& board = *_boards.front();
    if (!HelperMethods::IsInBoundaries(board, cell)) return;
    const Cell& at = board.Cells.At(cell.x, cell.y);
    IBoardItem* counted = nullptr;
    // The event counts only while an item with this id is still in the cell, so it must be sent
    // before the item is taken out. The main item is looked at before the underlay.
    if (at.BoardItem() && at.BoardItem()->ItemID() == itemID) {
        counted = at.BoardItem();
    } else if (at.UnderLayBoardItem() && at.UnderLayBoardItem()->ItemID() == itemID) {
        counted = at.UnderLayBoardItem();
    }
    // A goal already met is not counted below zero.
    if (!counted || goal->second <= 0) return;
    --goal->second;
    std::vector<IBoardItem*>& items = _goals.GoalPositions[itemID];
    // A generator can be counted many times, so it stays among the goal's positions until the goal
    // reaches zero.
    if (!counted->IsGeneratorItem())
        items.erase(std::remove(items.begin(), items.end(), counted), items.end());
    if (EventManager* bus = EventManager::Instance())
        bus->Broadcast<GameEvents::OnGoalUIUpdate>(itemID, goal->second);
    if (goal->second == 0) {
        if (counted->IsGeneratorItem()) items.clear();
        CheckForLevelCompletion();
    }
    if (!LevelCompleted) CheckShowHint();
}

bool LevelManager::CheckForLevelCompletion() {
    if (LevelCompleted) return true;
    // Holds for an empty map as well: a level without goals counts as complete at the first check.
    const bool done = std::all_of(_goals.GoalCounts.begin(), _goals.GoalCounts.end(),
                                  [](const auto& g) { return g.second <= 0; });
    if (!done) return false;
    // Set before the routine starts, so later checks return early and HandleCompletion is not
    // started again from here.
    LevelCompleted = true;
    HandleCompletion().Forget();
    return true;
}

void LevelManager::CheckShowHint() {
    // Counts below zero are taken as zero, so they cannot offset goals that are still open.
    const int remaining = std::accumulate(_goals.GoalCounts.begin(), _goals.GoalCounts.end(), 0,
                                          [](int sum, const auto& g) { return sum + std::max(0, g.second); });
    const float now = Now();
    // This hint ignores the ten-second pause that applies to praise.
    if (remaining == 6) {
        ShowHint(Localization::Key("almost_there")).Forget();
        lastShowHintTime = now;
        return;
    }
    // Explosions during the pause after a hint are not recorded either.
    if (now - lastShowHintTime < 10.f) return;
    if (_explosionItemQueue.size() < kPraiseExplosions) {
        _explosionItemQueue.push_back(now);
        return;
    }
    // The queue holds the five explosions before this one. With 20.0, 20.5, 21.0, 21.5 and 22.0
    // stored, one at 23.5 is 3.5 seconds after the oldest and earns praise.
    if (now - _explosionItemQueue.front() <= 4.f) {
        _explosionItemQueue.clear();
        ShowHint(_praiseHints[curUsedHint]).Forget();
        curUsedHint = (curUsedHint + 1) % _praiseHints.size();
        lastShowHintTime = now;
        return;
    }
    // Too slow: the oldest time makes way for the newest, so the window slides on with each
    // explosion.
    _explosionItemQueue.erase(_explosionItemQueue.begin());
    _explosionItemQueue.push_back(now);
}

Task<void> LevelManager::ShowHint(std::string hintText) {
    if (!screens) co_return;
    screens->ShowHint(hintText);
    co_await Tasks::Delay(kHintMilliseconds);
    screens->HideHint();
}

Task<void> LevelManager::HandleCompletion() {
    Broadcast<GameEvents::OnPlayerInputLock>();
    Broadcast<GameEvents::OnBoardLock>();
    const LevelFlowDelays& wait = kLevelFlowDelays;
    co_await Tasks::Delay(wait.completionStart);
    // The limit keeps a board that never settles from holding up the win: at most 10 waits of 200
    // ms, or 3 seconds in all with the pauses before and after.
    for (int i = 0; i < wait.completionBusyPolls && DoesBoardHasThingsToDo; ++i)
        co_await Tasks::Delay(wait.completionBusyPoll);
    co_await Tasks::Delay(wait.completionSettle);
    AnalyticsHelper::sendEvent("level_completed", std::to_string(levelNumber));
    LevelCompleted = true;
    if (screens) {
        screens->ShowSkipCatcher([this] { OnTapToSkip(); });
        screens->ShowCompletion([this] { OnAnimLayerClose().Forget(); });
    } else {
        OnAnimLayerClose().Forget();
    }
}

void LevelManager::OnTapToSkip() {
    if (screens) screens->SkipCompletion();
    LogUtil::Log("user tap to skip");
    // Read once, when OnAnimLayerClose starts. A tap during the bonus therefore works through the
    // event below, which reaches the running level action.
    SkipAnim = true;
    Broadcast<GameEvents::SkipLevelAction>();
}

Task<void> LevelManager::OnAnimLayerClose() {
    const LevelFlowDelays& wait = kLevelFlowDelays;
    if (SkipAnim) {
        LogUtil::Log("Skip leve animation");
    } else {
        Broadcast<GameEvents::OnLevelCompAnimEnd>();
        co_await Tasks::Delay(wait.bonusStart);
        // At most 30 waits of 300 ms, so the reward comes no later than about 9.8 seconds of
        // waiting; a skipped animation leaves only the last 300 ms.
        for (int i = 0; i < wait.bonusBusyPolls && DoesBoardHasThingsToDo; ++i)
            co_await Tasks::Delay(wait.bonusBusyPoll);
    }
    co_await Tasks::Delay(wait.rewardSettle);
    if (screens) screens->HideSkipCatcher();
    if (SaveManager* save = SaveManager::Instance()) {
        const auto& reward = save->GetGameData().GetReward();
        // Coins collected so far are replaced, not added to. With difficulty 1.5, a base of 25, 4
        // moves left and 2 coins per move, the result is 37 + 8 = 45, the fraction of 37.5 being
        // cut off first.
        save->ResetCoinReward();
        save->AdjustCoinReward(
            static_cast<int>(save->GetCurrentLevelDifficulty() * static_cast<float>(reward.baseCoin)) +
            _moveCount * reward.moveCoin);
    }
    Broadcast<GameEvents::OnLevelCompleted>();
    // Ends the lock HandleCompletion set, once the completion has been announced.
    Broadcast<GameEvents::OnPlayerInputUnlock>();
}

void LevelManager::DebugCompleteLevel() {
    // Only the counts are forced; the win then takes its normal course.
    for (auto& goal : _goals.GoalCounts) goal.second = 0;
    CheckForLevelCompletion();
}

bool LevelManager::IsValidPosition(Vector2Int cell) const {
    return std::any_of(_boards.begin(), _boards.end(),
                       [&](const auto& board) { return HelperMethods::IsInBoundaries(*board, cell); });
}

void LevelManager::CheckHammerHit(Vector2Int cell) {
    for (const auto& board : _boards) {
        if (IBoardItem* item = HelperMethods::GetItem(*board, cell)) item->OnExplode(ItemIds::kNone);
    }
}

// The returned list is shared storage that the next call overwrites, so a caller that keeps it
// across a wait must copy it.
template <typename Qualifies>
const std::vector<Vector2Int>& LevelManager::RandomCells(int numberOfPositions, Qualifies qualifies) {
    // Kept sorted and unique, as a set would, in storage that stays from one light ball to the next.
    std::vector<Vector2Int>& cells = _randomCells;
    cells.clear();
    // Bounds the draws, so the search ends even if no cell qualifies: 3 positions allow 90 draws.
    // The result can then be shorter than asked for.
    int budget = numberOfPositions * kRandomCellAttemptsPerPosition;
    for (const auto& board : _boards) {
        while (budget > 0 && static_cast<int>(cells.size()) < numberOfPositions) {
            --budget;
            const Vector2Int cell{Random::Global().Range(0, board->Width()),
                                  Random::Global().Range(0, board->Height())};
            if (!qualifies(*board, cell)) continue;
            // Inserting at the lower bound keeps the list sorted and shows duplicates at once. A
            // repeated cell uses up a draw but is not added.
            const auto at = std::lower_bound(cells.begin(), cells.end(), cell);
            if (at == cells.end() || *at != cell) cells.insert(at, cell);
        }
    }
    if (static_cast<int>(cells.size()) < numberOfPositions) {
        Log::Warning("Could not find enough unique spawnable positions.");
    }
    return cells;
}

const std::vector<Vector2Int>& LevelManager::GetRandomSpawnablePos(int numberOfPositions) {
    const SaveManager* save = SaveManager::Instance();
    const GuideSetting* guide = nullptr;
    if (save) {
        const auto& guides = save->GetGameData().guideSettings;
        if (const auto found = guides.find(levelNumber); found != guides.end()) guide = &found->second;
    }
    return RandomCells(numberOfPositions, [guide](const Board& board, Vector2Int c) {
        const Cell& cell = board.Cells.At(c.x, c.y);
        const IBoardItem* item = cell.BoardItem();
        // Accepts only a plain active piece at rest, in an unlocked and uncovered cell.
        if (!item || !item->IsShuffleAble() || !item->IsActive() || item->IsBooster() || item->IsMoving() ||
            item->IsExploding() || item->IsMatching() || cell.IsLocked() || cell.HasOverLayItem()) {
            return false;
        }
        // Keeps clear of the guide's rectangle, edges included: columns 2 to 4 rule out 2, 3 and 4
        // in the guide's rows.
        return !guide || !(guide->xLB <= c.x && c.x <= guide->xRT && guide->yLB <= c.y && c.y <= guide->yRT);
    });
}

// Asks only for an item that is not a booster; moving, locked or covered ones and those in the
// guide's area qualify too.
const std::vector<Vector2Int>& LevelManager::GetRandomSpawnablePosNoLimit(int numberOfPositions) {
    return RandomCells(numberOfPositions, [](const Board& board, Vector2Int c) {
        const IBoardItem* item = board.Cells.At(c.x, c.y).BoardItem();
        return item && !item->IsBooster();
    });
}

}  // namespace gf
