// SPDX-License-Identifier: MIT
#include "game/app/TitleScreen.h"

#include "engine/localization/Localization.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace gf {
namespace {
// Paints the background over the whole output, then the localised title on top of its shadow. The
// title's pixel size comes from a trial measurement at kMeasureSize, scaled to the wanted share of
// the width and capped by the height, and is kept until the output size changes.
constexpr int kMeasureSize = 100;
constexpr Color kShadowColor{0.05f, 0.02f, 0.12f, 0.6f};
}  // namespace

int TitleScreen::TitlePixelSize(Renderer& renderer) {
    const Vector2Int output = renderer.outputSize();
    if (output == _sizedFor && _pixelSize > 0) return _pixelSize;
    _sizedFor = output;
    const Vector2Int measured = renderer.MeasureText(Localization::Get("game_title"), kMeasureSize);
    const float byWidth = measured.x > 0 ? kMeasureSize * kTitleWidthShare * static_cast<float>(output.x) /
                                               static_cast<float>(measured.x)
                                         : 0.f;
    // A wide, short window would make the title taller than reads well.
    const float byHeight = 0.16f * static_cast<float>(output.y);
    // For a 1000 x 2000 output and a title measured 600 wide, the width gives 100 * 0.72 * 1000 /
    // 600 = 120 and the height 320, so 120 is used. The floor of 1 covers a zero-width title and
    // keeps the cache test above true.
    _pixelSize = std::max(1, static_cast<int>(std::floor(std::min(byWidth, byHeight))));
    return _pixelSize;
}

void TitleScreen::Draw(Renderer& renderer) {
    const Vector2Int output = renderer.outputSize();
    renderer.FillRect({0.f, 0.f, static_cast<float>(output.x), static_cast<float>(output.y)},
                      kBackgroundColor);
    const int size = TitlePixelSize(renderer);
    const std::string& title = Localization::Get("game_title");
    const Vector2 centre{static_cast<float>(output.x) * 0.5f, static_cast<float>(output.y) * 0.5f};
    const float shadow = std::max(1.f, static_cast<float>(size) * 0.04f);
    renderer.DrawText(title, size, {centre.x + shadow, centre.y + shadow}, kShadowColor, {0.5f, 0.5f});
    renderer.DrawText(title, size, centre, kTitleColor, {0.5f, 0.5f});
}

}  // namespace gf
