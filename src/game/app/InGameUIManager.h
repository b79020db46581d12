// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace gf {

class Button;
class Canvas;
class GameObject;
class Image;
class LevelGoals;
class RectTransform;
class Text;

// The level's top bar: moves left, the level number and one icon per goal with what is still to collect.
// It slides both bars in when the level starts, tells goal flights where the icons are, and after a win
// turns the goal row into the coin counter and starts the end-of-level bonus.
class InGameUIManager : public Singleton<InGameUIManager> {
public:
    // Anchored y of the bars, canvas units: off screen, at rest, and how far the slide-in overshoots.
    static constexpr int MovesAndGoalsYStart = 900;
    static constexpr int MovesAndGoalsYEnd = 410;
    static constexpr int BoosterAndSettingsYStart = -370;
    static constexpr int BoosterAndSettingsYEnd = -80;
    static constexpr int StretchAmount = 100;
    static constexpr int kSlideDelayMilliseconds = 200;
    // What the bonus places on the board for each move left.
    static constexpr int kBonusBoosterID = 100;

    Text* remainingMovesText = nullptr;
    Text* currentLevel = nullptr;
    RectTransform* movesAndGoalsPanel = nullptr;
    RectTransform* boosterAndSettingsPanel = nullptr;
    // The captions; taps on them are debug gestures.
    Button* moveHeader = nullptr;
    Button* targetHeader = nullptr;
    // A goal icon under the row: an image, its count as the first text below it, the check mark as child 1.
    std::function<GameObject*(RectTransform* parent)> goalPrefab;
    RectTransform* goalParent = nullptr;
    float stretchDuration = 0.5f;
    float snapDuration = 0.15f;
    int moveClickCount = 0;
    int targetClickCount = 0;
    bool isDisabled = false;
    // The level's goals, which get the icons' world positions after every layout: goal flights land there.
    LevelGoals* levelGoals = nullptr;

    // Pitch of the goal icons in their row; a crowded row packs them closer.
    static constexpr float kGoalPitch = 170.f;

    // Builds the top bar for the goals (id and count, in the level's order) and slides both bars in;
    // finishes when they rest. Does nothing once the component is deactivated.
    Task<void> HandleGoalAndPowerUpUI(std::vector<std::pair<int, int>> goals, int moveCount);
    // World position of the goal's icon; the origin for an id that is no goal of the bar.
    Vector3 GetGoalPosition(int goalID);

    void OnMoveCountChanged(int valueToAdd);
    void OnGoalUIUpdate(int itemID, int goalCount);
    void OnLevelCompAnimEnd();

    int moveCount() const { return _moveCount; }
    const std::vector<GameObject*>& goals() const { return _goals; }
    const std::vector<Text*>& goalTexts() const { return _goalTexts; }
    const std::vector<GameObject*>& goalCheckMarks() const { return _goalCheckMarks; }
    const std::vector<Image*>& goalSprites() const { return _goalSprites; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void InitializeGaolsAndMoveCount();
    // The icon's world position as of the canvas's last layout.
    Vector3 LaidOutGoalPosition(size_t index) const;
    void LayOutGoalRow();
    void OnMoveHeaderClick();
    void OnTargetHeaderClick();
    Canvas* canvas() const;

    int _moveCount = 0;
    std::vector<GameObject*> _goals;
    std::vector<Image*> _goalSprites;
    std::vector<Text*> _goalTexts;
    std::vector<GameObject*> _goalCheckMarks;
    std::map<int, size_t> _goalIndexDictionary;
    // The goals as the level manager handed them over, in its order.
    std::vector<std::pair<int, int>> _goalIDGoalCountDictionary;
    // What the goal positions were last written for: the canvas's layout and the camera.
    struct PositionStamp {
        int64_t layouts = -1;
        float cameraSize = 0.f;
        Vector3 cameraPosition;
        bool operator==(const PositionStamp&) const = default;
    };
    PositionStamp _positionsWrittenFor;
};

}  // namespace gf
