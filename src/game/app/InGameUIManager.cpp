// SPDX-License-Identifier: MIT
#include "game/app/InGameUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Tasks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/board/ItemKindRegistry.h"
#include "game/board/LevelGoals.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"
#include "game/core/MyApp.h"
#include "game/meta/SaveManager.h"
#include "game/turn/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gf {
namespace {

// Keeps the moves, the level caption and the row of goal icons up to date and slides the two bars
// in. HandleGoalAndPowerUpUI receives a level's goals and moves and rebuilds the row; after that,
// changes arrive as events. The goal objects, sprites, texts and check marks are parallel lists,
// and _goalIndexDictionary maps an item id to the shared index. LateUpdate publishes the icons'
// world positions through levelGoals. After the level's completion animation the same row is
// rebuilt to show the coin reward.
constexpr int kDebugTaps = 5;

void SetAnchoredY(RectTransform* node, int y) {
    if (node) node->anchoredPosition.y = static_cast<float>(y);
}

// Keeps the current x and moves only y. Unlike SetAnchoredY it needs a node, so callers check for
// null first.
Tween SlideY(RectTransform* node, int y, float seconds) {
    return Tweens::AnchoredMove(node, {node->anchoredPosition.x, static_cast<float>(y)}, seconds)
        .SetUpdate(UpdateMode::Fixed);
}

// Falls back to the built-in database when there is no pool. The reference points into whichever
// of the two answered, so copy the string to keep it.
const std::string& GoalSprite(int id) {
    if (const ObjectPool* pool = ObjectPool::Instance()) return pool->GetItemSprite(id);
    return ItemDatabaseSO::BuiltIn().GetItemSprite(id);
}

}  // namespace

void InGameUIManager::Awake() { Singleton<InGameUIManager>::Awake(); }

// The header listeners are added here and not in OnEnable, which would add them again each time
// the screen is re-enabled.
void InGameUIManager::Start() {
    if (moveHeader) moveHeader->onClick.AddListener([this] { OnMoveHeaderClick(); });
    if (targetHeader) targetHeader->onClick.AddListener([this] { OnTargetHeaderClick(); });
}

void InGameUIManager::OnEnable() {
    isDisabled = false;
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnMoveCountChanged>(this, &InGameUIManager::OnMoveCountChanged);
        bus->AddHandler<GameEvents::OnGoalUIUpdate>(this, &InGameUIManager::OnGoalUIUpdate);
        bus->AddHandler<GameEvents::OnLevelCompAnimEnd>(this, &InGameUIManager::OnLevelCompAnimEnd);
    }
}

void InGameUIManager::OnDisable() {
    // Disabling does not stop a running HandleGoalAndPowerUpUI; it reads this flag after its delay
    // and gives up.
    isDisabled = true;
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnMoveCountChanged>(this, &InGameUIManager::OnMoveCountChanged);
        bus->RemoveHandler<GameEvents::OnGoalUIUpdate>(this, &InGameUIManager::OnGoalUIUpdate);
        bus->RemoveHandler<GameEvents::OnLevelCompAnimEnd>(this, &InGameUIManager::OnLevelCompAnimEnd);
    }
}

// After the canvas on this object has laid out (it comes first), so that flights started this frame head for
// where the icons are drawn. Only a new layout or a moved camera moves them.
void InGameUIManager::LateUpdate() {
    const Canvas* root = canvas();
    const Camera* camera = Camera::main();
    if (!levelGoals || !root || !camera) return;
    // The stamp holds what an icon's world position depends on: the layout and the camera's zoom
    // and place. While all of these match the last write, the positions are not computed again.
    const PositionStamp now{root->layoutCount(), camera->orthographicSize, camera->transform()->position()};
    if (now == _positionsWrittenFor) return;
    _positionsWrittenFor = now;
    // Reads the finished layout directly; GetGoalPosition would ask the canvas for a layout check
    // at each goal.
    for (const auto& [id, index] : _goalIndexDictionary)
        levelGoals->GoalUIPositions[id] = LaidOutGoalPosition(index);
}

// Either node leads to the same canvas, so the panel stands in when there is no goal row. Null
// when neither is set.
Canvas* InGameUIManager::canvas() const {
    const RectTransform* node = goalParent ? goalParent : movesAndGoalsPanel;
    return node ? node->canvas() : nullptr;
}

// The goals come by value because a coroutine may outlive the caller's list. Whoever awaits this
// continues once both bars are at rest, or earlier if the screen is disabled or a panel is
// missing.
Task<void> InGameUIManager::HandleGoalAndPowerUpUI(std::vector<std::pair<int, int>> goals, int moveCount) {
    if (isDisabled) co_return;
    _goalIDGoalCountDictionary = std::move(goals);
    _moveCount = moveCount;
    InitializeGaolsAndMoveCount();
    // Both bars jump to their hidden places before the wait, so a second call also starts with
    // them out of sight.
    SetAnchoredY(boosterAndSettingsPanel, BoosterAndSettingsYStart);
    SetAnchoredY(movesAndGoalsPanel, MovesAndGoalsYStart);
    co_await Tasks::Delay(kSlideDelayMilliseconds);
    // Checked again because the screen may have been disabled during the delay.
    if (isDisabled || !movesAndGoalsPanel || !boosterAndSettingsPanel) co_return;
    // Both bars first run past their resting place, the top one downwards and the bottom one
    // upwards, then snap back together. With a rest of 410 and a stretch of 20, the top bar would
    // go from 900 to 390 and then return to 410.
    co_await Tasks::WhenAll(
        Tasks::WaitForTween(SlideY(movesAndGoalsPanel, MovesAndGoalsYEnd - StretchAmount, stretchDuration)
                                .SetEase(Ease::OutQuad)),
        Tasks::WaitForTween(
            SlideY(boosterAndSettingsPanel, BoosterAndSettingsYEnd + StretchAmount, stretchDuration)
                .SetEase(Ease::OutQuad)));
    co_await Tasks::WhenAll(
        Tasks::WaitForTween(SlideY(movesAndGoalsPanel, MovesAndGoalsYEnd, snapDuration)),
        Tasks::WaitForTween(SlideY(boosterAndSettingsPanel, BoosterAndSettingsYEnd, snapDuration)));
}

// Rebuilds the texts and the row from _goalIDGoalCountDictionary and _moveCount, so both must be
// set before the call. Serves the level's start and the reward display alike.
void InGameUIManager::InitializeGaolsAndMoveCount() {
    if (remainingMovesText) remainingMovesText->text = std::to_string(_moveCount);
    if (currentLevel) {
        const SaveManager* save = SaveManager::Instance();
        const LevelManager* level = LevelManager::Instance();
        // The saved level comes first, then the level manager's number, and 1 when neither exists.
        currentLevel->text = Localization::Format("level", save    ? save->GetCurrentLevel()
                                                           : level ? level->levelNumber
                                                                   : 1);
    }
    // The index and the parallel lists are emptied together; a stale index would point past the
    // end of the new lists or at another goal's icon.
    _goalIndexDictionary.clear();
    _goalSprites.clear();
    _goalTexts.clear();
    _goalCheckMarks.clear();
    for (GameObject* goal : _goals) GameObject::Destroy(goal);
    _goals.clear();
    // Leaves the lists and the index empty, so later goal updates find no entry and do nothing.
    if (!goalPrefab || !goalParent) return;
    for (size_t i = 0; i < _goalIDGoalCountDictionary.size(); ++i) {
        const auto [id, count] = _goalIDGoalCountDictionary[i];
        GameObject* goal = goalPrefab(goalParent);
        _goals.push_back(goal);
        _goalSprites.push_back(goal->GetComponent<Image>());
        // The icon comes out of the prefab inactive, so the search has to include inactive
        // objects.
        _goalTexts.push_back(goal->GetComponentInChildren<Text>(true));
        // The child at index 1 is the check mark by the prefab's order. An icon with fewer
        // children gets null, which OnGoalUIUpdate tolerates.
        _goalCheckMarks.push_back(
            goal->transform()->childCount() > 1 ? goal->transform()->GetChild(1)->gameObject() : nullptr);
        // If an id appears twice, the later icon takes the entry, and only that one receives
        // updates.
        _goalIndexDictionary[id] = i;
        goal->SetActive(true);
        if (_goalSprites.back()) _goalSprites.back()->sprite = GoalSprite(id);
        if (_goalTexts.back()) _goalTexts.back()->text = std::to_string(count);
    }
    LayOutGoalRow();
}

// Centred in the row, packed closer when the row is crowded.
void InGameUIManager::LayOutGoalRow() {
    const float count = static_cast<float>(_goals.size());
    // An empty row gets pitch 0 and avoids dividing by zero.
    const float pitch = count > 0.f ? std::min(kGoalPitch, goalParent->sizeDelta.x / count) : 0.f;
    for (size_t i = 0; i < _goals.size(); ++i) {
        // Spreads the icons evenly around the row's centre: four at a pitch of 110 stand at -165,
        // -55, 55 and 165, and a single one at 0.
        if (auto* node = _goals[i]->GetComponent<RectTransform>())
            node->anchoredPosition = {(static_cast<float>(i) - (count - 1.f) * 0.5f) * pitch, 0.f};
    }
}

// Lays the canvas out first if needed, so the answer is right even for a row built in this frame.
// An id that is not in the row gives the origin.
Vector3 InGameUIManager::GetGoalPosition(int goalID) {
    const auto found = _goalIndexDictionary.find(goalID);
    if (found == _goalIndexDictionary.end()) return {};
    if (Canvas* root = canvas()) root->LayoutIfChanged();
    return LaidOutGoalPosition(found->second);
}

// Expects an index from _goalIndexDictionary and a layout already done. It takes the centre of the
// icon's screen rectangle to world space through the main camera, or returns the origin when the
// camera, canvas or rectangle is missing.
Vector3 InGameUIManager::LaidOutGoalPosition(size_t index) const {
    const Camera* camera = Camera::main();
    const Canvas* root = canvas();
    const auto* icon = _goals[index]->GetComponent<RectTransform>();
    if (!camera || !root || !icon) return {};
    const RectF r = icon->screenRect();
    const Vector2 output = root->size() * root->scaleFactor();
    const Vector3 world = camera->ScreenToWorld(
        {r.x + r.w * 0.5f, r.y + r.h * 0.5f},
        {static_cast<int32_t>(std::lround(output.x)), static_cast<int32_t>(std::lround(output.y))});
    // Drops the camera's depth so that the target lies on the plane z = 0.
    return {world.x, world.y, 0.f};
}

// The value is a change, not a new total. The count itself may go below zero, but the text is then
// left alone: going from 0 to -1 keeps showing 0.
void InGameUIManager::OnMoveCountChanged(int valueToAdd) {
    _moveCount += valueToAdd;
    if (_moveCount >= 0 && remainingMovesText) remainingMovesText->text = std::to_string(_moveCount);
}

// Here goalCount is the amount still left, not a change, and ids outside the row are ignored. A
// check mark once shown stays until the row is rebuilt.
void InGameUIManager::OnGoalUIUpdate(int itemID, int goalCount) {
    const auto found = _goalIndexDictionary.find(itemID);
    if (found == _goalIndexDictionary.end()) return;
    const size_t i = found->second;
    if (goalCount <= 0) {
        if (_goalCheckMarks[i]) _goalCheckMarks[i]->SetActive(true);
        if (_goalTexts[i]) _goalTexts[i]->text.clear();
    } else if (_goalTexts[i]) {
        _goalTexts[i]->text = std::to_string(goalCount);
    }
}

void InGameUIManager::OnLevelCompAnimEnd() {
    // The finished goals give way to a single coin entry, so updates for the old ids are ignored
    // after the rebuild.
    _goalIDGoalCountDictionary.clear();
    int reward = 0;
    if (SaveManager* save = SaveManager::Instance()) {
        // The product is cut to a whole number: a base of 25 at difficulty 1.5 gives 37. The
        // amount shown is then read back from the save; without a save manager it is 0.
        save->AdjustCoinReward(
            static_cast<int>(save->GetCurrentLevelDifficulty() *
                             static_cast<float>(save->GetGameData().GetReward().baseCoin)));
        reward = save->GetCoinReward();
    }
    // As an ordinary entry, the coin gets an icon and an index, so GetGoalPosition and
    // OnGoalUIUpdate work for it too.
    _goalIDGoalCountDictionary.emplace_back(ItemIds::kCoin, reward);
    InitializeGaolsAndMoveCount();
    // A game built without the bonus pays the moves left in one sum when the level ends.
    if (!ItemKindRegistry::Instance().HasLevelActionKind(ItemKindRegistry::kLevelCompletionAction)) return;
    if (EventManager* bus = EventManager::Instance(); bus && remainingMovesText) {
        bus->Broadcast<GameEvents::AddLevelActionToHandle>(remainingMovesText->transform(), _moveCount,
                                                           kBonusBoosterID);
    }
}

void InGameUIManager::OnMoveHeaderClick() {
    if (!MyApp::DebugMode) return;
    // Taps add up without a time limit and are counted even with fewer than 6 moves left, when
    // nothing happens yet.
    if (++moveClickCount < kDebugTaps || _moveCount < 6) return;
    moveClickCount = 0;
    // Sent as an event, so other listeners hear of the change as well as this screen's own
    // handler. With 20 moves left it sends -15, which leaves 5.
    if (EventManager* bus = EventManager::Instance())
        bus->Broadcast<GameEvents::OnMoveCountChanged>(std::min(0, 5 - _moveCount));
}

void InGameUIManager::OnTargetHeaderClick() {
    if (!MyApp::DebugMode) return;
    // The fifth tap completes the level, and the count starts again from zero.
    if (++targetClickCount < kDebugTaps) return;
    targetClickCount = 0;
    if (LevelManager* level = LevelManager::Instance()) level->DebugCompleteLevel();
}

}  // namespace gf
