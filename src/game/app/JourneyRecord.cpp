// SPDX-License-Identifier: MIT
#include "game/app/JourneyRecord.h"

#include "game/meta/SaveManager.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace gf {

// Collects the result of each finished level and formats the report lines. Restarts are counted as
// they happen; ending a level stores that count with the result and resets it for the next level.
// A lost level is stored with 0 moves left. The returned reference points into the vector, so it
// holds only until the next level is added.
const JourneyRecord::Level& JourneyRecord::Ended(int number, bool won, int movesLeft, double now) {
    _levels.push_back({number, won, won ? movesLeft : 0, _retries, now});
    _retries = 0;
    return _levels.back();
}

int JourneyRecord::won() const {
    return static_cast<int>(
        std::count_if(_levels.begin(), _levels.end(), [](const Level& l) { return l.won; }));
}

std::string JourneyRecord::LineOf(const Level& level) {
    // Only exactly 1 takes the singular: "0 retries", "1 retry", "2 retries".
    const std::string retries = fmt::format("{} {}", level.retries, level.retries == 1 ? "retry" : "retries");
    if (level.won)
        return fmt::format("level {}: won, {} moves left, {}, at {:.1f} s", level.number, level.movesLeft,
                           retries, level.endedAt);
    return fmt::format("level {}: lost, {}, at {:.1f} s", level.number, retries, level.endedAt);
}

std::string JourneyRecord::Summary(const SaveManager& save) const {
    // Losses are not stored but derived: 5 ended with 3 won reports 2 lost.
    return fmt::format(
        "autoplay: {} levels played, {} won, {} lost, level {} reached, {} coins, {} stars, {} hearts",
        ended(), won(), ended() - won(), save.GetCurrentLevel(), save.GetCoinAmount(), save.GetStarAmount(),
        save.GetHeartAmount());
}

}  // namespace gf
