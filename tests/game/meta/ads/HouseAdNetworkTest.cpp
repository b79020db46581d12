// SPDX-License-Identifier: MIT
#include "AdsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/ads/HouseAdCard.h"
#include "game/meta/ads/HouseAdNetwork.h"
#include "game/meta/ads/InterstitialRule.h"
#include "support/LogCapture.h"
#include "support/Pixels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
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
    bool CloseShown() const { return network->card() && network->card()->closeButton()->activeInHierarchy(); }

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
                ElementsAre("ad_load_request common_int", "ad_load_request common_reward",
                            "ad_load_failed common_int", "ad_load_failed common_reward",
                            "ad_load_failed common_int", "ad_loaded common_reward", "ad_loaded common_int"));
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

// The menu's turns on the real manager: a due visit shows the card, the next only counts, and a due
// visit within 30 s of the last advert waits without counting.
TEST_F(HouseAdNetworkTest, TheMenuShowsAnInterstitialOnItsTurn) {
    SaveManager* save = StartStore();
    engine.RunFrame();
    save->developmentBuild = true;
    GameData config = save->GetGameData();
    config.file_version += 1;
    config.ShowAdBetweenLevel = true;
    config.ShowAdInterval = 2;
    config.ShowAdStartLevel = 2;
    save->UpdateGameData(config);
    save->SetLevelIndex(10);
    Start(Quick());
    RunSeconds(20.0);

    struct Visit {
        double after;  // seconds after the previous visit
        bool shown;
        int chance;
    };
    const Visit visits[] = {{0, true, 1}, {5, false, 2}, {1, false, 2}, {30, true, 3}};
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.chance);
        RunSeconds(v.after);
        EXPECT_EQ(InterstitialRule::RunAtMenu(*save, *ads), v.shown);
        EXPECT_EQ(save->userData().showAdChance, v.chance);
        EXPECT_EQ(network->card() != nullptr, v.shown);
        if (!v.shown) continue;
        RunSeconds(3.1);
        Tap("AdClose");
        RunSeconds(0.1);
    }
}

// Drawn in software: the poster and the countdown light the screen; with GLEAMFALL_AD_CARD_PNG=file.png
// the picture is written for the docs.
TEST_F(HouseAdNetworkTest, TheCardIsDrawnOverTheWholeScreen) {
    Screen::SetSize({540, 960});
    Start(Quick());
    ads->ShowIntAd("common_int");
    RunSeconds(1.0);
    SoftwareRenderer renderer({540, 960});
    SceneRenderer scene(renderer);
    scene.Draw(engine);
    std::set<uint32_t> colours;
    for (int y = 0; y < 960; y += 16) {
        for (int x = 0; x < 540; x += 16) {
            const Rgba p = PixelAt(*renderer.surface(), x, y);
            colours.insert(static_cast<uint32_t>(p.r / 32 << 6 | p.g / 32 << 3 | p.b / 32));
        }
    }
    // The dark backdrop alone would give one or two; the gems, the frame and the texts give many.
    EXPECT_GT(colours.size(), 20u);
    if (const char* out = std::getenv("GLEAMFALL_AD_CARD_PNG")) {
        EXPECT_TRUE(renderer.SaveScreenshot(out));
    }
}

}  // namespace
}  // namespace gf::test
