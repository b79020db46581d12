// SPDX-License-Identifier: MIT
#include "UiScene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

// Checks where UI nodes land on screen and when the canvas lays them out again. A table pairs each
// layout with its rectangle on three screen shapes; a fixture per shape makes the scene, and a
// shared check builds each node, lays out the canvas and compares the result in output pixels. The
// other tests cover the canvas scale, turning about a pivot, sibling order and the number of
// layouts.
void ExpectRect(const RectF& got, const RectF& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.05f) << what;
    EXPECT_NEAR(got.y, want.y, 0.05f) << what;
    EXPECT_NEAR(got.w, want.w, 0.05f) << what;
    EXPECT_NEAR(got.h, want.h, 0.05f) << what;
}

struct LayoutCase {
    const char* name;
    UiLayout layout;
    // Output pixels on 1080 x 1920 (scale 1), 1080 x 2340 (scale 1, a taller canvas) and 1536 x 2048
    // (scale 16/15: the canvas is 1440 x 1920).
    RectF at16x9, at19x9, at4x3;
};

constexpr float k = 16.f / 15.f;

// Offsets count upwards while screen rectangles count downwards, so the offset of -50 gives y =
// 50. On a stretched axis the size is added to the parent's: 1080 - 40 = 1040 wide, which leaves
// 20 on each side.
const LayoutCase kCases[] = {
    {"top-left",
     {AnchorPreset::TopLeft, {200, 100}, {}},
     {0, 0, 200, 100},
     {0, 0, 200, 100},
     {0, 0, 200 * k, 100 * k}},
    {"top-centre moved down",
     {AnchorPreset::TopCenter, {200, 100}, {0, -50}},
     {440, 50, 200, 100},
     {440, 50, 200, 100},
     {768 - 100 * k, 50 * k, 200 * k, 100 * k}},
    {"centre",
     {AnchorPreset::Center, {200, 100}, {}},
     {440, 910, 200, 100},
     {440, 1120, 200, 100},
     {768 - 100 * k, 1024 - 50 * k, 200 * k, 100 * k}},
    {"bottom-right",
     {AnchorPreset::BottomRight, {200, 100}, {}},
     {880, 1820, 200, 100},
     {880, 2240, 200, 100},
     {1536 - 200 * k, 2048 - 100 * k, 200 * k, 100 * k}},
    {"bottom stretch",
     {AnchorPreset::StretchBottom, {0, 150}, {}},
     {0, 1770, 1080, 150},
     {0, 2190, 1080, 150},
     {0, 2048 - 150 * k, 1536, 150 * k}},
    {"stretch inset by 20",
     {AnchorPreset::Stretch, {-40, -40}, {}},
     {20, 20, 1040, 1880},
     {20, 20, 1040, 2300},
     {20 * k, 20 * k, 1536 - 40 * k, 2048 - 40 * k}},
};

class LayoutOnScreen : public UiScene {
protected:
    explicit LayoutOnScreen(Vector2Int screen) : UiScene(screen) {}
    // The pointer to member picks the column of expected rectangles, so the three screens share
    // one loop. Each node is destroyed and a frame run before the next case is built under the
    // same root.
    void Check(RectF LayoutCase::*expected) {
        for (const LayoutCase& c : kCases) {
            RectTransform* node = UiBuilder::Node(root, c.name, c.layout);
            canvas->LayoutIfChanged();
            ExpectRect(node->screenRect(), c.*expected, c.name);
            GameObject::Destroy(node->gameObject());
            engine.RunFrame();
        }
    }
};

// TEST_F constructs its fixture without arguments, so each screen size needs a class of its own.
class LayoutOn16x9 : public LayoutOnScreen {
protected:
    LayoutOn16x9() : LayoutOnScreen({1080, 1920}) {}
};
class LayoutOn19x9 : public LayoutOnScreen {
protected:
    LayoutOn19x9() : LayoutOnScreen({1080, 2340}) {}
};
class LayoutOn4x3 : public LayoutOnScreen {
protected:
    LayoutOn4x3() : LayoutOnScreen({1536, 2048}) {}
};

TEST_F(LayoutOn16x9, AnchorPresetsPlaceTheNode) { Check(&LayoutCase::at16x9); }
TEST_F(LayoutOn19x9, AnchorPresetsPlaceTheNode) { Check(&LayoutCase::at19x9); }
TEST_F(LayoutOn4x3, AnchorPresetsPlaceTheNode) { Check(&LayoutCase::at4x3); }

// The scale is the smaller of width / 1080 and height / 1920: 540 x 1170 gives 0.5 and about 0.61,
// so 0.5.
TEST(CanvasScale, TheWholeReferenceAlwaysFits) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1080, 1920}), 1.f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({540, 1170}), 0.5f);      // tall phone: 1080 wide
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1920, 1080}), 0.5625f);  // landscape: 1920 high
}

// A child stretched over a parent that is scaled and turned follows it about the parent's pivot.
TEST_F(LayoutOn16x9, ScaleAndTurnActAboutThePivot) {
    RectTransform* parent = UiBuilder::Node(root, "parent", {AnchorPreset::Center, {400, 200}, {}});
    RectTransform* child = UiBuilder::Node(parent, "child", {AnchorPreset::Stretch, {0, 0}, {}});
    parent->transform()->localScale = {0.5f, 0.5f, 1.f};
    canvas->LayoutIfChanged();
    ExpectRect(child->screenRect(), {440, 910, 200, 100}, "scaled");
    parent->transform()->localScale = {1.f, 1.f, 1.f};
    parent->transform()->localEulerAngles.z = 90.f;
    canvas->LayoutIfChanged();
    // The 400 x 200 parent is centred on (540, 960); a quarter turn swaps its sides, so the left
    // edge is 540 - 100 and the top 960 - 200.
    ExpectRect(child->screenRect(), {440, 760, 200, 400}, "turned");
    // Anticlockwise on screen: the child's bottom-left corner ends up bottom-right.
    EXPECT_NEAR(child->screenCorners()[0].x, 640.f, 0.05f);
    EXPECT_NEAR(child->screenCorners()[0].y, 1160.f, 0.05f);
    parent->pivot = {0.f, 0.f};
    parent->transform()->localEulerAngles.z = 0.f;
    canvas->LayoutIfChanged();
    ExpectRect(child->screenRect(), {540, 760, 400, 200}, "pivot at the bottom-left sits on the anchor");
}

TEST_F(LayoutOn16x9, SiblingOrderMovesWithTheCalls) {
    GameObject* parent = UiBuilder::Node(root, "parent", {})->gameObject();
    GameObject* a = GameObject::Create("a", parent);
    GameObject* b = GameObject::Create("b", parent);
    GameObject* c = GameObject::Create("c", parent);
    auto order = [&] {
        std::string names;
        for (const Transform* t : parent->transform()->children()) names += t->gameObject()->name();
        return names;
    };
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(order(), "bca");
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(order(), "cba");
    // The index counts places after the node is taken out: "cba" without c is "ba", and c at 1
    // gives "bca".
    c->transform()->SetSiblingIndex(1);
    EXPECT_EQ(order(), "bca");
    // An index past the end is clamped to the last place, here 2.
    b->transform()->SetSiblingIndex(99);
    EXPECT_EQ(order(), "cab");
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
}

// A still screen is not laid out again, and any change it draws changes the canvas's state.
TEST_F(LayoutOn16x9, LayoutRunsOnlyWhenSomethingChanged) {
    RectTransform* node = UiBuilder::Node(root, "node", {});
    auto* image = UiBuilder::AddImage(node, "", {1, 0, 0, 1});
    engine.RunFrame();
    const int64_t laidOut = canvas->layoutCount();
    size_t state = canvas->stateHash();
    engine.RunFrames(3);
    EXPECT_EQ(canvas->layoutCount(), laidOut);
    RectTransform* sibling = UiBuilder::Node(root, "sibling", {});
    // The changes run in order and build on each other: the node is switched off before it is
    // switched on, and the sibling, created after the node, really moves when it becomes first.
    const std::function<void()> changes[] = {
        [&] { node->anchoredPosition.x += 1.f; },
        [&] { node->transform()->localScale.x = 0.95f; },
        [&] { image->color.g = 1.f; },
        [&] { node->gameObject()->SetActive(false); },
        [&] { node->gameObject()->SetActive(true); },
        [&] { sibling->transform()->SetAsFirstSibling(); },
    };
    // Takes in the new sibling, so the loop counts only the layouts of its own changes.
    engine.RunFrame();
    for (size_t i = 0; i < std::size(changes); ++i) {
        state = canvas->stateHash();
        const int64_t before = canvas->layoutCount();
        changes[i]();
        // Compared before a frame runs: the hash has to show the change at once, not after the
        // next layout.
        EXPECT_NE(canvas->stateHash(), state) << i;
        engine.RunFrame();
        EXPECT_EQ(canvas->layoutCount(), before + 1) << i;
    }
}

}  // namespace
}  // namespace gf::test
