// SPDX-License-Identifier: MIT
#pragma once

#include "engine/localization/Localization.h"
#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"
#include "game/board/LevelGoals.h"
#include "game/core/GameEvents.h"
#include "game/core/Singleton.h"
#include "game/data/LevelData.h"
#include "game/turn/ILevelScreens.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

class Board;
class BoardManager;
class GameObject;
struct GuideSetting;
class IBoardItem;
class ItemDatabaseSO;

// Runs one level from the start of the game scene until the player leaves it: builds the boards,
// counts moves and goals, shows short hints, decides win or loss and runs the completion sequence.
class LevelManager : public Singleton<LevelManager> {
public:
    static constexpr int kItemWarmUp = 25;
    static constexpr int kBoosterWarmUp = 15;
    static constexpr int normalHeight = 10;
    static constexpr float _spriteMaskYOffsetForAdditionalHeight = 0.5f;
    // How far a board of `rows` rows raises its manager's sprite mask (world units).
    static constexpr float SpriteMaskRaise(int rows) {
        const int extra = rows > normalHeight ? rows - normalHeight : 0;
        return _spriteMaskYOffsetForAdditionalHeight * static_cast<float>(extra);
    }
    static constexpr int kHintMilliseconds = 1500;
    // The background covers the view of every portrait screen up to 9 : 21 (its art is 9 : 16).
    static constexpr Vector2 kBackgroundSize{6.5f, 11.56f};
    static constexpr int kBackgroundSortingOrder = -1000;

    LevelManager();
    ~LevelManager() override;

    // Scene references (null ones are skipped; the level screens fill them in later).
    const ItemDatabaseSO* itemDatabase = nullptr;
    // The level's screens (banner, fade, skip catcher, guide, hint bubble), built by the app in the same
    // scene; none in a bare scene, where the level runs without them.
    ILevelScreens* screens = nullptr;

    // Colour ids a running light ball is clearing; another light ball picks a different one.
    // Written by the board manager every fixed step: the board is busy.
    bool DoesBoardHasThingsToDo = false;
    bool LevelCompleted = false;
    // The player skipped the completion sequence.
    bool SkipAnim = false;
    // The level being played (its number, for reports).
    int levelNumber = 0;
    // Pre-level boosters, placed after the entrance.
    std::vector<int> preLevelBoosters;
    // Asked once, when the entrance has played, for the boosters the player chose; what it hands over
    // replaces preLevelBoosters. The game scene gives the scene controller's; boards built elsewhere have
    // none.
    std::function<std::optional<std::vector<int>>()> preLevelBoosterSource;
    // Where the level root rests; the entrance swings it out to the left and back.
    float initialXPos = 0.f;
    // Scene setting: the level starts by itself from the save store's current level.
    bool startFromSaveStore = true;

    // Builds and opens the level (asynchronous; input stays locked until the entrance is done).
    Task<void> InitializeLevel(const LevelData* level);
    bool isInitialized() const { return _isInitialized; }

    // Replaces the goals: ids[i] must be cleared amounts[i] times (the shorter list decides).
    void SetGoals(const std::vector<int>& ids, const std::vector<int>& amounts);
    // The goals being played; every board of the level points at them.
    LevelGoals& goals() { return _goals; }
    const LevelGoals& goals() const { return _goals; }
    bool HasGoal(int id) const { return _goals.HasGoal(id); }
    bool IsGoalReached(int id) const { return _goals.IsGoalReached(id); }
    int RemainingGoal(int id) const { return _goals.RemainingGoal(id); }
    int moveCount() const { return _moveCount; }
    // Won, or out of moves: the board takes no more moves and shows no hint.
    bool IsLevelOver() const { return LevelCompleted || _moveCount <= 0; }
    // The level's own pause of the hint (entrance, new-user guide); the player's setting is the save's.
    bool hintsPaused() const { return _hintsPaused; }
    const std::vector<std::unique_ptr<Board>>& boards() const { return _boards; }
    const std::map<int, std::vector<IBoardItem*>>& goalPositions() const { return _goals.GoalPositions; }
    bool CheckForLevelCompletion();
    bool IsValidPosition(Vector2Int cell) const;
    void CheckHammerHit(Vector2Int cell);
    // Sorted, unique; valid until the next call.
    const std::vector<Vector2Int>& GetRandomSpawnablePos(int numberOfPositions);
    const std::vector<Vector2Int>& GetRandomSpawnablePosNoLimit(int numberOfPositions);
    void DebugCompleteLevel();
    // Closes the new-user guide when it is showing (every board tap and move).
    void OnClick();

    void HandleItemExplosion(Vector2Int cell, int itemID);
    void HandleMoveCount(int valueToAdd);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<void> HandleBoardAnimation();
    Task<void> WaitForBoardToFinish();
    void ReleaseOutOfMovesLock();
    Task<void> HandleCompletion();
    Task<void> OnAnimLayerClose();
    Task<void> ShowHint(std::string hintText);
    void OnTapToSkip();
    void ShowNewUserGuide(int level, const GuideSetting& guide);
    void CheckShowHint();
    void BuildBoard(const BoardData& record, const LevelData& level);
    template <typename Qualifies>
    const std::vector<Vector2Int>& RandomCells(int numberOfPositions, Qualifies qualifies);
    template <GameEvents E>
    void Broadcast();
    const ItemDatabaseSO& database() const;

    std::vector<std::unique_ptr<Board>> _boards;
    std::vector<BoardManager*> _boardManagers;
    // Goal id -> how many are still to clear.
    LevelGoals _goals;
    // The level's goal ids in their order (the map above is sorted by id).
    int _moveCount = 20;
    // The player-input lock taken when the moves ran out, held until moves are added.
    bool _outOfMovesLock = false;
    bool _isInitialized = false;
    bool _hintsPaused = false;
    float lastShowHintTime = 0.f;
    // The times of the latest explosions that count towards praise, oldest first.
    std::vector<float> _explosionItemQueue;
    std::vector<Vector2Int> _randomCells;
    std::vector<std::string> _praiseHints{Localization::Key("fantastic"), Localization::Key("good_job"),
                                          Localization::Key("terrific")};
    size_t curUsedHint = 0;
};

}  // namespace gf
