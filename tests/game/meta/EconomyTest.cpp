// SPDX-License-Identifier: MIT
#include "MetaFixture.h"
#include "game/meta/SaveManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Event = AnalyticsHelper::Event;

// A player with 2000 coins, 5 of 5 hearts, boosters 100 (2) and 103 (1), power-ups 105 (3) and 106 (1).
class EconomyTest : public MetaFixture {
protected:
    // The game data has to be on disk before the store starts, because the starting inventory is
    // read from it. The recorded analytics and the saved file are cleared last, so that whatever a
    // test finds there was caused by the test itself.
    EconomyTest() {
        WriteBuiltInGameData({{"initAmount", {{"100", 2}, {"103", 1}, {"105", 3}, {"106", 1}}}});
        save = StartStore({}, [] { return LevelData{}; });
        AnalyticsHelper::ClearRecordedEvents();
        ForgetSavedFile();
    }

    // Nothing happened: no event, no analytics, no save.
    void ExpectUntouched() {
        EXPECT_THAT(recorder.heard, IsEmpty());
        EXPECT_THAT(AnalyticsHelper::RecordedEvents(), IsEmpty());
        // This looks only at whether the file exists, so it means something only after
        // ForgetSavedFile. A test that has already caused a save must call that again first.
        EXPECT_FALSE(Saved());
    }

    SaveManager* save;
};

TEST_F(EconomyTest, CoinChangesAreAnnouncedWithTheNewAmountAndTheChange) {
    struct CoinCase {
        int amount;
        int expected;
        std::string label;
    };
    // The cases run on one store and build on each other: 2000 + 100 = 2100, then 2100 - 100 =
    // 2000, then 2000 - 2500 = -500. The balance is not held at zero, and the label is the new
    // amount followed by the change.
    const CoinCase cases[] = {
        {100, 2100, "2100_100"}, {-100, 2000, "2000_-100"}, {-2500, -500, "-500_-2500"}};
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.amount);
        AnalyticsHelper::ClearRecordedEvents();
        recorder.heard.clear();
        save->AdjustCoinAmount(c.amount);
        EXPECT_EQ(save->GetCoinAmount(), c.expected);
        EXPECT_THAT(AnalyticsHelper::RecordedEvents(), ElementsAre(Event{"coin_changed", c.label}));
        EXPECT_THAT(recorder.heard, ElementsAre("coin"));
        EXPECT_EQ(SavedUserData().coinAmount, c.expected);
    }
}

TEST_F(EconomyTest, ZeroCoinsDoNothingAtAll) {
    save->AdjustCoinAmount(0);
    // No reward is pending here, so the claim adds zero coins and must stay as silent as the zero
    // change above.
    save->ClaimCoinReward();
    ExpectUntouched();
}

TEST_F(EconomyTest, PendingRewardIsPaidOnceOnClaim) {
    save->AdjustCoinReward(30);
    save->AdjustCoinReward(12);
    EXPECT_EQ(save->GetCoinReward(), 42);
    // Collecting a pending reward is neither announced nor saved; that happens only when the claim
    // turns it into coins.
    ExpectUntouched();
    save->ClaimCoinReward();
    EXPECT_EQ(save->GetCoinAmount(), 2042);
    EXPECT_EQ(save->GetCoinReward(), 0);
    EXPECT_THAT(AnalyticsHelper::RecordedEvents(), ElementsAre(Event{"coin_changed", "2042_42"}));
    // The first claim emptied the pending reward, so a second one must not pay the 42 coins again.
    save->ClaimCoinReward();
    EXPECT_EQ(save->GetCoinAmount(), 2042);

    save->AdjustCoinReward(5);
    save->ResetCoinReward();
    EXPECT_EQ(save->GetCoinReward(), 0);
}

TEST_F(EconomyTest, HeartsNeverGoBelowZeroAndRestartTheRefillCountdown) {
    struct HeartCase {
        int start;
        int change;
        int expected;
    };
    // No upper clamp on a direct change.
    const HeartCase cases[] = {{1, -3, 0}, {0, -1, 0}, {2, 1, 3}, {5, 10, 15}};
    for (const HeartCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.change);
        save->userData().heartAmount = c.start;
        // The stamp is set to a value far in the past, so finding the current time afterwards
        // proves that the change rewrote it.
        save->userData().firstHeartNotBeingFullUnixTime = 12;
        recorder.heard.clear();
        save->AdjustHeartAmount(c.change);
        EXPECT_EQ(save->GetHeartAmount(), c.expected);
        EXPECT_EQ(save->GetFirstHeartNotBeingFullUnixTime(), Now());
        EXPECT_THAT(recorder.heard, ElementsAre("heart"));
        EXPECT_EQ(SavedUserData().heartAmount, c.expected);
    }
}

// The first attempt has room for a heart but is one coin short, and the second has the coins but
// already 5 hearts. One check after both shows that neither left a trace. The third meets both
// conditions and pays 500 - 100 = 400.
TEST_F(EconomyTest, HeartPurchaseNeedsCoinsAndRoom) {
    save->userData().coinAmount = 99;
    save->userData().heartAmount = 4;
    save->ExchangeCoinToHeart(1, 100);
    save->userData().coinAmount = 500;
    save->userData().heartAmount = 5;
    save->ExchangeCoinToHeart(1, 100);
    ExpectUntouched();
    EXPECT_EQ(save->GetCoinAmount(), 500);
    EXPECT_EQ(save->GetHeartAmount(), 5);

    save->userData().heartAmount = 4;
    save->ExchangeCoinToHeart(1, 100);
    EXPECT_EQ(save->GetCoinAmount(), 400);
    EXPECT_EQ(save->GetHeartAmount(), 5);
    // The coins are announced before the heart, and unlike a booster purchase this one also
    // records the coin change in the analytics.
    EXPECT_THAT(recorder.heard, ElementsAre("coin", "heart"));
    EXPECT_THAT(AnalyticsHelper::RecordedEvents(), ElementsAre(Event{"coin_changed", "400_-100"}));
    EXPECT_EQ(SavedUserData().heartAmount, 5);
}

TEST_F(EconomyTest, BuyingABoosterOrPowerUpSendsNoCoinAnalytics) {
    // The last argument is the price of the whole purchase, not of one piece: three power-ups cost
    // 300 in total, so 2000 becomes 1700 while the stock goes from 3 to 6. The stock is announced
    // before the coins.
    save->ExchangeCoinToBoosterOrPowerup(105, 3, 300);
    EXPECT_EQ(save->GetPowerUpAmount(105), 6);
    EXPECT_EQ(save->GetCoinAmount(), 1700);
    EXPECT_THAT(recorder.heard, ElementsAre("powerup", "coin"));
    EXPECT_THAT(AnalyticsHelper::RecordedEvents(), IsEmpty());
    EXPECT_EQ(SavedUserData().PowerUpAmounts.at(105), 6);

    recorder.heard.clear();
    save->ExchangeCoinToBoosterOrPowerup(100, 1, 700);
    EXPECT_EQ(save->GetBoosterAmount(100), 3);
    EXPECT_EQ(save->GetCoinAmount(), 1000);
    EXPECT_THAT(recorder.heard, ElementsAre("booster", "coin"));
}

TEST_F(EconomyTest, RefusedPurchasesChangeNothing) {
    save->AddTimeToUnlimitedBooster(103, 60);
    // The unlimited grant above announces and saves by itself, so its traces are removed before
    // the refusals are tried.
    recorder.heard.clear();
    ForgetSavedFile();
    // A copy of the whole user data lets the comparison catch a change in any field it compares,
    // not just in coins or stock.
    const UserData before = save->userData();

    save->ExchangeCoinToBoosterOrPowerup(100, 1, 2001);  // not enough coins
    save->ExchangeCoinToBoosterOrPowerup(105, 1, 2001);
    save->ExchangeCoinToBoosterOrPowerup(103, 1, 10);  // unlimited
    save->ExchangeCoinToBoosterOrPowerup(999, 1, 10);  // unknown id
    EXPECT_EQ(save->userData(), before);
    ExpectUntouched();
}

TEST_F(EconomyTest, InventoriesChangeOnlyKnownIds) {
    save->AdjustBoosterAmount(999, 1);
    save->AdjustPowerUpAmount(999, 1);
    ExpectUntouched();
    // Asking about an unknown id gives a neutral answer (0, false or empty text) and does not
    // fail, so callers need not check the id first.
    EXPECT_EQ(save->GetBoosterAmount(999), 0);
    EXPECT_EQ(save->GetPowerUpAmount(999), 0);
    EXPECT_FALSE(save->HasUnlimitedBooster(999));
    EXPECT_EQ(save->GetUnlimitedBoosterTime(999), "");

    // Booster 100 starts at 2, so taking 5 leaves -3. Stock, like coins, may go below zero when it
    // is changed directly.
    save->AdjustBoosterAmount(100, -5);
    save->AdjustPowerUpAmount(106, -1);
    EXPECT_EQ(save->GetBoosterAmount(100), -3) << "no clamp";
    EXPECT_EQ(save->GetPowerUpAmount(106), 0);
    EXPECT_THAT(recorder.heard, ElementsAre("booster", "powerup"));
    EXPECT_EQ(SavedUserData().BoosterAmounts.at(100).boosterAmount, -3);
}

TEST_F(EconomyTest, StarsAndAdvertCount) {
    save->AdjustStarAmount(3);
    EXPECT_EQ(save->GetStarAmount(), 3);
    EXPECT_THAT(recorder.heard, ElementsAre("star"));
    save->IncreaseShowAdTimes();
    // Both values are read back from the file, which shows that the advert count is saved even
    // though it has no event of its own among those checked here.
    const UserData saved = SavedUserData();
    EXPECT_EQ(saved.starAmount, 3);
    EXPECT_EQ(saved.showAdTimes, 1);
}

TEST_F(EconomyTest, UnlimitedGrantsAddUpAndAreNotSpent) {
    save->AddTimeToUnlimitedBooster(100, 1800);
    EXPECT_TRUE(save->HasUnlimitedBooster(100));
    EXPECT_EQ(save->userData().BoosterAmounts.at(100), (BoosterData{2, true, Now(), 1800}));
    EXPECT_THAT(recorder.heard, ElementsAre("booster"));

    save->AdjustBoosterAmount(100, -1);
    EXPECT_EQ(save->GetBoosterAmount(100), 2) << "an unlimited booster is used freely";

    // Each tick takes one second off the grant, so 600 ticks leave 1200 of the 1800. The next
    // grant adds to what is left: 1200 + 1800 = 3000 seconds, shown as 50 minutes.
    for (int tick = 1; tick <= 600; ++tick) save->OnTimeUpdate(Now() + tick);
    save->AddTimeToUnlimitedBooster(100, 1800);
    EXPECT_EQ(save->userData().BoosterAmounts.at(100).unlimitedDuration, 3000);
    EXPECT_EQ(save->GetUnlimitedBoosterTime(100), "00:50:00");

    recorder.heard.clear();
    ForgetSavedFile();
    save->AddTimeToUnlimitedBooster(999, 60);
    EXPECT_TRUE(Saved()) << "an unknown id still saves";
    EXPECT_THAT(recorder.heard, IsEmpty());

    // 90000 seconds are 25 hours; the text leaves out the full day and shows the remaining hour.
    save->AddTimeToUnlimitedBooster(103, 90000);
    EXPECT_EQ(save->GetUnlimitedBoosterTime(103), "01:00:00");
}

TEST_F(EconomyTest, UnlimitedBoosterCountsDownOncePerTickAndEnds) {
    save->AddTimeToUnlimitedBooster(100, 3);
    recorder.heard.clear();
    const int64_t far = Now() + 100000;  // the tick clock does not matter to the countdown
    // The same time is passed on every call and the countdown still goes 3, 2, 1, 0, so it counts
    // calls, not elapsed time. Calling the update more than once a second would use the grant up
    // faster.
    save->OnTimeUpdate(far);
    save->OnTimeUpdate(far);
    EXPECT_EQ(save->userData().BoosterAmounts.at(100).unlimitedDuration, 1);
    EXPECT_THAT(recorder.heard, IsEmpty());
    save->OnTimeUpdate(far);
    // The end of the grant clears the flag, its start and its duration together but keeps the 2
    // boosters the player owned. Only this last tick sends the event.
    EXPECT_EQ(save->userData().BoosterAmounts.at(100), (BoosterData{2, false, 0, 0}));
    EXPECT_THAT(recorder.heard, ElementsAre("booster"));
    EXPECT_EQ(SavedUserData().BoosterAmounts.at(100), (BoosterData{2, false, 0, 0}));
}

TEST_F(EconomyTest, FullHeartsStillMoveTheRefillStampEveryPeriod) {
    const int64_t start = Now();
    save->userData().firstHeartNotBeingFullUnixTime = start;
    save->OnTimeUpdate(start + 599);
    EXPECT_FALSE(Saved()) << "nothing changed, nothing written";
    // A refill period is 600 seconds. With hearts full the count stays at 5, yet the stamp still
    // moves on and is saved, so a heart lost later does not find a long-expired countdown.
    save->OnTimeUpdate(start + 600);
    EXPECT_EQ(save->GetHeartAmount(), 5);
    EXPECT_EQ(save->GetFirstHeartNotBeingFullUnixTime(), start + 600);
    EXPECT_EQ(SavedUserData().firstHeartNotBeingFullUnixTime, start + 600);
    EXPECT_THAT(recorder.heard, IsEmpty()) << "the refill broadcasts nothing";
}

TEST_F(EconomyTest, TimeAwayGivesOneHeartThenOnePerPeriod) {
    const int64_t start = Now();
    save->userData().heartAmount = 2;
    // Three hours are 18 periods, but the first tick gives only one heart and moves the stamp to
    // the time of that tick. The next heart is therefore due at start + 601, not earlier.
    save->userData().firstHeartNotBeingFullUnixTime = start - 3 * 3600;
    save->OnTimeUpdate(start + 1);
    EXPECT_EQ(save->GetHeartAmount(), 3);
    for (int64_t t = start + 2; t < start + 601; ++t) save->OnTimeUpdate(t);
    EXPECT_EQ(save->GetHeartAmount(), 3);
    save->OnTimeUpdate(start + 601);
    EXPECT_EQ(save->GetHeartAmount(), 4);
    EXPECT_EQ(SavedUserData().heartAmount, 4);
}

TEST_F(EconomyTest, RefillCountdownText) {
    save->userData().heartAmount = 4;
    // The text is what is left of the 600 seconds: 300 gone leaves 05:00, and 5 gone leaves 09:55.
    // Once more than a period has passed, it shows a full period until the tick moves the stamp.
    save->userData().firstHeartNotBeingFullUnixTime = Now() - 300;
    EXPECT_EQ(save->GetHeartRefillRemainingTime(), "05:00");
    save->userData().firstHeartNotBeingFullUnixTime = Now() - 5;
    EXPECT_EQ(save->GetHeartRefillRemainingTime(), "09:55");
    save->userData().firstHeartNotBeingFullUnixTime = Now() - 700;  // run out, tick not yet there
    EXPECT_EQ(save->GetHeartRefillRemainingTime(), "10:00");

    save->userData().unlimitedHeartDuration = 90000;
    EXPECT_EQ(save->GetUnlimitedHeartTime(), "01:00:00");
}

TEST_F(EconomyTest, MainEventEndsWhenItsTimeIsUp) {
    WriteText(assetsDir + "/resources/Events/MainEvent.json", R"({"file_version": 1, "eventDuration": 100})");
    // The store has to be started again after the event file is written to pick it up. The restart
    // destroys the old store, so `save` must take the new pointer.
    save = RestartStore({}, [] { return LevelData{}; });
    ASSERT_TRUE(save->HasMainEvent());
    const int64_t joined = Now();
    save->OnTimeUpdate(joined + 99);
    // The tick passes joined + 99, yet the start is recorded as `joined`: it comes from the real
    // clock, not from the time given to the tick.
    EXPECT_EQ(save->userData().GetEventProgressData().eventStartUnixTime, joined) << "created on first use";
    EXPECT_TRUE(save->HasMainEvent());
    // The event is still open after 99 of its 100 seconds and closes when exactly 100 have passed.
    save->OnTimeUpdate(joined + 100);
    EXPECT_FALSE(save->HasMainEvent());
}

}  // namespace
}  // namespace gf::test
