// SPDX-License-Identifier: MIT
#include "engine/resources/Paths.h"
#include "engine/resources/Resources.h"
#include "game/app/LevelScreens.h"
#include "game/level/LevelFiles.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/ui/GuideMask.h"
#include "support/GameSceneFixture.h"
#include "support/SavedUserData.h"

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
    // The process id keeps test runs in parallel from sharing a directory.
    GuideTest() : dataDir(fs::temp_directory_path() / ("gleamfall-guide-" + std::to_string(::getpid()))) {
        fs::create_directories(dataDir);
        Paths::SetDataDirectory(dataDir.string());
        nlohmann::json config = nlohmann::json::parse(*Resources::LoadText("GameData"));
        // One above the version just read, so the written copy counts as the newer configuration.
        config["file_version"] = config["file_version"].get<int>() + 1;
        // The key is the level number. The guide's area runs from cell {0, 0} to {2, 1}, and its
        // drag starts at {0, 0}.
        config["guideSettings"] = {{"1",
                                    {{"xLB", 0},
                                     {"yLB", 0},
                                     {"xRT", 2},
                                     {"yRT", 1},
                                     {"xDragStart", 0},
                                     {"yDragStart", 0},
                                     {"Direction", "Right"},
                                     {"hint", {{"langMap", {{"10", "Swap them!"}}}}}}}};
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the scene opens.
        std::ofstream(dataDir / "GameData.json") << config.dump();
        record = *LevelFiles::LoadBuiltIn(1, database()).level;
        OpenScene(1);
    }

    // The save store and the guide's overlay; `levelNumber` 1 has the guide, others have none.
    void OpenScene(int levelNumber) {
        // Also called again after ResetScene, so it replaces both pointers, which would otherwise
        // refer to the old scene's objects.
        save = GameObject::Create("save")->AddComponent<SaveManager>();
        guideMask = LevelScreens::Attach(*level)->guideMask;
        level->levelNumber = levelNumber;
        // Recorded events are static, so those of earlier tests are dropped before this scene adds
        // its own.
        AnalyticsHelper::ClearRecordedEvents();
    }

    // The player's settings as written in the data directory.
    UserData SavedUserData() const { return SavedUserDataIn((dataDir / "UserData.json").string()); }

    ~GuideTest() override {
        // The path is reset first, so nothing looks for data in the directory once it is deleted.
        Paths::SetDataDirectory("");
        fs::remove_all(dataDir);
    }

    fs::path dataDir;
    GuideMask* guideMask = nullptr;
    SaveManager* save = nullptr;
    // InitializeLevel gets a pointer to this and goes on over later frames, so it is a member that
    // outlives the opening.
    LevelData record;
};

TEST_F(GuideTest, FirstOpeningShowsTheGuideUntilThePlayerActsThenRestoresHints) {
    ASSERT_TRUE(save->IsHintOn());
    Task<void> opening = level->InitializeLevel(&record);
    RunSeconds(2.0);
    ASSERT_TRUE(guideMask->isShowing());
    EXPECT_EQ(guideMask->hintText(), "Swap them!");
    EXPECT_TRUE(level->hintsPaused()) << "no hint while the guide shows";
    EXPECT_TRUE(save->IsHintOn()) << "the pause is not the player's setting";
    EXPECT_GT(guideMask->hole().w, 0.f);
    // The guide is marked as shown while it is still open, not when the player closes it.
    EXPECT_TRUE(save->userData().GetGuideShowns()[1]);

    level->OnClick();
    EXPECT_FALSE(guideMask->isShowing());
    EXPECT_FALSE(level->hintsPaused());
    EXPECT_TRUE(save->IsHintOn());
    // Guards the call to back below, which is undefined on an empty list.
    ASSERT_FALSE(AnalyticsHelper::RecordedEvents().empty());
    EXPECT_EQ(AnalyticsHelper::RecordedEvents().back(), (AnalyticsHelper::Event{"guide_close", ""}));
}

// The pause and the player's setting are separate states. Each case compares both, in memory and
// in the file, while the board opens and after the click.
TEST_F(GuideTest, ALevelStartPausesHintsWithoutWritingThePlayersSetting) {
    const struct {
        int levelNumber;
        bool setting;
    } cases[] = {{1, true}, {2, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.levelNumber) + (c.setting ? ", hints on" : ", hints off"));
        ResetScene();
        // Deleted between closing the old scene and creating the new save store, so no case
        // inherits saved settings.
        fs::remove(dataDir / "UserData.json");
        OpenScene(c.levelNumber);
        save->SetHint(c.setting);
        Task<void> opening = level->InitializeLevel(&record);
        RunSeconds(0.5);  // the board slides in
        EXPECT_TRUE(level->hintsPaused());
        // Read from the file rather than from the save store, since the file is what a restart
        // would load.
        EXPECT_EQ(SavedUserData().isHintOn, c.setting) << "quitting now keeps the setting";
        RunSeconds(1.5);
        ASSERT_TRUE(opening.IsCompleted());
        // After 2 s in all the opening is done. Level 2 has dropped the pause by itself, while
        // level 1 holds it until the click below.
        EXPECT_EQ(level->hintsPaused(), c.levelNumber == 1) << "only the guide keeps the pause";
        level->OnClick();
        EXPECT_FALSE(level->hintsPaused());
        EXPECT_EQ(SavedUserData().isHintOn, c.setting);
        EXPECT_EQ(save->IsHintOn(), c.setting);
    }
}

}  // namespace
}  // namespace gf::test
