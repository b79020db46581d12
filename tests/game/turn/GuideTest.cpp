// SPDX-License-Identifier: MIT
#include "engine/resources/Paths.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelFiles.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/ui/GuideMask.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// Level 1 with a downloaded configuration that has a guide for it.
class GuideTest : public GameSceneFixture {
protected:
    GuideTest() : dataDir(fs::temp_directory_path() / ("gleamfall-guide-" + std::to_string(::getpid()))) {
        fs::create_directories(dataDir);
        Paths::SetDataDirectory(dataDir.string());
        nlohmann::json config = nlohmann::json::parse(*Resources::LoadText("GameData"));
        config["file_version"] = config["file_version"].get<int>() + 1;
        config["guideSettings"] = {{"1",
                                    {{"xLB", 0},
                                     {"yLB", 0},
                                     {"xRT", 2},
                                     {"yRT", 1},
                                     {"xDragStart", 0},
                                     {"yDragStart", 0},
                                     {"Direction", "Right"},
                                     {"hint", {{"langMap", {{"10", "Swap them!"}}}}}}}};
        std::ofstream(dataDir / "GameData.json") << config.dump();
        save = GameObject::Create("save")->AddComponent<SaveManager>();
        level->guideMask = GameObject::Create("guide")->AddComponent<GuideMask>();
        level->levelNumber = 1;
        record = *LevelFiles::LoadBuiltIn(1, database()).level;
        AnalyticsHelper::ClearRecordedEvents();
    }
    ~GuideTest() override {
        Paths::SetDataDirectory("");
        fs::remove_all(dataDir);
    }

    fs::path dataDir;
    SaveManager* save = nullptr;
    LevelData record;
};

TEST_F(GuideTest, FirstOpeningShowsTheGuideUntilThePlayerActsThenRestoresHints) {
    ASSERT_TRUE(save->IsHintOn());
    Task<void> opening = level->InitializeLevel(&record);
    RunSeconds(2.0);
    ASSERT_TRUE(level->guideMask->isShowing());
    EXPECT_EQ(level->guideMask->hintText(), "Swap them!");
    EXPECT_FALSE(save->IsHintOn()) << "no hint while the guide shows";
    EXPECT_GT(level->guideMask->hole().w, 0.f);
    EXPECT_TRUE(save->userData().GetGuideShowns()[1]);

    level->OnClick();
    EXPECT_FALSE(level->guideMask->isShowing());
    EXPECT_TRUE(save->IsHintOn());
    ASSERT_FALSE(AnalyticsHelper::RecordedEvents().empty());
    EXPECT_EQ(AnalyticsHelper::RecordedEvents().back(), (AnalyticsHelper::Event{"guide_close", ""}));
}

}  // namespace
}  // namespace gf::test
