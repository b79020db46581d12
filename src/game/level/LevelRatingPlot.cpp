// SPDX-License-Identifier: MIT
#include "game/level/LevelRatingPlot.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace gf {
namespace {

// Draws win rates by level as an SVG text. Svg takes the level range from the list, then appends
// the grid, the level labels, the floor line, one curve per bot and the legend. Axes turns levels
// and rates into pixels for all the plotted parts, so they line up. SVG paints in document order,
// which puts the curves on top of the grid and the floor line.
constexpr double kWidth = 960;
constexpr double kHeight = 420;
// The margins leave a plot area of 960 - 56 - 20 = 884 by 420 - 40 - 48 = 332 pixels.
constexpr double kLeft = 56;
constexpr double kRight = 20;
constexpr double kTop = 40;
constexpr double kBottom = 48;
// The greedy bot should win every level at least this often.
constexpr double kFloor = 0.3;

struct Axes {
    int first = 1;
    int last = 1;
    double X(int level) const {
        // At least 1, so a single level does not divide by zero; it lands on the left edge at 56.
        const double span = std::max(1, last - first);
        return kLeft + (kWidth - kLeft - kRight) * (level - first) / span;
    }
    // SVG's y grows downwards, hence 1 - rate: a rate of 1 is at 40, 0.3 at 272.4 and 0 at 372.
    double Y(double rate) const { return kTop + (kHeight - kTop - kBottom) * (1.0 - rate); }
};

std::string Line(const std::vector<LevelRating::Figures>& levels, const Axes& axes, bool hint,
                 const char* colour) {
    std::string points;
    std::string dots;
    for (const LevelRating::Figures& f : levels) {
        const double rate = hint ? f.hintWinRate : f.greedyWinRate;
        points += fmt::format("{:.1f},{:.1f} ", axes.X(f.level), axes.Y(rate));
        // The dots also keep a lone level visible, since a polyline of one point has no segment to
        // draw.
        dots += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"{}\"/>", axes.X(f.level),
                            axes.Y(rate), colour);
    }
    return fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n{}\n",
                       colour, points, dots);
}

}  // namespace

std::string LevelRatingPlot::Svg(const std::vector<LevelRating::Figures>& levels) {
    Axes axes;
    if (!levels.empty()) {
        // The ends are taken from the first and last entries, so the list must be sorted by rising
        // level.
        axes.first = levels.front().level;
        axes.last = levels.back().level;
    }
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
        "font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
        "<rect width=\"{0}\" height=\"{1}\" fill=\"#ffffff\"/>\n"
        "<text x=\"{2}\" y=\"22\" font-size=\"15\">Win rate by level</text>\n",
        kWidth, kHeight, kLeft);
    for (int percent = 0; percent <= 100; percent += 20) {
        const double y = axes.Y(percent / 100.0);
        svg += fmt::format(
            "<line x1=\"{0}\" y1=\"{1:.1f}\" x2=\"{2}\" y2=\"{1:.1f}\" stroke=\"#dddddd\"/>"
            "<text x=\"{3}\" y=\"{4:.1f}\" text-anchor=\"end\">{5}%</text>\n",
            kLeft, y, kWidth - kRight, kLeft - 6, y + 4, percent);
    }
    // Levels 1 to 21 are all labelled; 1 to 30 get 1, 5, 10 and so on up to 30. The first level
    // keeps its label even when it is no multiple of 5.
    const int step = axes.last - axes.first > 20 ? 5 : 1;
    for (int level = axes.first; level <= axes.last; ++level) {
        if (level != axes.first && level % step != 0) continue;
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">{}</text>\n",
                           axes.X(level), kHeight - kBottom + 18, level);
    }
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">level</text>\n",
                       (kLeft + kWidth - kRight) / 2, kHeight - 8);
    svg += fmt::format(
        "<line x1=\"{0}\" y1=\"{1:.1f}\" x2=\"{2}\" y2=\"{1:.1f}\" stroke=\"#c0392b\" stroke-dasharray=\"6 "
        "4\"/>\n",
        kLeft, axes.Y(kFloor), kWidth - kRight);
    svg += Line(levels, axes, true, "#2c6fbb");
    svg += Line(levels, axes, false, "#e08a1e");
    // The legend repeats the curve colours and spells out "30 %" by hand, so a change to the
    // colours or to kFloor has to be made here as well.
    svg += fmt::format(
        "<rect x=\"{0}\" y=\"10\" width=\"12\" height=\"4\" fill=\"#2c6fbb\"/><text x=\"{1}\" y=\"16\">hint "
        "bot</text>"
        "<rect x=\"{2}\" y=\"10\" width=\"12\" height=\"4\" fill=\"#e08a1e\"/><text x=\"{3}\" "
        "y=\"16\">greedy bot</text>"
        "<rect x=\"{4}\" y=\"10\" width=\"12\" height=\"2\" fill=\"#c0392b\"/><text x=\"{5}\" y=\"16\">30 "
        "%</text>\n",
        kWidth - 330, kWidth - 314, kWidth - 230, kWidth - 214, kWidth - 110, kWidth - 94);
    svg += "</svg>\n";
    return svg;
}

}  // namespace gf
