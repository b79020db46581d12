// SPDX-License-Identifier: MIT
#include "game/core/PersistentSingleton.h"
#include "game/core/PrivatePersistentSingleton.h"
#include "game/core/Singleton.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

// Exercises the singleton base templates by attaching stub components to game objects and then
// checking which component Instance() returns and which duplicate objects are gone. Each stub
// names itself as the template argument, so each type has its own instance. The fixture registers
// two scenes; the duplicate tests load scene 0 first, because the copies in scene 1 count as
// duplicates only once the originals exist. Log capture starts after that first load, so the
// message checks cover only what the later load reports.
class SceneManagerStub : public Singleton<SceneManagerStub> {};
class SaveStub : public PersistentSingleton<SaveStub> {};
class PrivateStub : public PrivatePersistentSingleton<PrivateStub> {};
// Derived from the base of another type: a programmer mistake the bases catch.
class Misfit : public Singleton<SceneManagerStub> {};
// The same mistake on the StaticInstance base, which reports it through the exception alone,
// whereas Misfit also gets an error logged.
class StaticMisfit : public StaticInstance<SaveStub> {};

class SingletonTest : public EngineFixture {
protected:
    // Scene 0 holds the persistent managers, scene 1 a scene-local one plus a stray copy of them.
    SingletonTest() {
        engine.SetScenes({
            {"start",
             [] {
                 GameObject::Create("Save")->AddComponent<SaveStub>();
                 GameObject::Create("Private")->AddComponent<PrivateStub>();
             }},
            {"game",
             [] {
                 GameObject::Create("Level")->AddComponent<SceneManagerStub>();
                 GameObject::Create("Save copy")->AddComponent<SaveStub>();
                 GameObject::Create("Private copy")->AddComponent<PrivateStub>();
             }},
        });
    }

    // Runs the frames itself so that a test can check surviving and removed objects as soon as
    // this returns.
    void Load(int scene) {
        engine.LoadScene(scene);
        engine.RunFrame();
        engine.RunFrame();  // the duplicates' destruction lands at the end of a frame
    }
};

TEST_F(SingletonTest, InstanceOfAMissingTypeIsNullAndNothingIsStored) {
    EXPECT_EQ(SceneManagerStub::Instance(), nullptr);
    // The lookup above found nothing. If that miss were remembered, the next call would still
    // answer null instead of this component.
    auto* created = GameObject::Create("Late")->AddComponent<SceneManagerStub>();
    EXPECT_EQ(SceneManagerStub::Instance(), created);
}

TEST_F(SingletonTest, PersistentManagerSurvivesAndItsCopyRemovesItselfWithAWarning) {
    engine.LoadSceneImmediately(0);
    SaveStub* first = SaveStub::Instance();
    ASSERT_NE(first, nullptr);

    LogCapture log;
    Load(1);
    // Comparing the pointers proves that the original survived; the count below would also be 1 if
    // the copy had replaced it.
    EXPECT_EQ(SaveStub::Instance(), first);
    EXPECT_EQ(engine.FindObjectsOfType<SaveStub>().size(), 1u);
    EXPECT_EQ(engine.Find("Save copy"), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Instance of type SaveStub already exists. Destroying Save copy."));
}

TEST_F(SingletonTest, PrivateCopyIsRemovedWithoutAMessage) {
    engine.LoadSceneImmediately(0);
    LogCapture log;
    Load(1);
    EXPECT_EQ(engine.FindObjectsOfType<PrivateStub>().size(), 1u);
    // The object names tell the two apart: "Private" is created by scene 0 and "Private copy" by
    // scene 1, so this shows which one was kept.
    EXPECT_NE(engine.Find("Private"), nullptr);
    EXPECT_EQ(engine.Find("Private copy"), nullptr);
    EXPECT_FALSE(log.Mentions("PrivateStub"));
}

TEST_F(SingletonTest, ReloadedSceneHandsTheInstanceToTheNewCopy) {
    engine.LoadSceneImmediately(0);
    Load(1);
    SceneManagerStub* first = SceneManagerStub::Instance();
    ASSERT_NE(first, nullptr);
    // The reload destroys this component and leaves the raw pointer dangling. The handle turns
    // false instead, and it also avoids comparing addresses, since the new component could land at
    // the old one.
    Handle<SceneManagerStub> firstHandle(first);

    LogCapture log;
    Load(1);
    ASSERT_FALSE(firstHandle);
    SceneManagerStub* second = SceneManagerStub::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<SceneManagerStub>().size(), 1u);
    EXPECT_FALSE(log.Mentions("SceneManagerStub"));
}

TEST_F(SingletonTest, ComponentOfTheWrongTypeCannotBeCreated) {
    LogCapture log;
    EXPECT_THROW(GameObject::Create("Misfit")->AddComponent<Misfit>(), InvalidOperationException);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Instance of type SceneManagerStub could not be created."));

    // Drops the error logged for Misfit, so the count at the end covers the static case alone.
    log.Clear();
    try {
        GameObject::Create("Static misfit")->AddComponent<StaticMisfit>();
        FAIL() << "expected an exception";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Instance of type SaveStub could not be created.");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);  // the static base only raises
}

}  // namespace
}  // namespace gf::test
