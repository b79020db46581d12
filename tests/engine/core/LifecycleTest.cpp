// SPDX-License-Identifier: MIT
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gf {
namespace {

using test::EngineFixture;
using ::testing::ElementsAre;

// Writes every hook it receives into a shared journal as "<name>.<hook>".
class Journal : public Component {
public:
    // Step hooks stay out of the journal by default, so tests about activation can compare the
    // whole list without entries for each frame. The vector is borrowed from the test and shared
    // by its components.
    explicit Journal(std::vector<std::string>* out, bool logSteps = false) : _out(out), _logSteps(logSteps) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (_logSteps) Note("FixedUpdate");
    }
    void Update() override {
        if (_logSteps) Note("Update");
    }
    void LateUpdate() override {
        if (_logSteps) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { _out->push_back(name() + "." + hook); }
    std::vector<std::string>* _out;
    bool _logSteps;
};

class LifecycleTest : public EngineFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, HooksRunInEngineOrderOverAnObjectsLife) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Journal>(&journal, true);
    // The object is active, so both hooks run inside AddComponent; Start is left for the first
    // frame.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

    journal.clear();
    engine.RunFrame();  // 1/60 s: no fixed step yet
    // A fixed step is 0.02 s (50 in a second, as a later test counts). One frame is 0.0167 s and
    // falls short; two are 0.0333 s and hold one step.
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));

    journal.clear();
    engine.RunFrame();  // 2/60 s: one fixed step before the frame's Update
    EXPECT_THAT(journal, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));

    journal.clear();
    GameObject::Destroy(go);
    EXPECT_TRUE(go->IsAlive()) << "destruction waits for the end of the frame";
    engine.RunFrame();
    // No step entries appear: an object waiting for destruction is still alive but is no longer
    // updated.
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(LifecycleTest, ActivationCascadesToChildrenAndAwakeWaitsForFirstActivation) {
    GameObject* parent = GameObject::Create("p");
    // Switched off before the child exists, so the child's component is added under an inactive
    // parent and its Awake is held back.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Journal>(&journal);
    EXPECT_TRUE(journal.empty()) << "inactive objects are not awoken";
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));

    journal.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake is missing because it runs once in a component's life; later activations bring only
    // OnEnable.
    EXPECT_THAT(journal, ElementsAre("c.OnDisable", "c.OnEnable"));

    journal.clear();
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    // The single entry comes from the child's own switch. The parent going off and on adds
    // nothing, since the child's own flag remains off.
    EXPECT_THAT(journal, ElementsAre("c.OnDisable")) << "a child switched off itself stays off";
}

TEST_F(LifecycleTest, InactiveComponentsGetNoStepsAndStartOnlyWhenActive) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Journal>(&journal, true)->SetEnabled(false);
    // The component was added enabled, so its Awake, OnEnable and OnDisable are already in the
    // journal and are dropped here.
    journal.clear();
    engine.RunFrames(3);
    EXPECT_TRUE(journal.empty());

    go->GetComponent<Journal>()->SetEnabled(true);
    engine.RunFrame();
    // Start was held back through the three disabled frames and comes before the first fixed step.
    // This fourth frame reaches 0.0667 s and crosses 0.06 s, which is why it holds one
    // FixedUpdate.
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

// Runs an armed action on its next fixed step; inherits the journal's hooks without declaring them again.
class StepAction : public Journal {
public:
    explicit StepAction(std::vector<std::string>* out) : Journal(out, true) {}
    std::function<void()> armed;

protected:
    void FixedUpdate() override {
        Journal::FixedUpdate();
        // The action is moved out before it is called, so it runs once and could arm another for a
        // later step without being erased.
        if (auto action = std::exchange(armed, nullptr)) action();
    }
};
// Declares no hooks of its own, so its steps arrive only if the engine also recognises inherited
// ones.
class InheritedJournal : public Journal {
public:
    using Journal::Journal;
};

TEST_F(LifecycleTest, StepsFollowCreationOrderWhileAStepEnablesAndDestroysOthers) {
    GameObject* before = GameObject::Create("before");
    before->AddComponent<InheritedJournal>(&journal, true);
    auto* actor = GameObject::Create("actor")->AddComponent<StepAction>(&journal);
    GameObject* victim = GameObject::Create("victim");
    GameObject* sleeper = GameObject::Create("sleeper");
    victim->AddComponent<Journal>(&journal, true);
    sleeper->AddComponent<Journal>(&journal, true);
    // All objects are active for this frame, so each one has started before any is switched off.
    // The next frame reaches 0.0333 s and takes the first fixed step; each of the two frames after
    // that holds exactly one more.
    engine.RunFrame();
    sleeper->SetActive(false);
    before->SetActive(false);
    engine.RunFrame();
    actor->armed = [&] {
        sleeper->SetActive(true);  // later in creation order: steps in this same pass
        before->SetActive(true);   // earlier: waits for the next pass
        GameObject::Destroy(victim);
    };
    // Returns only the fixed-step lines and empties the journal, so each call covers what happened
    // since the previous one.
    const auto steps = [&] {
        std::vector<std::string> only;
        for (const auto& line : journal)
            if (line.ends_with(".FixedUpdate")) only.push_back(line);
        journal.clear();
        return only;
    };
    // Called for its clearing alone, to drop the steps from the setup frames.
    steps();
    engine.RunFrame();
    // The victim was created before the sleeper and was due in this pass, yet does not step:
    // Destroy takes effect on stepping at once, even though removal comes later.
    EXPECT_THAT(steps(), ElementsAre("actor.FixedUpdate", "sleeper.FixedUpdate"));
    engine.RunFrame();
    EXPECT_THAT(steps(), ElementsAre("before.FixedUpdate", "actor.FixedUpdate", "sleeper.FixedUpdate"));
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObjectRunning) {
    GameObject* go = GameObject::Create("a");
    auto* first = go->AddComponent<Journal>(&journal);
    Handle<Journal> handle(first);
    // Destroys the component alone; the object stays and ends up with an empty component list.
    GameObject::Destroy(first);
    EXPECT_EQ(go->GetComponent<Journal>(), nullptr) << "a component waiting for destruction is not found";
    engine.RunFrame();
    // The handle reads as empty once the frame has removed the component, while the raw pointer
    // gives no such sign.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(go->IsAlive());
    EXPECT_TRUE(go->components().empty());
}

TEST_F(LifecycleTest, FindsComponentsAndObjectsAcrossScenes) {
    GameObject* a = GameObject::Create("a");
    a->SetTag("SafeArea");
    a->AddComponent<Journal>(&journal);
    GameObject* b = GameObject::Create("b", a);
    b->AddComponent<Journal>(&journal);
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Journal>(&journal);
    hidden->SetActive(false);

    // The inactive object is left out unless the argument asks for it, which gives two and then
    // three.
    EXPECT_EQ(engine.FindObjectsOfType<Journal>().size(), 2u);
    EXPECT_EQ(engine.FindObjectsOfType<Journal>(true).size(), 3u);
    EXPECT_EQ(engine.FindWithTag("SafeArea"), a);
    EXPECT_EQ(engine.Find("b"), b);
    // The search includes the object itself, so a and its child b make two.
    EXPECT_EQ(a->GetComponentsInChildren<Journal>().size(), 2u);
    EXPECT_EQ(engine.Find("hidden"), nullptr);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAndCatchUpIsCapped) {
    int steps = 0;
    struct Counter : Component {
        explicit Counter(int* n) : count(n) {}
        void FixedUpdate() override { ++*count; }
        int* count;
    };
    GameObject::Create("a")->AddComponent<Counter>(&steps);
    RunSeconds(1.0);
    // One second divided by steps of 0.02 s.
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(Time::fixedTime(), 1.0, 1e-6);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);

    // A stalled frame replays at most a third of a second of fixed steps.
    steps = 0;
    clock->Advance(5.0);
    engine.RunFrame();
    // A third of a second holds 16.67 steps of 0.02 s, so 16 whole ones run instead of the 250
    // that five seconds would need.
    EXPECT_EQ(steps, 16);
}

TEST_F(LifecycleTest, TimeScaleSlowsGameTimeButNotRealTime) {
    Time::SetTimeScale(0.5f);
    RunSeconds(1.0);
    // Half of the second that passed; the two clocks below ignore the scale.
    EXPECT_NEAR(Time::time(), 0.5, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-4);
}

TEST(VirtualClockTest, UnixTimeFollowsVirtualSeconds) {
    VirtualClock clock(1'000'000);
    clock.NextFrame(60);
    clock.Advance(2.0);
    // One frame at 60 per second is 16.67 ms, and with the 2000 ms advance the sum of 2016.67 is
    // rounded to 2017.
    EXPECT_EQ(clock.UnixMilliseconds(), 1'000'000 + 2017);
}

}  // namespace
}  // namespace gf
