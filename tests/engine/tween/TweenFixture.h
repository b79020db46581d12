// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/tween/IAnchoredTarget.h"
#include "engine/tween/IColorTarget.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gf::test {

// A colour a fade can drive, standing in for a sprite renderer.
class ColorProbe : public Component, public IColorTarget {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    GameObject* colorTargetObject() const override { return gameObject(); }
    Color color;
};

// An anchored position, standing in for a UI rectangle.
class AnchoredProbe : public Component, public IAnchoredTarget {
public:
    Vector2 GetAnchoredPosition() const override { return position; }
    void SetAnchoredPosition(Vector2 p) override { position = p; }
    GameObject* anchoredTargetObject() const override { return gameObject(); }
    Vector2 position;
};

// Engine on the virtual clock plus helpers to run frames of an exact length.
class TweenFixture : public EngineFixture {
protected:
    // `seconds` of time in equal frames of at most 0.25 s (the engine caps a frame at a third of a
    // second), each at least 1/60 s; runs the fixed steps that time asks for.
    void Frame(double seconds) {
        const int count = std::max(1, static_cast<int>(std::ceil(seconds / 0.25 - 1e-9)));
        for (int i = 0; i < count; ++i) {
            clock->Advance(seconds / count);
            engine.RunFrame();
        }
    }
    // Frames of `step` seconds until `seconds` have passed.
    void Frames(double seconds, double step) {
        const auto count = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < count; ++i) Frame(step);
    }
    GameObject* Make(const std::string& name = "target") { return GameObject::Create(name); }
    TweenManager& tweens() { return engine.tweens(); }
};

}  // namespace gf::test
