// SPDX-License-Identifier: MIT
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/app/InputManager.h"
#include "game/core/EventManager.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"

#include <memory>
#include <vector>

namespace gf::test {

// A 1080 x 1920 screen seen by a camera of size 4.4 at the origin (1 world unit = 1920 / 8.8 pixels), a
// bus, and the pointer events the input manager sends. A fixture calls CreateInput() once the rest of its
// scene is there.
class InputManagerFixture : public EngineFixture {
protected:
    using E = GameEvents;

    InputManagerFixture() {
        Screen::SetSize({1080, 1920});
        bus = GameObject::Create("bus")->AddComponent<EventManager>();
        GameObject::Create("camera")->AddComponent<Camera>()->orthographicSize = 4.4f;
    }
    ~InputManagerFixture() override {
        recorder.reset();
        Screen::SetSize({0, 0});
    }

    void CreateInput() {
        input = GameObject::Create("input")->AddComponent<InputManager>();
        recorder = std::make_unique<EventRecorder>(bus);
        recorder->Listen<E::OnScreenTouch>();
        recorder->Listen<E::OnTouch>();
        recorder->Listen<E::OnClick>();
        recorder->Listen<E::OnSwipe>();
    }
    // Pixels for a world offset from the screen centre (y up in the world, down on screen).
    static Vector2 At(float dx, float dy) {
        const float ppu = 1920.f / 8.8f;
        return {540.f + dx * ppu, 960.f - dy * ppu};
    }
    std::vector<E> Events() const {
        std::vector<E> events;
        for (const auto& r : recorder->records()) events.push_back(r.event);
        return events;
    }

    EventManager* bus = nullptr;
    InputManager* input = nullptr;
    std::unique_ptr<EventRecorder> recorder;
};

}  // namespace gf::test
