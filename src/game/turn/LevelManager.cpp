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
#include "game/audio/AudioManager.h"
#include "game/app/BoardTiles.h"
#include "game/board/Board.h"
#include "game/turn/BoardManager.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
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
#include "game/ui/GuideMask.h"
#include "game/ui/HintBubble.h"
#include "game/ui/LevelCompAnim.h"
#include "game/ui/LevelCompFade.h"
#include "game/ui/TapSkipPanel.h"

#include <algorithm>
#include <numeric>

namespace gf {
namespace {

constexpr int kRandomCellAttemptsPerPosition = 30;

float Now() { return Time::realtimeSinceStartup(); }

}  // namespace

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

void LevelManager::Awake() {
    Singleton<LevelManager>::Awake();
    SkipAnim = false;
    LogUtil::Log("system lang:" + std::to_string(StringI18n::systemLanguage));
}

void LevelManager::Start() {
    SaveManager* save = SaveManager::Instance();
    if (!startFromSaveStore || !save) return;
    levelNumber = save->GetCurrentLevel();
    InitializeLevel(&save->GetCurrentLevelData()).Forget();
}

void LevelManager::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler(GameEvents::OnItemExplosion, this, &LevelManager::HandleItemExplosion);
        bus->AddHandler(GameEvents::OnMoveCountChanged, this, &LevelManager::HandleMoveCount);
    }
}

void LevelManager::OnDisable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler(GameEvents::OnItemExplosion, this, &LevelManager::HandleItemExplosion);
        bus->RemoveHandler(GameEvents::OnMoveCountChanged, this, &LevelManager::HandleMoveCount);
    }
}

const ItemDatabaseSO& LevelManager::database() const {
    return itemDatabase ? *itemDatabase : ItemDatabaseSO::BuiltIn();
}

void LevelManager::Broadcast(GameEvents event) {
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast(event);
}

Task<void> LevelManager::InitializeLevel(const LevelData* level) {
    SaveManager* save = SaveManager::Instance();
    _hintsPaused = true;
    Broadcast(GameEvents::OnPlayerInputLock);
    GameObject* background = GameObject::Create("Background");
    auto* backgroundSprite = background->AddComponent<SpriteRenderer>();
    backgroundSprite->size = kBackgroundSize;
    backgroundSprite->sortingOrder = kBackgroundSortingOrder;

    if (level && !level->Boards.empty()) {
        std::vector<int> warm = level->SpawnAbleFillerItemIds;
        for (int id : level->GoalSaveData.GoalIDs) {
            if (std::find(warm.begin(), warm.end(), id) == warm.end()) warm.push_back(id);
        }
        if (const auto found = database().Backgrounds.find(level->backgroundID);
            found != database().Backgrounds.end()) {
            backgroundSprite->sprite = found->second;
        }
        if (ObjectPool* pool = ObjectPool::Instance())
            co_await pool->InitializeStacks(warm, kItemWarmUp, kBoosterWarmUp);
        for (const BoardData& record : level->Boards) BuildBoard(record, *level);
        _moveCount = level->MoveCount;
    }

    if (!_boards.empty()) {
        const Board& first = *_boards.front();
        transform()->SetPosition({-static_cast<float>(first.Width()) * 0.25f,
                                  -static_cast<float>(first.Height()) * 0.25f - 0.5f, 0.f});
        initialXPos = transform()->position().x;
        const Vector3 p = transform()->position();
        transform()->SetPosition({3.f, p.y, p.z});
    }
    _isInitialized = true;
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

float LevelManager::WorldUnitToPixel(float value) const {
    const Camera* camera = Camera::main();
    const float size = camera ? camera->orthographicSize : 4.4f;
    const float overlayHeight = guideMask ? guideMask->size.y : 1920.f;
    return value * overlayHeight * 0.5f / size;
}

void LevelManager::ShowNewUserGuide(int level, const GuideSetting& guide) {
    SaveManager* save = SaveManager::Instance();
    if (!save || !guideMask || _boards.empty()) {
        _hintsPaused = false;
        return;
    }
    auto& shown = save->userData().GetGuideShowns();
    if (shown[level]) {
        _hintsPaused = false;
        return;
    }
    shown[level] = true;
    save->SaveUserData();

    const Vector3 c = LevelGrid::Grid()->cellSize;
    const float cx = WorldUnitToPixel(c.x);
    const float cy = WorldUnitToPixel(c.y);
    const float width = cx * static_cast<float>(guide.xRT - guide.xLB + 1);
    const float height = cy * static_cast<float>(guide.yRT - guide.yLB + 1);
    LogUtil::Log("target width:" + std::to_string(width) + ", height: " + std::to_string(height));
    const Board& board = *_boards.front();
    const float boardWidth = cx * static_cast<float>(board.Width());
    const float boardHeight = cy * static_cast<float>(board.Height());
    const Vector2 origin{guideMask->size.x * 0.5f - boardWidth * 0.5f,
                         guideMask->size.y * 0.5f - boardHeight * 0.5f - WorldUnitToPixel(1.f) * 0.5f};
    const bool drag = guide.xDragStart >= 0;
    const Vector2 dragStart{origin.x + cx * (static_cast<float>(guide.xDragStart) + 0.5f),
                            origin.y + cy * (static_cast<float>(guide.yDragStart) + 0.5f)};
    guideMask->onClose = [] {
        AnalyticsHelper::sendEvent("guide_close", "");
        if (LevelManager* manager = LevelManager::Instance()) manager->_hintsPaused = false;
    };
    guideMask->Show(guide.hint.getString(),
                    {origin.x + cx * static_cast<float>(guide.xLB),
                     origin.y + cy * static_cast<float>(guide.yLB), width, height},
                    drag, dragStart, guide.Direction);
}

void LevelManager::OnClick() {
    if (guideMask) guideMask->Close();
}

void LevelManager::BuildBoard(const BoardData& record, const LevelData& level) {
    GameObject* node = GameObject::Create("Board", gameObject());
    node->transform()->localPosition = {};
    const BoardSpriteSaveData& shape = database().GetBoardSpriteData(record.BoardSpriteID);
    auto board = std::make_unique<Board>(shape, record, node, level.SpawnAbleFillerItemIds);
    node->AddComponent<BoardTiles>()->Build(*board);
    auto* manager = node->AddComponent<BoardManager>();
    manager->InitializeBoard(board.get());
    manager->spriteMask()->offset.y += SpriteMaskRaise(board->Height());
    _boardManagers.push_back(manager);

    RandomLevelGenerator::InitializeGoalDictionaries(*board, level.GoalSaveData.GoalIDs, _goalPositions,
                                                     _goalCounts);
    _goalOrder = level.GoalSaveData.GoalIDs;
    const auto& ids = level.GoalSaveData.GoalIDs;
    const auto& amounts = level.GoalSaveData.GoalAmounts;
    for (size_t i = 0; i < ids.size() && i < amounts.size(); ++i) _goalCounts[ids[i]] = amounts[i];
    _boards.push_back(std::move(board));
}

Task<void> LevelManager::HandleBoardAnimation() {
    co_await Tasks::Delay(200);
    co_await Tasks::WaitForTween(Tweens::MoveX(transform(), initialXPos - 1.f, 0.4f)
                                     .SetEase(Ease::InOutSine)
                                     .SetUpdate(UpdateMode::Fixed));
    co_await Tasks::WaitForTween(
        Tweens::MoveX(transform(), initialXPos, 0.2f).SetEase(Ease::InOutSine).SetUpdate(UpdateMode::Fixed));
    co_await Tasks::Delay(200);
    if (!preLevelBoosters.empty()) {
        std::set<Vector2Int> cells = GetRandomSpawnablePos(static_cast<int>(preLevelBoosters.size()));
        for (int booster : preLevelBoosters) {
            if (cells.empty()) break;
            const Vector2Int cell = *cells.begin();
            if (EventManager* bus = EventManager::Instance())
                bus->Broadcast(GameEvents::AddItemToAddToBoard, cell, booster);
            cells.erase(cells.begin());
            co_await Tasks::Delay(200);
        }
        preLevelBoosters.clear();
    }
    Broadcast(GameEvents::OnPlayerInputUnlock);
}

void LevelManager::SetGoals(const std::vector<int>& ids, const std::vector<int>& amounts) {
    _goalCounts.clear();
    const size_t count = std::min(ids.size(), amounts.size());
    for (size_t i = 0; i < count; ++i) _goalCounts[ids[i]] = amounts[i];
}

bool LevelManager::HasGoal(int id) const { return _goalCounts.find(id) != _goalCounts.end(); }

bool LevelManager::IsGoalReached(int id) const {
    const auto found = _goalCounts.find(id);
    return found == _goalCounts.end() || found->second <= 0;
}

int LevelManager::RemainingGoal(int id) const {
    const auto found = _goalCounts.find(id);
    return found == _goalCounts.end() ? 0 : found->second;
}

Vector3 LevelManager::GetGoalUIPosition(int id) const {
    const auto found = goalUIPositions.find(id);
    return found == goalUIPositions.end() ? Vector3{} : found->second;
}

void LevelManager::HandleMoveCount(int valueToAdd) {
    OnClick();
    if (valueToAdd < 0 && _moveCount <= 0) {
        LogUtil::LogError("move count already be zero");
        return;
    }
    _moveCount += valueToAdd;
    if (_moveCount == 5 && valueToAdd < 0) {
        ShowHint("5moves_left").Forget();
    } else if (_moveCount == 1) {
        ShowHint("1move_left").Forget();
    }
    if (_moveCount > 0) {
        // The player chose to go on: the out-of-moves lock ends with the new moves.
        if (_outOfMovesLock) ReleaseOutOfMovesLock();
        return;
    }
    AnalyticsHelper::sendEvent("no_move_left", std::to_string(levelNumber));
    _outOfMovesLock = true;
    Broadcast(GameEvents::OnPlayerInputLock);
    WaitForBoardToFinish().Forget();
}

void LevelManager::ReleaseOutOfMovesLock() {
    _outOfMovesLock = false;
    Broadcast(GameEvents::OnPlayerInputUnlock);
}

Task<void> LevelManager::WaitForBoardToFinish() {
    co_await Tasks::Delay(300);
    while (DoesBoardHasThingsToDo) co_await Tasks::Delay(300);
    co_await Tasks::Delay(400);
    if (!_outOfMovesLock) co_return;  // moves were added meanwhile
    if (CheckForLevelCompletion()) {
        ReleaseOutOfMovesLock();
        co_return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFXClips::LevelLoseSound);
    // Input stays locked: running out of moves is final until moves are added.
    auto noMovesLeft = [this] { Broadcast(GameEvents::OnNoMovesLeft); };
    if (noMoveFade) {
        noMoveFade->onClose = noMovesLeft;
        noMoveFade->Show();
    } else {
        noMovesLeft();
    }
}

void LevelManager::HandleItemExplosion(Vector2Int cell, int itemID) {
    if (itemID == ItemIds::kCoin) {
        if (SaveManager* save = SaveManager::Instance()) {
            save->AdjustCoinReward(save->GetGameData().GetReward().moveCoin);
            if (EventManager* bus = EventManager::Instance()) {
                bus->Broadcast(GameEvents::OnGoalUIUpdate, ItemIds::kCoin, save->GetCoinReward());
            }
        }
        return;
    }
    const auto goal = _goalCounts.find(itemID);
    if (goal == _goalCounts.end() || _boards.empty()) return;
    const Board& board = *_boards.front();
    if (!HelperMethods::IsInBoundaries(board, cell)) return;
    const Cell& at = board.Cells.At(cell.x, cell.y);
    IBoardItem* counted = nullptr;
    if (at.BoardItem() && at.BoardItem()->ItemID() == itemID) {
        counted = at.BoardItem();
    } else if (at.UnderLayBoardItem() && at.UnderLayBoardItem()->ItemID() == itemID) {
        counted = at.UnderLayBoardItem();
    }
    if (!counted || goal->second <= 0) return;
    --goal->second;
    std::vector<IBoardItem*>& items = _goalPositions[itemID];
    if (!counted->IsGeneratorItem())
        items.erase(std::remove(items.begin(), items.end(), counted), items.end());
    if (EventManager* bus = EventManager::Instance())
        bus->Broadcast(GameEvents::OnGoalUIUpdate, itemID, goal->second);
    if (goal->second == 0) {
        if (counted->IsGeneratorItem()) items.clear();
        CheckForLevelCompletion();
    }
    if (!LevelCompleted) CheckShowHint();
}

bool LevelManager::CheckForLevelCompletion() {
    if (LevelCompleted) return true;
    const bool done =
        std::all_of(_goalCounts.begin(), _goalCounts.end(), [](const auto& g) { return g.second <= 0; });
    if (!done) return false;
    LevelCompleted = true;
    HandleCompletion().Forget();
    return true;
}

void LevelManager::CheckShowHint() {
    const int remaining = std::accumulate(_goalCounts.begin(), _goalCounts.end(), 0,
                                          [](int sum, const auto& g) { return sum + std::max(0, g.second); });
    const float now = Now();
    if (remaining == 6) {
        ShowHint("almost_there").Forget();
        lastShowHintTime = now;
        return;
    }
    if (now - lastShowHintTime < 10.f) return;
    if (_explosionItemQueue.size() < 5) {
        _explosionItemQueue.push_back(now);
        return;
    }
    if (now - _explosionItemQueue.front() <= 4.f) {
        _explosionItemQueue.clear();
        ShowHint(_praiseHints[curUsedHint]).Forget();
        curUsedHint = (curUsedHint + 1) % _praiseHints.size();
        lastShowHintTime = now;
        return;
    }
    _explosionItemQueue.push_back(now);
    _explosionItemQueue.pop_front();
}

Task<void> LevelManager::ShowHint(std::string hintText) {
    if (!hintMessage) co_return;
    hintMessage->Show(std::move(hintText));
    co_await Tasks::Delay(kHintMilliseconds);
    hintMessage->Hide();
}

Task<void> LevelManager::HandleCompletion() {
    Broadcast(GameEvents::OnPlayerInputLock);
    Broadcast(GameEvents::OnBoardLock);
    co_await Tasks::Delay(500);
    for (int i = 0; i < 10 && DoesBoardHasThingsToDo; ++i) co_await Tasks::Delay(200);
    co_await Tasks::Delay(500);
    AnalyticsHelper::sendEvent("level_completed", std::to_string(levelNumber));
    LevelCompleted = true;
    if (tapSkipPanel) {
        tapSkipPanel->onTap = [this] { OnTapToSkip(); };
        tapSkipPanel->gameObject()->SetActive(true);
    }
    if (compAnim) {
        compAnim->onClose = [this] { OnAnimLayerClose().Forget(); };
        compAnim->Show();
    } else {
        OnAnimLayerClose().Forget();
    }
}

void LevelManager::OnTapToSkip() {
    if (compAnim && compAnim->isShowing()) compAnim->Skip();
    LogUtil::Log("user tap to skip");
    SkipAnim = true;
    Broadcast(GameEvents::SkipLevelAction);
}

Task<void> LevelManager::OnAnimLayerClose() {
    if (SkipAnim) {
        LogUtil::Log("Skip leve animation");
    } else {
        Broadcast(GameEvents::OnLevelCompAnimEnd);
        co_await Tasks::Delay(500);
        for (int i = 0; i < 30 && DoesBoardHasThingsToDo; ++i) co_await Tasks::Delay(300);
    }
    co_await Tasks::Delay(300);
    if (tapSkipPanel) tapSkipPanel->gameObject()->SetActive(false);
    if (SaveManager* save = SaveManager::Instance()) {
        const auto& reward = save->GetGameData().GetReward();
        save->ResetCoinReward();
        save->AdjustCoinReward(
            static_cast<int>(save->GetCurrentLevelDifficulty() * static_cast<float>(reward.baseCoin)) +
            _moveCount * reward.moveCoin);
    }
    Broadcast(GameEvents::OnLevelCompleted);
    Broadcast(GameEvents::OnPlayerInputUnlock);
}

void LevelManager::DebugCompleteLevel() {
    for (auto& goal : _goalCounts) goal.second = 0;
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

template <typename Qualifies>
std::set<Vector2Int> LevelManager::RandomCells(int numberOfPositions, Qualifies qualifies) {
    std::set<Vector2Int> cells;
    int budget = numberOfPositions * kRandomCellAttemptsPerPosition;
    for (const auto& board : _boards) {
        while (budget > 0 && static_cast<int>(cells.size()) < numberOfPositions) {
            --budget;
            const Vector2Int cell{Random::Global().Range(0, board->Width()),
                                  Random::Global().Range(0, board->Height())};
            if (qualifies(*board, cell)) cells.insert(cell);
        }
    }
    if (static_cast<int>(cells.size()) < numberOfPositions) {
        Log::Warning("Could not find enough unique spawnable positions.");
    }
    return cells;
}

std::set<Vector2Int> LevelManager::GetRandomSpawnablePos(int numberOfPositions) {
    const SaveManager* save = SaveManager::Instance();
    const GuideSetting* guide = nullptr;
    if (save) {
        const auto& guides = save->GetGameData().guideSettings;
        if (const auto found = guides.find(levelNumber); found != guides.end()) guide = &found->second;
    }
    return RandomCells(numberOfPositions, [guide](const Board& board, Vector2Int c) {
        const Cell& cell = board.Cells.At(c.x, c.y);
        const IBoardItem* item = cell.BoardItem();
        if (!item || !item->IsShuffleAble() || !item->IsActive() || item->IsBooster() || item->IsMoving() ||
            item->IsExploding() || item->IsMatching() || cell.IsLocked() || cell.HasOverLayItem()) {
            return false;
        }
        return !guide || !(guide->xLB <= c.x && c.x <= guide->xRT && guide->yLB <= c.y && c.y <= guide->yRT);
    });
}

std::set<Vector2Int> LevelManager::GetRandomSpawnablePosNoLimit(int numberOfPositions) {
    return RandomCells(numberOfPositions, [](const Board& board, Vector2Int c) {
        const IBoardItem* item = board.Cells.At(c.x, c.y).BoardItem();
        return item && !item->IsBooster();
    });
}

Vector2Int LevelManager::GetRandomGoalPos() {
    for (int id : _goalOrder) {
        const auto found = _goalPositions.find(id);
        if (found == _goalPositions.end() || found->second.empty()) continue;
        const std::vector<IBoardItem*>& items = found->second;
        return items[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(items.size())))]
            ->Position();
    }
    for (const auto& board : _boards) {
        for (int x = 0; x < board->Width(); ++x) {
            for (int y = 0; y < board->Height(); ++y) {
                if (board->Cells.At(x, y).HasItem()) return {x, y};
            }
        }
    }
    return {-1, -1};
}

}  // namespace gf
