// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "engine/render/Drawable.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf {
namespace {

// Checks which drawables a scene renderer calls and in what order. Each Painter writes its name
// into this shared list as it is drawn, so the list is the draw order, while the NullRenderer
// counts the calls. The list outlives a single test, which is why SetUp empties it.
std::vector<std::string> drawn;

class Painter final : public Component, public Drawable {
public:
    explicit Painter(int order) : _order(order) {}
    void Draw(Renderer& renderer) override {
        drawn.push_back(name());
        // The rectangle is empty but still counts as one draw call, so the count can be compared
        // with the list.
        renderer.FillRect({}, {});
    }
    int drawOrder() const override { return _order; }

private:
    int _order;
};

class SceneRendererTest : public test::EngineFixture {
protected:
    void SetUp() override { drawn.clear(); }
    static GameObject* Make(const std::string& name, int order) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<Painter>(order);
        return object;
    }
};

TEST_F(SceneRendererTest, DrawsActiveDrawablesBackToFrontThenCreationOrder) {
    Make("front", 5);
    Make("back", -3);
    Make("middle-a", 0);
    Make("middle-b", 0);
    Make("hidden", 1)->SetActive(false);
    GameObject* disabled = Make("disabled", 1);
    disabled->GetComponent<Painter>()->SetEnabled(false);

    NullRenderer renderer;
    SceneRenderer scene(renderer);
    // Drawing hangs on the engine's render hook, so one RunFrame yields one frame; Present then
    // moves the counts into lastFrameStats.
    engine.render = [&] {
        scene.Draw(engine);
        renderer.Present();
    };
    engine.RunFrame();
    EXPECT_THAT(drawn, ::testing::ElementsAre("back", "middle-a", "middle-b", "front"));
    // Six objects less the inactive one and the one with its component disabled.
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 4);
}

}  // namespace
}  // namespace gf
