// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"

#include <functional>

namespace gf {

class Button;
class Canvas;
class CoinResourceBar;
class GameObject;
class RectTransform;
class SaveManager;

// The menu's start-up: below the booster unlock level it hands straight over to the next level; else it
// pays out the last level's coins (a star flies to the coin bar after a win), gives the advert its
// turn and, once per installation, points a finger at the level button.
class MainMenuUIManager : public Component {
public:
    static constexpr int kAutoEnterMilliseconds = 500;
    static constexpr int kAfterStarMilliseconds = 500;
    static constexpr int kTapHintMilliseconds = 2000;
    // Share of the screen's width in pixels, taken as world units, that the star swerves at most.
    static constexpr float kBulgePerPixel = 0.001f;
    // With less flight than this left the star is drawn upright.
    static constexpr float kUprightSeconds = 0.01f;

    // Where the flying star is after `time` of `duration` seconds; `bulge` is the curve's value there and
    // `maxSwerve` the sideways swerve at a bulge of 1, in the positions' units.
    struct StarPose {
        Vector2 position;
        float rotation = 0.f;
    };
    static StarPose StarPoseAt(Vector2 start, Vector2 end, float time, float duration, float bulge,
                               float maxSwerve);
    // Whether `save`'s current level is below the level that unlocks the rocket booster.
    static bool BelowUnlockThreshold(const SaveManager& save);

    Button* levelButton = nullptr;
    GameObject* mainEventPanel = nullptr;
    CoinResourceBar* coinResourceBar = nullptr;
    RectTransform* coinAndStarSpawnPosition = nullptr;
    // Builds the flying star under the given node.
    std::function<GameObject*(RectTransform* parent)> starEffect;
    // Builds the burst where the star lands; it plays and goes by itself.
    std::function<GameObject*(RectTransform* parent, Vector2 at)> starBombParticleEffect;
    float starEffectDuration = 1.f;
    // The sideways bulge over the flight's normalised time.
    std::function<float(float)> animationCurve = [](float t) { return 4.f * t * (1.f - t); };

    bool panelShown() const { return _panelShown; }
    bool starFlown() const { return _starFlown; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    Task<void> StartUp();
    Task<void> FlyStar();
    Task<void> ShowTapHint();
    bool CheckShowEventPanel();
    RectTransform* Root() const;

    Canvas* _canvas = nullptr;
    bool _isDisabed = false;
    bool _panelShown = false;
    bool _starFlown = false;
};

}  // namespace gf
