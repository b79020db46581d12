// SPDX-License-Identifier: MIT
#include "MetaFixture.h"
#include "game/meta/TimeManager.h"
#include "game/meta/UniversalCounter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records the tick times it is handed.
class Receiver : public Component, public ITimeDependent {
public:
    void OnTimeUpdate(int64_t currentTime) override { times.push_back(currentTime); }
    std::vector<int64_t> times;
};

class TimeManagerTest : public MetaFixture {
protected:
    TimeManager* StartTicking() {
        TimeManager* time = GameObject::Create("TimeManager")->AddComponent<TimeManager>();
        // No frame runs between adding the component and this reading, so the expected ticks can
        // be written as start + 1, start + 2 and so on.
        start = Now();
        return time;
    }
    Receiver* AddReceiver() { return GameObject::Create("Receiver")->AddComponent<Receiver>(); }

    int64_t start = 0;
};

TEST_F(TimeManagerTest, FirstTickAtOnceThenEverySecondOfGameTime) {
    // Starts from a rate other than 60, so that the 60 seen below must have been set by the time
    // manager.
    engine.targetFrameRate = 20;
    Receiver* receiver = AddReceiver();
    StartTicking();
    engine.RunFrame();
    EXPECT_EQ(engine.targetFrameRate, 60);
    EXPECT_THAT(receiver->times, ElementsAre(start + 1));

    // The first frame ticked. These 59 stay just short of a second, and the 61st frame brings the
    // second tick.
    engine.RunFrames(59);
    EXPECT_EQ(receiver->times.size(), 1u) << "a second has not passed yet";
    engine.RunFrame();
    EXPECT_THAT(receiver->times, ElementsAre(start + 1, start + 2));

    // Wall-clock time passing without frames (app in the background) does not move the tick clock.
    clock->Advance(600);
    // Three seconds of frames add three ticks, and the 600 seconds on the wall clock leave no jump
    // in the numbers.
    RunSeconds(3);
    EXPECT_THAT(receiver->times, ElementsAre(start + 1, start + 2, start + 3, start + 4, start + 5));
}

TEST_F(TimeManagerTest, ScaledTimeDrivesTheTick) {
    Receiver* receiver = AddReceiver();
    StartTicking();
    engine.RunFrame();
    Time::SetTimeScale(0.5f);
    // At half speed 1.5 seconds are 0.75 seconds of game time, too little for a second tick. The
    // next 0.6 seconds bring it to 1.05.
    RunSeconds(1.5);
    EXPECT_EQ(receiver->times.size(), 1u);
    RunSeconds(0.6);
    EXPECT_EQ(receiver->times.size(), 2u);
    // The time scale is static and would slow down later tests.
    Time::SetTimeScale(1.f);
}

TEST_F(TimeManagerTest, ReceiversAreFoundAnewEveryTick) {
    Receiver* early = AddReceiver();
    TimeManager* time = StartTicking();
    engine.RunFrames(30);
    Receiver* late = AddReceiver();
    // Receivers need no registration: the inactive one is skipped at the second tick, and the one
    // added between the ticks is found.
    early->gameObject()->SetActive(false);
    engine.RunFrames(31);  // the second tick is in frame 60
    EXPECT_THAT(early->times, ElementsAre(start + 1));
    EXPECT_THAT(late->times, ElementsAre(start + 2));
    EXPECT_EQ(time->currentTime(), start + 2);
}

TEST_F(TimeManagerTest, ClockRunsWithoutReceivers) {
    TimeManager* time = StartTicking();
    // The tick in the first frame counts too, so five seconds hold the ticks at 0, 1, 2, 3 and 4
    // seconds.
    RunSeconds(5);
    EXPECT_EQ(time->currentTime(), start + 5);
}

TEST_F(TimeManagerTest, DisablingStopsTheTickForGood) {
    Receiver* receiver = AddReceiver();
    TimeManager* time = StartTicking();
    engine.RunFrame();
    time->gameObject()->SetActive(false);
    RunSeconds(3);
    // Activating the object again does not resume the ticks, so three more seconds add nothing.
    time->gameObject()->SetActive(true);
    RunSeconds(3);
    EXPECT_THAT(receiver->times, ElementsAre(start + 1));
}

TEST_F(TimeManagerTest, SaveStoreCountsUnlimitedBoostersDownOnTheTick) {
    WriteBuiltInGameData({{"initAmount", {{"100", 1}}}});
    SaveManager* save = StartStore({}, [] { return LevelData{}; });
    // The grant of 5 seconds loses one per tick: 2 are left after three ticks, in memory and in
    // the file, and none after five.
    save->AddTimeToUnlimitedBooster(100, 5);
    StartTicking();
    RunSeconds(3);
    EXPECT_EQ(save->userData().BoosterAmounts.at(100).unlimitedDuration, 2);
    EXPECT_EQ(SavedUserData().BoosterAmounts.at(100).unlimitedDuration, 2);
    RunSeconds(2);
    EXPECT_FALSE(save->HasUnlimitedBooster(100));
    // Two announcements over the grant and five ticks mean that the countdown itself is silent.
    EXPECT_THAT(recorder.heard, ElementsAre("booster", "booster"));
}

TEST_F(TimeManagerTest, WorldTimeAnswerGivesDayMonthYearAndTime) {
    UniversalCounter* counter = GameObject::Create("Counter")->AddComponent<UniversalCounter>();
    // A date without a time is refused and leaves currentDateTime empty.
    EXPECT_FALSE(counter->ParseDataTime(R"({"datetime": "2026-12-23"})"));
    EXPECT_FALSE(counter->currentDateTime.has_value());

    ASSERT_TRUE(
        counter->ParseDataTime(R"({"abbreviation": "UTC", "datetime": "2026-07-04T10:11:12.5+00:00"})"));
    ASSERT_TRUE(counter->currentDateTime.has_value());
    // The date comes out as day, month, year, the reverse of the text, and the half second is
    // dropped from the time.
    EXPECT_THAT(counter->currentDateTime->first, ElementsAre(4, 7, 2026));
    EXPECT_THAT(counter->currentDateTime->second, ElementsAre(10, 11, 12));
}

}  // namespace
}  // namespace gf::test
