// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "engine/render/PostProcessVolume.h"
#include "game/app/PostProcessingManager.h"
#include "game/core/EventManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace gf {
namespace {

// Creates a PostProcessingManager beside a volume, sends it bloom events over the bus and compares
// the active bloom with the manager's open count. SetUp provides the bus before any manager
// exists, and MakeManager prepares the volume's profile before adding the manager, which looks for
// its bloom as it is created.
class PostProcessingManagerTest : public test::EngineFixture {
protected:
    void SetUp() override { bus = GameObject::Create("EventManager")->AddComponent<EventManager>(); }

    PostProcessingManager* MakeManager(bool profileHasBloom) {
        GameObject* object = GameObject::Create("PostProcessing");
        volume = object->AddComponent<PostProcessVolume>();
        if (!profileHasBloom) volume->profile.bloom.reset();
        return object->AddComponent<PostProcessingManager>();
    }
    bool bloomOn() const { return PostProcessVolume::activeBloom() != nullptr; }

    EventManager* bus = nullptr;
    PostProcessVolume* volume = nullptr;
};

TEST_F(PostProcessingManagerTest, SwitchesBloomOnWhenCreated) {
    EXPECT_FALSE(bloomOn());
    PostProcessingManager* manager = MakeManager(true);
    EXPECT_TRUE(bloomOn());
    // The manager points at the profile's own bloom, not at a copy.
    EXPECT_EQ(manager->bloom, &*volume->profile.bloom);
    EXPECT_EQ(manager->bloomOpenCount(), 0);
}

TEST_F(PostProcessingManagerTest, OpensAndClosesNestAndTheCountNeverGoesNegative) {
    // o: OnOpenBloom, c: OnCloseBloom; the state after each event.
    struct Case {
        std::string events;
        std::string bloom;  // '1' on, '0' off, after each event
        int count;
    };
    // A new manager has bloom on with a count of 0, so a lone close switches it off and the count
    // stays 0. For "oocc" the count runs 1, 2, 1, 0 and bloom goes off only at the last close.
    const Case cases[] = {
        {"c", "0", 0},       {"o", "1", 1},       {"oc", "10", 0},   {"ooc", "111", 1},
        {"oocc", "1110", 0}, {"ccoc", "0010", 0}, {"cco", "001", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        PostProcessingManager* manager = MakeManager(true);
        std::string seen;
        for (const char e : c.events) {
            if (e == 'o') {
                bus->Broadcast<GameEvents::OnOpenBloom>();
            } else {
                bus->Broadcast<GameEvents::OnCloseBloom>();
            }
            seen += bloomOn() ? '1' : '0';
        }
        EXPECT_EQ(seen, c.bloom);
        EXPECT_EQ(manager->bloomOpenCount(), c.count);
        GameObject::Destroy(manager->gameObject());
        // Runs a frame after Destroy so that the old manager and its volume are gone before the
        // next case; otherwise they could still react to events or supply the active bloom.
        engine.RunFrame();
    }
}

TEST_F(PostProcessingManagerTest, ProfileWithoutBloomIsReportedAndEventsAreHarmless) {
    test::LogCapture log;
    PostProcessingManager* manager = MakeManager(false);
    EXPECT_TRUE(log.Count(LogLevel::Error) == 1 && log.Mentions("bloom is missing"));
    EXPECT_EQ(manager->bloom, nullptr);
    bus->Broadcast<GameEvents::OnOpenBloom>();
    // The open is counted even though there is no bloom to switch.
    EXPECT_EQ(manager->bloomOpenCount(), 1);
    EXPECT_FALSE(bloomOn());
}

}  // namespace
}  // namespace gf
