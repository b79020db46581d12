// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/BoosterItemInfo.h"
#include "game/meta/ConfigLimits.h"
#include "game/meta/GuideSetting.h"
#include "game/meta/LevelUpdate.h"
#include "game/meta/ReviewConfig.h"
#include "game/meta/Reward.h"

#include <cstdint>
#include <map>
#include <optional>

namespace gf {

// The game's tunable configuration: built-in resource "GameData", replaced by newer downloads.
struct GameData {
    // The version that decides between two records; a default record has 0 and loses to anything
    // higher.
    int64_t file_version = 0;
    // Also the highest level number whose file is fetched when its version is raised.
    int NumberOfLevels = 0;
    bool ShowAdBetweenLevel = false;
    int ShowAdInterval = 2;
    int ShowAdStartLevel = 2;
    std::map<int, int> unlockLevel;
    std::map<int, int> initAmount;
    std::map<int, BoosterItemInfo> BoosterInfos;
    // Optional so that an absent member stays absent when the record goes through Fields; the
    // getters fill in the defaults.
    std::optional<gf::LevelUpdate> levelUpdate;
    std::optional<gf::ReviewConfig> reviewConfig;
    int AddMoveByAdTimes = 0;
    int BoosterByAdLimit = 0;
    bool NeedNetwork = false;
    std::optional<gf::Reward> reward;
    std::map<int, GuideSetting> guideSettings;
    bool ShowLevelCompAnim = false;

    // The member, or the defaults when it is absent (not stored).
    gf::Reward GetReward() const { return reward.value_or(gf::Reward{}); }
    gf::ReviewConfig GetReviewConfig() const { return reviewConfig.value_or(gf::ReviewConfig{}); }
    // Without the member LevelVersions is empty, so in a comparison with a newer record each level
    // counts as version 0 before.
    gf::LevelUpdate GetLevelUpdate() const { return levelUpdate.value_or(gf::LevelUpdate{}); }

    template <class V>
    void Fields(V& v) {
        // A new member needs a line here as well, otherwise the visitor does not see it.
        v("file_version", file_version);
        v("NumberOfLevels", NumberOfLevels);
        v("ShowAdBetweenLevel", ShowAdBetweenLevel);
        v("ShowAdInterval", ShowAdInterval);
        v("ShowAdStartLevel", ShowAdStartLevel);
        v("unlockLevel", unlockLevel);
        v("initAmount", initAmount);
        v("BoosterInfos", BoosterInfos);
        v("levelUpdate", levelUpdate);
        v("reviewConfig", reviewConfig);
        v("AddMoveByAdTimes", AddMoveByAdTimes);
        v("BoosterByAdLimit", BoosterByAdLimit);
        v("NeedNetwork", NeedNetwork);
        v("reward", reward);
        v("guideSettings", guideSettings);
        v("ShowLevelCompAnim", ShowLevelCompAnim);
    }
    template <class C>
    void Validate(C& check) const {
        // The upper limit is 2^53 - 1; up to there a double holds each whole number exactly, which
        // matters for JSON numbers.
        check("file_version", file_version >= 0 && file_version <= kMaxFileVersion,
              "a version from 0 to 9007199254740991");
        check("NumberOfLevels", NumberOfLevels >= 0 && NumberOfLevels <= kMaxLevelCount,
              "from 0 to 10000 levels");
    }
    // Compares the optionals themselves: an absent reward differs from a present one with default
    // values, although GetReward() gives the same for both.
    bool operator==(const GameData&) const = default;
};

}  // namespace gf
