// SPDX-License-Identifier: MIT
#include "AdsFixture.h"
#include "engine/resources/Resources.h"
#include "game/meta/ads/HouseAdNetwork.h"
#include "game/meta/ads/HouseAdSettings.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// A resources folder of its own, for "ad" files the game does not ship.
class AdConfigTest : public AdsFixture {
protected:
    // The process id in the folder name keeps test processes that run side by side out of each
    // other's files. The assets root is not moved yet, so a test that never calls UseAdResource
    // still reads the shipped placements.
    AdConfigTest() : assets(fs::temp_directory_path() / ("gf-ad-config-" + std::to_string(::getpid()))) {
        fs::create_directories(assets / "resources");
    }
    ~AdConfigTest() override {
        // The assets root is shared by the whole process, so it is put back before the folder
        // goes; a later test would otherwise look in a deleted place.
        Resources::SetAssetsRoot("");
        fs::remove_all(assets);
    }
    void UseAdResource(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the root is switched. Opening it truncates the file, which lets each case
        // replace the one before.
        std::ofstream(assets / "resources" / "ad.json") << text;
        Resources::SetAssetsRoot(assets.string());
    }

    fs::path assets;
};

TEST_F(AdConfigTest, TheShippedPlacementsNameAnInterstitialAndARewardedUnit) {
    const AdConfig config = AdConfig::LoadResource();
    const AdPlacement* interstitial = config.FindPlacement("common_int");
    const AdPlacement* rewarded = config.FindPlacement("common_reward");
    ASSERT_TRUE(interstitial && rewarded);
    EXPECT_TRUE(interstitial->CanLoad() && rewarded->CanLoad());
    EXPECT_TRUE(interstitial->FirstUnit()->IsInterstitial());
    EXPECT_FALSE(rewarded->FirstUnit()->IsInterstitial());
    // The lookup also works backwards, from a unit id to the name of the placement that holds it.
    EXPECT_EQ(config.getPlacement(rewarded->FirstUnit()->ad_id), "common_reward");
}

TEST_F(AdConfigTest, ABadResourceIsRefusedWithFileAndFieldAndTheGameGoesOnWithoutAdverts) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The cases work inwards, from text that does not parse to a missing field of a unit. Each
    // error is only a part of the logged message, and for broken JSON just the file name is
    // expected.
    const Case cases[] = {
        {"{\"placements\": [", "ad.json"},
        {"{}", "ad.json: placements: expected"},
        {R"({"placements": "none"})", "ad.json: placements: expected"},
        {R"({"placements": [{"enable": true}]})", "ad.json: placements[0].name: expected"},
        {R"({"placements": [{"name": ""}]})", "ad.json: placements[0].name: expected a non-empty"},
        {R"({"placements": [{"name": "common_int", "units": [{"ad_id": 5, "type": "int"}]}]})",
         "ad.json: placements[0].units[0].ad_id: expected"},
        {R"({"placements": [{"name": "common_int", "units": [{"ad_id": "a"}]}]})",
         "ad.json: placements[0].units[0].type: expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UseAdResource(c.text);
        LogCapture log;
        ads = std::make_unique<AdManager>();
        auto sdk = std::make_unique<HouseAdNetwork>();
        // The manager takes ownership below, so this plain pointer is good only while that manager
        // lives.
        HouseAdNetwork* network = sdk.get();
        ads->SetSdk(std::move(sdk));
        ads->Init();
        // Long enough for start-up to end and the first loads to be asked for, which is where the
        // missing common_int is logged.
        RunSeconds(5.0);

        EXPECT_TRUE(ads->adConfig().placements.empty());
        EXPECT_TRUE(log.Mentions(c.error));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "placement common_int not exists!"));
        EXPECT_FALSE(ads->IsAdLoaded("common_reward"));
        ads->ShowIntAd("common_int");
        // The callback fails the test if a reward is ever granted without an advert.
        ads->ShowRewardedAd("common_reward", "add_moves", [](const std::string&) { FAIL(); });
        EXPECT_EQ(network->card(), nullptr);
    }
}

TEST_F(AdConfigTest, HouseAdSettingsComeFromTheDataFolder) {
    StartStore();
    struct Case {
        const char* file;  // none: no settings file
        double fillRate;
        int loadFailures;
        const char* error;
    };
    // A missing file and a file without houseAds both give the defaults, 1.0 and 0, without an
    // error. A refused value is logged and leaves the default: a fillRate of 2 ends as 1.0.
    const Case cases[] = {
        {nullptr, 1.0, 0, nullptr},
        {R"({"apiHost": ""})", 1.0, 0, nullptr},
        {R"({"houseAds": {"fillRate": 0.25, "loadFailures": 3}})", 0.25, 3, nullptr},
        {R"({"houseAds": {"fillRate": 2}})", 1.0, 0, "settings.json: houseAds.fillRate: expected a share"},
        {R"({"houseAds": {"countdownSeconds": "5"}})", 1.0, 0, "settings.json: houseAds.countdownSeconds"},
        {R"({"houseAds": []})", 1.0, 0, "settings.json: houseAds: expected an object"},
        {"not json", 1.0, 0, "settings.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Clears what the previous case wrote; removing a file that is not there is no error.
        fs::remove(fs::path(dataDir) / "settings.json");
        if (c.file) std::ofstream(fs::path(dataDir) / "settings.json") << c.file;
        LogCapture log;
        const HouseAdSettings settings = HouseAdSettings::Load();
        // Exact comparison works here because 1.0 and 0.25 have exact binary forms.
        EXPECT_EQ(settings.fillRate, c.fillRate);
        EXPECT_EQ(settings.loadFailures, c.loadFailures);
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_TRUE(log.Mentions(c.error));
        }
    }
}

}  // namespace
}  // namespace gf::test
