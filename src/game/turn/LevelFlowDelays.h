// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// Every wait of a level's flow, in frame-loop milliseconds, with how many times a busy board is waited for.
struct LevelFlowDelays {
    // The entrance: before the board slides in, after it, and between pre-level boosters.
    int entranceStart = 200;
    int entranceSettle = 200;
    int preLevelBoosterGap = 200;
    // Out of moves: the first look at the board, each further look while it is busy (no limit), then the
    // pause before the end is decided.
    int outOfMovesFirstLook = 300;
    int outOfMovesBusyPoll = 300;
    int outOfMovesSettle = 400;
    // The win: before the board is waited for, each wait while it is busy (at most completionBusyPolls), and
    // the pause before the banner.
    int completionStart = 500;
    int completionBusyPoll = 200;
    int completionBusyPolls = 10;
    int completionSettle = 500;
    // After the banner: the bonus's start, each wait while it runs (at most bonusBusyPolls), the pause before
    // the reward.
    int bonusStart = 500;
    int bonusBusyPoll = 300;
    int bonusBusyPolls = 30;
    int rewardSettle = 300;
};

inline constexpr LevelFlowDelays kLevelFlowDelays{};

}  // namespace gf
