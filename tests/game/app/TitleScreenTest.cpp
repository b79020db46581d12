// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/app/TitleScreen.h"
#include "support/EngineFixture.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gf {
namespace {

using test::PixelAt;
using test::Rgba;

// Renders the title screen with the software renderer at several window sizes and measures what
// came out, pixel by pixel. A pixel that differs from the background colour counts as title, so
// the bounding box of those pixels gives its size and centre without knowing the font or text.
class TitleScreenTest : public test::EngineFixture {
protected:
    TitleScreen* title = GameObject::Create("Title")->AddComponent<TitleScreen>();
};

TEST_F(TitleScreenTest, FillsTheBackgroundAndCentresTheTitleAtAnyWindowSize) {
    const Vector2Int sizes[] = {{540, 960}, {1080, 1920}, {300, 300}, {1280, 400}};
    for (const Vector2Int size : sizes) {
        SoftwareRenderer renderer(size);
        renderer.BeginFrame({0.f, 0.f, 0.f, 1.f});
        title->Draw(renderer);

        const Rgba background = Rgba::From(TitleScreen::kBackgroundColor);
        // The box starts inside out, so the first title pixel sets all four sides; if none is
        // found, right stays -1, below left, and the ASSERT_GE stops the test.
        int left = size.x;
        int right = -1;
        int top = size.y;
        int bottom = -1;
        int backgroundPixels = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                if (PixelAt(*renderer.surface(), x, y) == background) {
                    backgroundPixels++;
                    continue;
                }
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        ASSERT_GE(right, left) << "no title drawn";
        EXPECT_GT(backgroundPixels, size.x * size.y / 2);
        const float width = static_cast<float>(right - left + 1);
        const float height = static_cast<float>(bottom - top + 1);
        // At 540 x 960 the title may be at most 432 wide and 192 high; at 1280 x 400 the height
        // limit is 80.
        EXPECT_LE(width, 0.8f * static_cast<float>(size.x));
        EXPECT_LE(height, 0.2f * static_cast<float>(size.y));
        // Either the width share or the height cap sizes it: it is never tiny.
        EXPECT_TRUE(width >= 0.6f * static_cast<float>(size.x) ||
                    height >= 0.1f * static_cast<float>(size.y));
        // The tolerance scales with the window: at 540 x 960 the centre may be off by 16.2 px
        // across and 48 px down.
        EXPECT_NEAR((left + right) / 2.f, size.x / 2.f, 0.03f * static_cast<float>(size.x));
        EXPECT_NEAR((top + bottom) / 2.f, size.y / 2.f, 0.05f * static_cast<float>(size.y));
    }
}

}  // namespace
}  // namespace gf
