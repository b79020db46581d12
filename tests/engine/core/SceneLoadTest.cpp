// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace gf {
namespace {

using ::testing::ElementsAre;

// Records lifecycle events as text and checks the order in which scene loads produce them.
// Components write their object's name and the callback into a journal held by the fixture, and an
// unload listener writes the old scene's index into the same list, so one comparison covers
// destruction, unloading and creation together. Tests load a first scene immediately, clear the
// journal, request another load and then run a frame, because a requested load takes effect only
// when the frame ends.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>* out) : _out(out) {}

protected:
    void Awake() override { _out->push_back(name() + ".Awake"); }
    void OnDestroy() override { _out->push_back(name() + ".OnDestroy"); }

private:
    std::vector<std::string>* _out;
};

class SceneLoadTest : public test::EngineFixture {
protected:
    SceneLoadTest() {
        engine.SetScenes({
            {"Start", [this] {
                 GameObject* keeper = GameObject::Create("keeper");
                 keeper->AddComponent<Probe>(&journal);
                 GameObject::DontDestroyOnLoad(keeper);
                 GameObject::Create("start")->AddComponent<Probe>(&journal);
             }},
            {"Menu", [this] { GameObject::Create("menu")->AddComponent<Probe>(&journal); }},
            {"Game", [this] { GameObject::Create("game")->AddComponent<Probe>(&journal); }},
        });
        engine.AddSceneUnloadedListener([this](int index) { journal.push_back("unloaded " + std::to_string(index)); });
    }
    std::vector<std::string> journal;
};

TEST_F(SceneLoadTest, LoadReplacesTheSceneAtTheEndOfTheFrameOldObjectsFirst) {
    engine.LoadSceneImmediately(0);
    EXPECT_THAT(journal, ElementsAre("keeper.Awake", "start.Awake"));

    journal.clear();
    SceneManager::LoadScene(1);
    EXPECT_EQ(engine.activeScene(), 0) << "the load waits for the end of the frame";
    EXPECT_NE(engine.Find("start"), nullptr);
    engine.RunFrame();
    // No "keeper" entry may appear: the persistent object is neither destroyed nor awakened again.
    // The listener gets index 0, the scene being left, after its objects are gone and before the
    // new ones exist.
    EXPECT_THAT(journal, ElementsAre("start.OnDestroy", "unloaded 0", "menu.Awake"));
    EXPECT_EQ(engine.activeScene(), 1);
    EXPECT_EQ(engine.activeSceneName(), "Menu");
    EXPECT_NE(engine.Find("keeper"), nullptr) << "persistent objects survive";
    EXPECT_EQ(engine.Find("start"), nullptr);
}

TEST_F(SceneLoadTest, ReloadingASceneBuildsFreshObjects) {
    engine.LoadSceneImmediately(2);
    // Both copies are named "game", so a lookup by name cannot tell them apart. The handle stays
    // bound to the first copy and turns false once that is destroyed.
    Handle<GameObject> first(engine.Find("game"));
    journal.clear();
    SceneManager::LoadScene(2);
    engine.RunFrame();
    EXPECT_THAT(journal, ElementsAre("game.OnDestroy", "unloaded 2", "game.Awake"));
    EXPECT_NE(engine.Find("game"), nullptr);
    EXPECT_FALSE(first) << "the old copy is gone";
}

TEST_F(SceneLoadTest, UnknownSceneIndexIsRefused) {
    // Indices 0 to 2 are registered, so 3 is the first one past the end.
    EXPECT_THROW(SceneManager::LoadScene(3), std::out_of_range);
    EXPECT_THROW(SceneManager::LoadScene(-1), std::out_of_range);
}

}  // namespace
}  // namespace gf
