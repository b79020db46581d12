// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/JsonFields.h"
#include "game/data/BoardData.h"
#include "game/data/GoalSaveData.h"

#include <string_view>
#include <vector>

namespace gf {

// One level: its boards, goals, filler ids, background, move budget and difficulty.
// Level files hold it in the object serializer's format.
struct LevelData {
    static constexpr std::string_view kTypeName = "LevelData";

    std::vector<BoardData> Boards;
    // Spawner cells pick one entry at random (an id listed twice is twice as likely).
    std::vector<int> SpawnAbleFillerItemIds;
    gf::GoalSaveData GoalSaveData;
    int backgroundID = 0;
    int MoveCount = 0;
    // Multiplier of the coin reward; 0 or below (or NaN) means level number / 10.
    float Difficulty = 0.f;

    template <class V>
    void Fields(V& v) {
        v("Boards", Boards, kRequired);
        v("SpawnAbleFillerItemIds", SpawnAbleFillerItemIds, kRequired);
        v("GoalSaveData", GoalSaveData, kRequired);
        v("backgroundID", backgroundID);
        v("MoveCount", MoveCount, kRequired);
        v("Difficulty", Difficulty);
    }
};

}  // namespace gf
