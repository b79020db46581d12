// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

namespace gf {

// A level's goals: collect GoalAmounts[i] of the item GoalIDs[i], in display order.
struct GoalSaveData {
    static constexpr std::string_view kTypeName = "GoalSaveData";

    std::vector<int> GoalIDs;
    std::vector<int> GoalAmounts;

    template <class V>
    void Fields(V& v) {
        v("GoalIDs", GoalIDs);
        v("GoalAmounts", GoalAmounts);
    }
};

}  // namespace gf
