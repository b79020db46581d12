// SPDX-License-Identifier: MIT
#include "AdsFixture.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace gf::test {
namespace {

using ::testing::ElementsAre;
using Param = AnalyticsHelper::Param;

// Drives the ad manager through an SDK whose answers the test gives by hand, and checks what the
// manager asks for, logs and reports. Most tests start it with StartScripted, which returns once
// the first loads are out, then call the listener as the SDK would and read the recorded requests
// and analytics events. Time moves only when a test runs the engine, so pauses can be checked to a
// tenth of a second. The analytics record is shared, so tests clear it after start-up when they
// compare whole event lists.
class AdManagerTest : public AdsFixture {};

TEST_F(AdManagerTest, StartUpWaitsForTheSdkThenLoadsOneAdvertOfEachKind) {
    struct Case {
        const char* name;
        std::optional<bool> answer;  // what the SDK reports after one second; none: it never answers
        std::vector<std::string> loads;
        std::vector<std::string> errors;
    };
    // Only a successful start leads to loads, the interstitial before the rewarded advert. A
    // reported failure logs its own error at once and the timeout later, so that case expects two
    // errors and silence expects one.
    const Case cases[] = {
        {"started", true, {kIntUnit, kRewardUnit}, {}},
        // The waits go on: only a started SDK ends them early.
        {"failed to start", false, {}, {"ad sdk failed to initialize.", "ad manager initialized timeout."}},
        {"never answers", std::nullopt, {}, {"ad manager initialized timeout."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        ads = std::make_unique<AdManager>();
        auto sdk = std::make_unique<ScriptedAdSdk>();
        ScriptedAdSdk& scripted = *sdk;
        ads->SetSdk(std::move(sdk));
        ads->Init();
        EXPECT_TRUE(scripted.started);
        EXPECT_EQ(scripted.verbose, MyApp::DebugMode);
        RunSeconds(1.0);
        // This tests whether there is an answer, not what it is: false is still reported to the
        // manager, and only the empty case stays silent.
        if (c.answer) scripted.onInitialized(*c.answer);
        // The last of the hundred waits of 200 ms ends 20 s after start-up.
        RunSeconds(18.8);
        EXPECT_FALSE(log.Mentions("timeout"));
        // The clock goes from 19.8 s to 20.2 s here, across the end of the last wait.
        RunSeconds(0.4);
        EXPECT_EQ(scripted.Loads(), c.loads);
        EXPECT_EQ(ads->IsInitialized(), c.answer.value_or(false));
        // The manager registers itself as listener only after a successful start.
        EXPECT_EQ(scripted.listener != nullptr, c.answer.value_or(false));
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors.size());
        for (const std::string& error : c.errors) EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
    }
}

// The pause is two to the power of the failure count, in seconds, and stops growing at 64: the
// sixth failure waits 64 s, and so does the seventh, though the count still rises to 7. A load
// sets the count to zero, so the next failure waits 2 s again.
TEST_F(AdManagerTest, FailedLoadsRetryAfterAGrowingPauseAndASuccessStartsItOver) {
    ScriptedAdSdk& sdk = StartScripted();
    struct Step {
        bool fails;  // else the advert loads
        int retryAfterSeconds;
    };
    // Seven failures in a row, a load, a failure again.
    const Step steps[] = {{true, 2},  {true, 4},  {true, 8},  {true, 16}, {true, 32},
                          {true, 64}, {true, 64}, {false, 0}, {true, 2}};
    int failures = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(failures);
        if (!step.fails) {
            sdk.listener->OnAdLoaded(AdKind::Interstitial, kIntUnit, {"INTER", 0.0, "n", kIntUnit});
            EXPECT_EQ(ads->retryAttempt(), 0);
            failures = 0;
            continue;
        }
        // Taken before the failure is reported, so a retry sent at once would show up as one load
        // too many.
        const size_t loads = sdk.Loads().size();
        sdk.listener->OnAdLoadFailed(AdKind::Interstitial, kIntUnit, "no fill");
        EXPECT_EQ(ads->retryAttempt(), ++failures);
        // The two runs bracket the pause. After the first failure nothing may be asked for by 1.9
        // s, and exactly one load must be out by 2.1 s.
        RunSeconds(step.retryAfterSeconds - 0.1);
        EXPECT_EQ(sdk.Loads().size(), loads);
        RunSeconds(0.2);
        ASSERT_EQ(sdk.Loads().size(), loads + 1);
        EXPECT_EQ(sdk.Loads().back(), kIntUnit);
    }
    // The rewarded adverts keep a count of their own.
    EXPECT_EQ(ads->retryRewardedAttempt(), 0);
    sdk.listener->OnAdLoadFailed(AdKind::Rewarded, kRewardUnit, "no fill");
    EXPECT_EQ(ads->retryRewardedAttempt(), 1);
    // Still 1 from the last step above: the rewarded failure did not touch it.
    EXPECT_EQ(ads->retryAttempt(), 1);
}

TEST_F(AdManagerTest, RevenueIsLabelledWithSixDecimals) {
    struct Case {
        double revenue;
        const char* label;
    };
    // The last digit is rounded, not cut: 0.0000004 falls to zero, while 0.0000005001 lies just
    // over half a millionth and rises to 0.000001.
    const Case cases[] = {{0.0015, "0.001500"},    {0.001234, "0.001234"},     {0.0, "0.000000"},
                          {0.0000004, "0.000000"}, {0.0000005001, "0.000001"}, {12.3456789, "12.345679"}};
    for (const Case& c : cases) EXPECT_EQ(AdManager::RevenueLabel(c.revenue), c.label) << c.revenue;
}

TEST_F(AdManagerTest, EachImpressionIsReportedAndCountedAndTheFifthIsNamed) {
    SaveManager* save = StartStore();
    engine.RunFrame();
    ScriptedAdSdk& sdk = StartScripted();
    // Start-up has already recorded its load requests; without this they would head the list
    // compared below.
    AnalyticsHelper::ClearRecordedEvents();
    const AdInfo info{"REWARDED", 0.0015, "Net", kRewardUnit};
    for (int i = 1; i <= 6; ++i) sdk.listener->OnAdRevenuePaid(AdKind::Rewarded, kRewardUnit, info);

    EXPECT_EQ(save->userData().showAdTimes, 6);
    const AnalyticsHelper::Event impression{"ad_impression",
                                            "0.001500",
                                            false,
                                            {{"value", 0.0015},
                                             {"currency", std::string("USD")},
                                             {"ad_format", std::string("REWARDED")},
                                             {"ad_source", std::string("Net")},
                                             {"ad_unit_name", std::string(kRewardUnit)},
                                             {"ad_platform", std::string("ios")}}};
    // It follows the fifth impression and is not repeated for the sixth, so six payments make
    // seven events.
    const AnalyticsHelper::Event show5{"ad_show5", ""};
    EXPECT_THAT(AnalyticsHelper::RecordedEvents(),
                ElementsAre(impression, impression, impression, impression, impression, show5, impression));
}

TEST_F(AdManagerTest, CallbacksGoOnceToTheLastOneWhoAsked) {
    ScriptedAdSdk& sdk = StartScripted();
    std::vector<std::string> heard;
    // Makes a callback that signs its entries. The name is captured by value because the parameter
    // is gone once hear returns, while the list is shared by reference.
    const auto hear = [&heard](std::string who) {
        return [&heard, who](const std::string& placement) { heard.push_back(who + " " + placement); };
    };
    const AdInfo info{"REWARDED", 0.0, "Net", kRewardUnit};
    ads->LoadRewardedAd("common_reward", hear("first load"));
    ads->LoadRewardedAd("common_reward", hear("second load"));
    sdk.listener->OnAdLoaded(AdKind::Rewarded, kRewardUnit, info);
    // The first report used up the callback, so this one must add nothing to the list.
    sdk.listener->OnAdLoaded(AdKind::Rewarded, kRewardUnit, info);

    // Nothing is ready: the callback waits, and a new one replaces it.
    ads->ShowRewardedAd("common_reward", "add_moves", hear("first reward"));
    ads->ShowRewardedAd("common_reward", "coin_double", hear("second reward"));
    // Neither show call reached the SDK; its latest request is still a load from before.
    EXPECT_TRUE(sdk.requests.back().what == "load");
    // From here the SDK calls the rewarded unit ready, so the next show goes through, and its
    // callback takes the place of the second one still waiting.
    sdk.readyUnit = kRewardUnit;
    ads->ShowRewardedAd("common_reward", "buy_item", hear("third reward"));
    // No time runs between the call and this check, so the noted time equals the clock exactly.
    EXPECT_EQ(sdk.requests.back(), (ScriptedAdSdk::Request{"show buy_item", kRewardUnit, clock->Now()}));
    sdk.listener->OnRewardReceived(kRewardUnit, info);
    sdk.listener->OnRewardReceived(kRewardUnit, info);

    EXPECT_THAT(heard, ElementsAre("second load common_reward", "third reward common_reward"));
}

TEST_F(AdManagerTest, ClosingAnAdvertNotesTheTimeAndLoadsTheNext) {
    ScriptedAdSdk& sdk = StartScripted();
    EXPECT_EQ(ads->LashShowAdTime(), 0);
    AnalyticsHelper::ClearRecordedEvents();
    const AdInfo info{"INTER", 0.0, "Net", kIntUnit};
    const size_t loads = sdk.Loads().size();
    sdk.listener->OnAdClicked(AdKind::Interstitial, kIntUnit, info);
    sdk.listener->OnAdHidden(AdKind::Interstitial, kIntUnit, info);
    // Checked before the display failure below, so the time can only come from the advert being
    // hidden.
    EXPECT_EQ(ads->LashShowAdTime(), Time::UnixMilliseconds());
    sdk.listener->OnAdDisplayFailed(AdKind::Interstitial, kIntUnit, "broken", info);
    // One load follows the hidden advert and one the failed display, both at once and without the
    // growing pause of a failed load. The click asks for none.
    EXPECT_EQ(sdk.Loads().size(), loads + 2);
    EXPECT_THAT(EventNames(), ElementsAre("ad_clicked common_int", "ad_closed common_int"));
}

// Placements are looked up by name; only a known, enabled placement with an enabled first unit loads.
TEST_F(AdManagerTest, OnlyKnownEnabledPlacementsLoad) {
    const std::string assets = (std::filesystem::temp_directory_path() / "gf-ads-config").string();
    std::filesystem::create_directories(assets + "/resources");
    // One placement that may load and three that may not: switched off itself, its first unit
    // switched off, and no unit at all.
    std::ofstream(assets + "/resources/ad.json") << R"({"placements": [
        {"name": "on", "enable": true, "units": [{"enable": true, "ad_id": "u-on", "type": "int"}]},
        {"name": "off", "enable": false, "units": [{"enable": true, "ad_id": "u-off", "type": "int"}]},
        {"name": "unit_off", "enable": true, "units": [{"enable": false, "ad_id": "u-unit", "type": "reward"}]},
        {"name": "empty", "enable": true, "units": []}]})";
    Resources::SetAssetsRoot(assets);
    ScriptedAdSdk& sdk = StartScripted();
    // The placements were read during the start, so the root can be put back and the files deleted
    // before any lookup.
    Resources::SetAssetsRoot("");
    std::filesystem::remove_all(assets);

    struct Case {
        const char* placement;
        std::vector<std::string> loads;
        LogLevel level;
        std::string message;
    };
    // A name that is not in the file is an error, while the three placements that exist but cannot
    // load give the same warning. The empty message of the first case means that its log is not
    // checked.
    const Case cases[] = {
        {"on", {"u-on"}, LogLevel::Info, ""},
        {"nowhere", {}, LogLevel::Error, "placement nowhere not exists!"},
        {"off", {}, LogLevel::Warning, "placement off disabled!"},
        {"unit_off", {}, LogLevel::Warning, "placement unit_off disabled!"},
        {"empty", {}, LogLevel::Warning, "placement empty disabled!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        // Each case starts with empty records, so one load call is judged alone.
        sdk.requests.clear();
        AnalyticsHelper::ClearRecordedEvents();
        LogCapture log;
        ads->LoadInterstitial(c.placement);
        EXPECT_EQ(sdk.Loads(), c.loads);
        // The request is recorded even when the placement is then refused.
        EXPECT_THAT(EventNames(), ElementsAre("ad_load_request " + std::string(c.placement)));
        if (!c.message.empty()) {
            EXPECT_TRUE(log.Contains(c.level, c.message));
        }
    }
    // Lookups between placement and unit ignore the enabled flags; those matter only for loading.
    EXPECT_EQ(ads->getUnitIdFromPlacement("unit_off"), "u-unit");
    EXPECT_EQ(ads->adConfig().getPlacement("u-unit"), "unit_off");
    EXPECT_EQ(ads->adConfig().getPlacement("u-none"), "");
    LogCapture log;
    EXPECT_EQ(ads->getUnitIdFromPlacement("nowhere"), "");
    EXPECT_FALSE(ads->getUnitFromPlacement("nowhere"));
    // Each of the two failed lookups by name logs one error. The unknown unit id was looked up
    // before this capture began and is not part of the count.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace gf::test
