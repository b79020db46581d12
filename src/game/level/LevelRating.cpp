// SPDX-License-Identifier: MIT
#include "game/level/LevelRating.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace gf {
namespace {

// Turns the recorded plays of two bots into difficulty figures for a level, and formats those
// figures as a text line or as JSON. Rate takes the win rates per bot, then pools both lists for
// the averages, the attempts and the best 5 % figure. Line and Json only read the finished
// Figures, so they can be called in either order.
double WinRate(const std::vector<LevelRating::Play>& plays) {
    if (plays.empty()) return 0.0;
    const auto wins = std::count_if(plays.begin(), plays.end(), [](const auto& play) { return play.won; });
    return static_cast<double>(wins) / static_cast<double>(plays.size());
}

// Rounded to what the report prints, so the JSON and the text agree.
double Rounded(double value, int digits) {
    // With 4 digits, 0.66667 becomes 6666.7, rounds to 6667 and comes back as 0.6667.
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

}  // namespace

LevelRating::Figures LevelRating::Rate(int level, const std::vector<Play>& hint,
                                       const std::vector<Play>& greedy) {
    Figures figures;
    figures.level = level;
    figures.plays = static_cast<int>(hint.size() + greedy.size());
    figures.hintWinRate = WinRate(hint);
    figures.greedyWinRate = WinRate(greedy);
    std::vector<Play> all = hint;
    all.insert(all.end(), greedy.begin(), greedy.end());
    long long movesLeft = 0;
    long long goalsLeft = 0;
    int wins = 0;
    for (const Play& play : all) {
        // Each play feeds just one of the two sums, chosen by its outcome, so a value left in the
        // other field has no effect.
        wins += play.won ? 1 : 0;
        movesLeft += play.won ? play.movesLeft : 0;
        goalsLeft += play.won ? 0 : play.goalsLeft;
    }
    const int losses = static_cast<int>(all.size()) - wins;
    figures.meanMovesLeft = wins ? static_cast<double>(movesLeft) / wins : 0.0;
    figures.meanGoalsLeft = losses ? static_cast<double>(goalsLeft) / losses : 0.0;
    // 40 plays with 16 wins give 2.5 attempts. Without a win the field stays empty, as there is
    // nothing to divide by.
    if (wins) figures.attempts = static_cast<double>(all.size()) / wins;
    std::vector<int> left;
    // Losses enter as 0 instead of being dropped, so they still count towards the size of the 5 %.
    for (const Play& play : all) left.push_back(play.won ? play.movesLeft : 0);
    // The pick below relies on the descending order. Its index rounds 5 % up: 20 plays look at the
    // first entry, 40 at the second and 41 at the third.
    std::sort(left.begin(), left.end(), std::greater<>());
    // The worst play of the best 5 %.
    if (!left.empty()) figures.best5MovesLeft = left[(left.size() + 19) / 20 - 1];
    return figures;
}

std::string LevelRating::Line(const Figures& f) {
    return fmt::format(
        "level {:>2}: hint {:5.1f}%, greedy {:5.1f}%, moves left on wins {:4.1f}, goals left on losses "
        "{:4.1f}, "
        "attempts {}, best 5% moves left {}",
        f.level, 100.0 * f.hintWinRate, 100.0 * f.greedyWinRate, f.meanMovesLeft, f.meanGoalsLeft,
        f.attempts ? fmt::format("{:.2f}", *f.attempts) : std::string("never won"), f.best5MovesLeft);
}

nlohmann::ordered_json LevelRating::Json(const std::vector<Figures>& levels) {
    // Created as an array explicitly, so that no levels give [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Figures& f : levels) {
        list.push_back({{"level", f.level},
                        {"hint_win_rate", Rounded(f.hintWinRate, 4)},
                        {"greedy_win_rate", Rounded(f.greedyWinRate, 4)},
                        {"mean_moves_left", Rounded(f.meanMovesLeft, 2)},
                        {"mean_goals_left", Rounded(f.meanGoalsLeft, 2)},
                        {"attempts", f.attempts ? nlohmann::ordered_json(Rounded(*f.attempts, 2))
                                                : nlohmann::ordered_json()},
                        {"best5_moves_left", f.best5MovesLeft}});
    }
    return list;
}

}  // namespace gf
