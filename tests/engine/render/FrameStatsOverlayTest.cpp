// SPDX-License-Identifier: MIT
#include "engine/render/FrameStatsOverlay.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

// Checks an on-screen line of frame figures that starts hidden and says when its picture has to be
// redrawn. Record takes a frame's figures, Draw paints a box and a text, and MarkDrawn clears the
// changed flag that toggling or new text raises. The refresh interval is measured on the times
// passed to Record, so the tests need no real waiting.
TEST(FrameStatsOverlayTest, OffByDefaultAndDrawsNothingUntilToggled) {
    FrameStatsOverlay overlay;
    NullRenderer renderer;
    overlay.Record(0.016, 1, RenderStats{.drawCalls = 5}, 0.0);
    EXPECT_FALSE(overlay.visible());
    EXPECT_FALSE(overlay.changed());
    EXPECT_TRUE(overlay.text().empty());
    renderer.BeginFrame({});
    overlay.Draw(renderer);
    EXPECT_EQ(renderer.frameStats().drawCalls, 0);

    overlay.Toggle();
    EXPECT_TRUE(overlay.changed()) << "showing it needs a new picture";
    overlay.Record(0.0167, 2, RenderStats{.drawCalls = 42}, 1.0);
    EXPECT_EQ(overlay.text(), "16.7 ms  2 fixed  42 draws");
    overlay.Draw(renderer);
    EXPECT_EQ(renderer.frameStats().rects, 1);
    EXPECT_EQ(renderer.frameStats().texts, 1);
    overlay.MarkDrawn();
    EXPECT_FALSE(overlay.changed());

    overlay.Toggle();
    EXPECT_TRUE(overlay.changed()) << "hiding it needs a new picture too";
}

TEST(FrameStatsOverlayTest, TextFollowsAFewTimesASecondAndOnlyChangesWhenTheNumbersDo) {
    FrameStatsOverlay overlay;
    overlay.SetVisible(true);
    overlay.Record(0.010, 0, {}, 10.0);
    overlay.MarkDrawn();
    const std::string first = overlay.text();

    overlay.Record(0.020, 1, {}, 10.0 + FrameStatsOverlay::kRefreshSeconds * 0.5);
    EXPECT_EQ(overlay.text(), first) << "too soon";
    EXPECT_FALSE(overlay.changed());

    // The 20 ms frame recorded too soon must leave no trace: averaged with this one it would read
    // 15.0 ms and raise the flag.
    overlay.Record(0.010, 0, {}, 10.0 + FrameStatsOverlay::kRefreshSeconds);
    EXPECT_EQ(overlay.text(), first);
    EXPECT_FALSE(overlay.changed()) << "same numbers, same picture: an idle window may sleep";

    overlay.Record(0.030, 3, {}, 10.0 + FrameStatsOverlay::kRefreshSeconds * 2);
    EXPECT_EQ(overlay.text(), "30.0 ms  3 fixed  0 draws");
    EXPECT_TRUE(overlay.changed());
}

}  // namespace
}  // namespace gf
