// SPDX-License-Identifier: MIT
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/CanvasSafeArea.h"
#include "game/ui/TmpCurvedText.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gf {
namespace {

class UiFittingTest : public test::EngineFixture {
protected:
    ~UiFittingTest() override {
        Screen::SetSize({0, 0});
        Screen::SetSafeArea(std::nullopt);
    }
};

// The pop-up root on a 1080 x 2340 phone with a notch at the top (and side insets): a panel anchored
// at the root's top-left sits below the notch and inside the sides.
TEST_F(UiFittingTest, SafeAreaRootKeepsPanelsOutOfTheNotch) {
    struct Case {
        RectInt safeArea;
        RectF root;  // output pixels
    };
    const Case cases[] = {
        {{40, 60, 1000, 2280}, {40, 60, 1000, 2280}},
        {{0, 60, 1080, 2180}, {0, 60, 1080, 2280}},         // the bottom inset is left alone
        {{0, 200, 1080, 2140}, {0, 93.6f, 1080, 2246.4f}},  // the top never sits below 96 %
        {{0, 0, 1080, 2340}, {0, 0, 1080, 2340}},
    };
    for (const Case& c : cases) {
        Screen::SetSize({1080, 2340});
        Screen::SetSafeArea(c.safeArea);
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        RectTransform* safe =
            UiBuilder::Node(canvas->gameObject(), "SafeArea", {AnchorPreset::Center, {5, 5}, {}});
        safe->gameObject()->AddComponent<CanvasSafeArea>();
        RectTransform* panel = UiBuilder::Node(safe, "panel", {AnchorPreset::TopLeft, {200, 100}, {}});
        canvas->LayoutIfChanged();
        const RectF root = safe->screenRect();
        EXPECT_NEAR(root.x, c.root.x, 0.1f);
        EXPECT_NEAR(root.y, c.root.y, 0.1f);
        EXPECT_NEAR(root.w, c.root.w, 0.1f);
        EXPECT_NEAR(root.h, c.root.h, 0.1f);
        EXPECT_NEAR(panel->screenRect().x, c.root.x, 0.1f);
        EXPECT_NEAR(panel->screenRect().y, c.root.y, 0.1f);
        GameObject::Destroy(canvas->gameObject());
        engine.RunFrame();
    }
}

// Curved, the first and last characters lean in opposite ways and the wave lifts the first quarter.
TEST_F(UiFittingTest, CurvedTextTurnsEachCharacterAlongTheText) {
    Screen::SetSize({1080, 1920});
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    RectTransform* node =
        UiBuilder::Node(canvas->gameObject(), "title", {AnchorPreset::Center, {1000, 300}, {}});
    Text* text = UiBuilder::AddText(node, "IIIIIIIII", 100.f);
    auto* curve = node->gameObject()->AddComponent<TmpCurvedText>();
    ASSERT_EQ(curve->textComponent, text);
    engine.RunFrame();
    const auto& chars = text->characters();
    ASSERT_EQ(chars.size(), 9u);
    // A character's lean: the angle of its left edge from bottom to top, anticlockwise from upright.
    auto lean = [&](size_t i) {
        const Vector2 edge = chars[i].vertices[1] - chars[i].vertices[0];
        return std::atan2(-edge.x, edge.y) * 180.f / 3.14159265f;
    };
    EXPECT_GT(lean(0), 35.f);
    EXPECT_LT(lean(8), -35.f);
    EXPECT_NEAR(lean(4), 0.f, 5.f);
    // t = 0.25 lifts by amplitude x font size; the middle sits on the pivot line.
    const float lowest = std::min(chars[2].vertices[0].y, chars[2].vertices[3].y);
    EXPECT_GT(lowest, 50.f);
    EXPECT_NEAR((chars[4].vertices[0].y + chars[4].vertices[3].y) * 0.5f, 0.f, 15.f);
    // A new text is bent again once it is laid out.
    text->text = "IIIIIIIIIII";
    engine.RunFrame();
    ASSERT_EQ(text->characters().size(), 11u);
    EXPECT_GT(std::abs(text->characters()[0].vertices[1].x - text->characters()[0].vertices[0].x), 10.f);
}

}  // namespace
}  // namespace gf
