// SPDX-License-Identifier: MIT
#include "AdsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/ads/HouseAdCard.h"
#include "game/meta/ads/HouseAdNetwork.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The manager on the house network, a portrait screen for the card, and a finger for its buttons.
class HouseAdNetworkTest : public AdsFixture {
protected:
    HouseAdNetworkTest() { Screen::SetSize({1080, 1920}); }
    ~HouseAdNetworkTest() override { Screen::SetSize({0, 0}); }

    static HouseAdSettings Quick() {
        HouseAdSettings settings;
        settings.startupDelayMs = 100;
        settings.loadDelayMs = 500;
        settings.countdownSeconds = 3;
        return settings;
    }

    // A new manager and network; runs until the first loads have answered.
    void Start(const HouseAdSettings& settings) {
        ads = std::make_unique<AdManager>();
        auto sdk = std::make_unique<HouseAdNetwork>(settings);
        network = sdk.get();
        ads->SetSdk(std::move(sdk));
        ads->Init();
        RunSeconds(1.0);
    }

    // Presses and releases the middle of a node of the card, as a finger would.
    void Tap(const char* name) {
        engine.RunFrame();
        GameObject* node = engine.Find(name);
        ASSERT_NE(node, nullptr) << name;
        const RectF r = node->GetComponent<RectTransform>()->screenRect();
        const Vector2 centre{r.x + r.w / 2.f, r.y + r.h / 2.f};
        EventSystem::current()->Process({PointerPhase::Down, centre});
        EventSystem::current()->Process({PointerPhase::Up, centre});
    }
    bool CloseShown() const {
        return network->card() && network->card()->closeButton()->activeInHierarchy();
    }

    HouseAdNetwork* network = nullptr;
};

TEST_F(HouseAdNetworkTest, AnInterstitialShowsItsCardUntilClosedAndIsReportedInOrder) {
    Start(Quick());
    ASSERT_TRUE(ads->IsAdLoaded("common_int"));
    AnalyticsHelper::ClearRecordedEvents();

    ads->ShowIntAd("common_int");
    ASSERT_NE(network->card(), nullptr);
    EXPECT_FALSE(ads->IsAdLoaded("common_int"));
    Tap("AdPoster");
    RunSeconds(2.9);
    EXPECT_FALSE(CloseShown());
    RunSeconds(0.2);
    ASSERT_TRUE(CloseShown());
    Tap("AdClose");
    EXPECT_EQ(ads->LashShowAdTime(), Time::UnixMilliseconds());
    engine.RunFrame();
    EXPECT_EQ(network->card(), nullptr);
    EXPECT_EQ(engine.Find("HouseAdCanvas"), nullptr);
    RunSeconds(1.0);

    EXPECT_TRUE(ads->IsAdLoaded("common_int"));
    EXPECT_THAT(EventNames(), ElementsAre("ad_impression 0.001500", "ad_clicked common_int",
                                          "ad_closed common_int", "ad_loaded common_int"));
    const auto& params = AnalyticsHelper::RecordedEvents().front().params;
    ASSERT_EQ(params.size(), 6u);
    EXPECT_EQ(params[2], (AnalyticsHelper::Param{"ad_format", std::string("INTER")}));
    EXPECT_EQ(params[3], (AnalyticsHelper::Param{"ad_source", std::string("Gleamfall House")}));
}

TEST_F(HouseAdNetworkTest, ARewardedAdvertRewardsOnceAndOnlyWhenWatchedToTheEnd) {
    struct Case {
        double closeAfter;  // seconds after the card came up; the countdown is 3 s
        int rewards;
    };
    const Case cases[] = {{0.1, 0}, {2.9, 0}, {3.1, 1}, {10.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeAfter);
        Start(Quick());
        AnalyticsHelper::ClearRecordedEvents();
        std::vector<std::string> rewarded;
        ads->ShowRewardedAd("common_reward", "add_moves",
                            [&rewarded](const std::string& placement) { rewarded.push_back(placement); });
        ASSERT_NE(network->card(), nullptr);
        // A rewarded advert may be left at any time, for nothing.
        EXPECT_TRUE(CloseShown());
        RunSeconds(c.closeAfter);
        Tap("AdClose");
        RunSeconds(0.1);

        EXPECT_EQ(network->card(), nullptr);
        EXPECT_EQ(rewarded, std::vector<std::string>(c.rewards, "common_reward"));
        std::vector<std::string> expected = {"ad_impression 0.001500"};
        if (c.rewards) expected.push_back("ad_rewarded common_reward");
        expected.push_back("ad_closed common_reward");
        EXPECT_THAT(EventNames(), ElementsAreArray(expected));
        // The next advert is on its way; only a new registration hears its reward.
        RunSeconds(1.0);
        EXPECT_TRUE(ads->IsAdLoaded("common_reward"));
        ads.reset();
        engine.RunFrame();
    }
}

TEST_F(HouseAdNetworkTest, FailedLoadsAreRetriedUntilAnAdvertIsReady) {
    HouseAdSettings settings = Quick();
    // Interstitial, rewarded, then the interstitial's first retry fail.
    settings.loadFailures = 3;
    Start(settings);
    EXPECT_FALSE(ads->IsAdLoaded("common_int"));
    EXPECT_EQ(ads->retryAttempt(), 1);
    EXPECT_EQ(ads->retryRewardedAttempt(), 1);
    // Both retried 2 s after failing, half a second to load.
    RunSeconds(2.5);
    EXPECT_FALSE(ads->IsAdLoaded("common_int"));
    EXPECT_TRUE(ads->IsAdLoaded("common_reward"));
    EXPECT_EQ(ads->retryAttempt(), 2);
    EXPECT_EQ(ads->retryRewardedAttempt(), 0);
    RunSeconds(3.9);
    EXPECT_FALSE(ads->IsAdLoaded("common_int"));
    RunSeconds(0.6);
    EXPECT_TRUE(ads->IsAdLoaded("common_int"));
    EXPECT_EQ(ads->retryAttempt(), 0);
    EXPECT_THAT(EventNames(),
                ElementsAre("ad_load_request common_int", "ad_load_request common_reward", "ad_load_failed common_int",
                            "ad_load_failed common_reward", "ad_load_failed common_int", "ad_loaded common_reward",
                            "ad_loaded common_int"));
}

// The first two loads are the interstitial's and the rewarded advert's.
TEST_F(HouseAdNetworkTest, TheFillRateDecidesWhichLoadsGetAnAdvert) {
    struct Case {
        double fillRate;
        bool interstitial, rewarded;
    };
    const Case cases[] = {{1.0, true, true}, {0.5, false, true}, {0.25, false, false}, {0.0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fillRate);
        HouseAdSettings settings = Quick();
        settings.fillRate = c.fillRate;
        Start(settings);
        EXPECT_EQ(ads->IsAdLoaded("common_int"), c.interstitial);
        EXPECT_EQ(ads->IsAdLoaded("common_reward"), c.rewarded);
    }
    // Nothing ever fills at 0; the loads go on being retried.
    RunSeconds(30.0);
    EXPECT_FALSE(ads->IsAdLoaded("common_int"));
    EXPECT_EQ(ads->retryAttempt(), 4);
}

TEST_F(HouseAdNetworkTest, AFailedDisplayShowsNothingAndLoadsAnotherAdvert) {
    HouseAdSettings settings = Quick();
    settings.displayFailures = 1;
    Start(settings);
    ads->ShowIntAd("common_int");
    EXPECT_EQ(network->card(), nullptr);
    EXPECT_FALSE(ads->IsAdLoaded("common_int"));
    RunSeconds(1.0);
    ASSERT_TRUE(ads->IsAdLoaded("common_int"));
    ads->ShowIntAd("common_int");
    EXPECT_NE(network->card(), nullptr);
}

TEST_F(HouseAdNetworkTest, AFailedStartLoadsNothing) {
    HouseAdSettings settings = Quick();
    settings.startupFails = true;
    LogCapture log;
    Start(settings);
    RunSeconds(25.0);
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ad sdk failed to initialize."));
    EXPECT_THAT(EventNames(), ElementsAre());
}

}  // namespace
}  // namespace gf::test
