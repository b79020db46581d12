// SPDX-License-Identifier: MIT
#include "TweenFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gf {
namespace {

using test::ColorProbe;
using test::TweenFixture;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Checks how a tween's life ends: by running out, by a kill through its handle, its target or all
// tweens at once, or by the destruction of its target. Tweens from Watched append their callbacks
// to one shared journal, so a test can compare which callbacks ran and in what order. The later
// tests call back into the tween system from inside callbacks, or through handles whose tween has
// already ended, and then look at what is still active.
class TweenLifetimeTest : public TweenFixture {
protected:
    // A one-second local move to x = 10 that writes its callbacks into the journal.
    Tween Watched(GameObject* g, const std::string& name = "t") {
        // The callbacks copy name, because the argument may be a temporary that is gone long
        // before they run.
        return Tweens::LocalMoveX(g->transform(), 10.f, 1.f)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { journal.push_back(name + ".complete"); })
            .OnKill([this, name] { journal.push_back(name + ".kill"); });
    }
    std::vector<std::string> journal;
};

struct EndingCase {
    std::string name;
    std::function<void(TweenFixture&, Tween&, GameObject*)> act;
    // Expected entries in order. The test also reads the count: two entries mean the tween
    // completed, one means it was only killed.
    std::vector<std::string> journal;
    float x;  // where the target is left
};

TEST_F(TweenLifetimeTest, EveryTweenEndsOnceByCompletionOrByKill) {
    const std::vector<EndingCase> cases = {
        {"runs to the end",
         [](TweenFixture&, Tween&, GameObject*) { Engine::Current()->RunFrames(60); },
         {"t.complete", "t.kill"},
         10.f},
        {"kill", [](TweenFixture&, Tween& t, GameObject*) { t.Kill(); }, {"t.kill"}, 2.5f},
        {"kill and complete",
         [](TweenFixture&, Tween& t, GameObject*) { t.Kill(true); },
         {"t.complete", "t.kill"},
         10.f},
        {"kill twice, then run on",
         [](TweenFixture&, Tween& t, GameObject*) {
             t.Kill();
             // The first kill has ended the tween, so this one must not add "t.complete" or move x
             // on to 10, and neither may the frames that follow.
             t.Kill(true);
             Engine::Current()->RunFrames(60);
         },
         {"t.kill"},
         2.5f},
        {"kill all", [](TweenFixture&, Tween&, GameObject*) { Tweens::KillAll(); }, {"t.kill"}, 2.5f},
        {"kill the target's tweens, completing",
         [](TweenFixture&, Tween&, GameObject* g) { EXPECT_EQ(Tweens::Kill(g, true), 1); },
         {"t.complete", "t.kill"},
         10.f},
        {"destroy the target",
         [](TweenFixture&, Tween&, GameObject* g) {
             GameObject::Destroy(g);
             Engine::Current()->RunFrame();  // destruction at the end of this frame kills at once
         },
         {"t.kill"},
         2.5f},
        {"destroy the target's parent",
         [](TweenFixture&, Tween&, GameObject* g) {
             GameObject::Destroy(g->parent());
             Engine::Current()->RunFrame();  // destruction at the end of this frame kills at once
         },
         {"t.kill"},
         2.5f},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject* parent = Make("parent");
        GameObject* g = GameObject::Create("child", parent);
        // Some cases destroy g, so the raw pointer may dangle after act; the handle tells whether
        // it can still be read.
        Handle<GameObject> alive(g);
        Tween t = Watched(g);
        // A quarter of the linear second puts x at 2.5, which is where a kill without completion
        // leaves it.
        Frame(0.25);
        c.act(*this, t, g);
        EXPECT_THAT(journal, ElementsAreArray(c.journal));
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(t.IsComplete(), c.journal.size() == 2);
        if (alive) {
            EXPECT_NEAR(g->transform()->localPosition.x, c.x, 1e-5f);
        }
        EXPECT_EQ(tweens().activeCount(), 0);
        // Clears this case's parent and child so that the next case starts without them.
        engine.DestroyAllObjects();
    }
}

TEST_F(TweenLifetimeTest, KillByTargetLeavesOtherObjectsRunning) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Watched(a, "a1");
    Watched(a, "a2");
    Tweens::Scale(a->transform(), 2.f, 1.f);
    Tween b1 = Watched(b, "b1");
    // The count includes the scale tween, which has no callbacks. That is why three tweens are
    // killed but only two entries reach the journal.
    EXPECT_EQ(Tweens::Kill(a), 3);
    EXPECT_THAT(journal, ElementsAre("a1.kill", "a2.kill"));
    EXPECT_TRUE(b1.IsActive());
    EXPECT_EQ(tweens().activeCount(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenLifetimeTest, CallbacksMayKillThemselvesOthersAndStartNewTweens) {
    GameObject* g = Make();
    Tween later;
    Tween started;
    Tween self = Tweens::LocalMoveY(g->transform(), 1.f, 0.1f).SetLoops(-1);
    // The callback captures self, later and started by reference. later is assigned only after
    // this statement, which works because nothing runs before the first frame.
    self.OnStepComplete([&] {
            journal.push_back("self.step");
            self.Kill();
            later.Kill();
            started = Watched(g, "new");
        })
        .OnKill([&] { journal.push_back("self.kill"); });
    later = Watched(g, "later");
    Frame(0.1);
    // Killing self inside its own step callback reports at once, before the next line kills later.
    // "new" is absent because that tween has only just begun.
    EXPECT_THAT(journal, ElementsAre("self.step", "self.kill", "later.kill"));
    EXPECT_EQ(g->transform()->localPosition.y, 1.f) << "killed at the end of a loop, it does not restart";
    EXPECT_TRUE(started.IsActive());
    EXPECT_EQ(g->transform()->localPosition.x, 0.f) << "a tween made during a pass waits for the next one";
    Frame(0.5);
    EXPECT_NEAR(g->transform()->localPosition.x, 5.f, 1e-5f);
}

TEST_F(TweenLifetimeTest, CompletionMayStartManyTweensWhileThePoolGrows) {
    GameObject* g = Make();
    std::vector<Tween> made;
    int done = 0;
    // The 300 tweens are added while the system is still inside this tween's completion, so the
    // pool may grow under the record being processed.
    Tweens::LocalMoveX(g->transform(), 1.f, 0.1f).OnComplete([&] {
        for (int i = 0; i < 300; ++i)
            made.push_back(Tweens::Scale(g->transform(), 2.f, 0.1f).OnComplete([&] { ++done; }));
        Tweens::KillAll(true);
    });
    // Lasts one second but only 0.1 s is played, so its completion can come only from the
    // KillAll(true) in the callback.
    Tween after = Watched(g, "after");
    Frame(0.1);
    EXPECT_EQ(done, 300) << "KillAll from a callback completes the tweens made in it";
    EXPECT_THAT(journal, ElementsAre("after.complete", "after.kill"));
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenLifetimeTest, CompletingInsideOnCompleteDoesNotEndTwice) {
    GameObject* g = Make();
    Tween t;
    // This OnComplete replaces the one set by Watched; if both were kept, "t.complete" would
    // appear twice. t is declared beforehand so that the callback can refer to it.
    t = Watched(g).OnComplete([&] {
        journal.push_back("t.complete");
        t.Kill(true);
        t.Kill();
    });
    Frame(1.0);
    EXPECT_THAT(journal, ElementsAre("t.complete", "t.kill"));
}

TEST_F(TweenLifetimeTest, OldHandlesStaySafeWhenTheirRecordIsReused) {
    GameObject* g = Make();
    Tween old = Watched(g, "old");
    old.Kill();
    Frame(0.1);
    std::vector<Tween> fresh;
    fresh.reserve(200);
    // Enough new tweens to make it likely that the record old pointed to is taken again.
    for (int i = 0; i < 200; ++i) fresh.push_back(Tweens::Scale(g->transform(), 2.f, 1.f));
    old.Kill();
    // Had these setters reached a new tween, it would loop forever and fail the completion check
    // at the end, or run the failing callback.
    old.SetLoops(-1).SetEase(Ease::OutBack).OnComplete([] {
        FAIL() << "the old handle must not reach a new tween";
    });
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsComplete());
    EXPECT_EQ(tweens().activeCount(), 200);
    // A handle that was never given a tween accepts the same calls and reports inactive.
    Tween none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
    Frame(1.0);
    for (const Tween& t : fresh) EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenLifetimeTest, DestroyedInterfaceTargetEndsItsTweenWithoutTouchingIt) {
    GameObject* g = Make();
    auto* probe = g->AddComponent<ColorProbe>();
    Tween fade = Tweens::Fade(probe, 0.f, 1.f).OnKill([this] { journal.push_back("fade.kill"); });
    Frame(0.25);
    // Only the component goes. The tween must notice that its own target is gone although the
    // object carrying it is still there.
    GameObject::Destroy(probe);  // the object lives on
    Frame(0.25);
    Frame(0.25);
    EXPECT_THAT(journal, ElementsAre("fade.kill"));
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(g->IsAlive());
}

}  // namespace
}  // namespace gf
