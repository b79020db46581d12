// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gf {

class SaveManager;

// What a headless journey went through, level by level, and the lines it reports.
class JourneyRecord {
public:
    struct Level {
        int number = 0;
        bool won = false;
        // Moves left when the level was won.
        int movesLeft = 0;
        // Free restarts taken before the level ended.
        int retries = 0;
        // Virtual seconds since the start when the level ended.
        double endedAt = 0.0;
    };

    void Restarted() { ++_retries; }
    // Ends the level being played.
    const Level& Ended(int number, bool won, int movesLeft, double now);

    int ended() const { return static_cast<int>(_levels.size()); }
    int won() const;
    const std::vector<Level>& levels() const { return _levels; }

    // "level 3: won, 7 moves left, 1 retry, at 212.4 s"
    static std::string LineOf(const Level& level);
    // The one-line summary with the save's counters.
    std::string Summary(const SaveManager& save) const;

private:
    std::vector<Level> _levels;
    int _retries = 0;
};

}  // namespace gf
