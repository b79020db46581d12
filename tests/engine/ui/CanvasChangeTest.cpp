// SPDX-License-Identifier: MIT
// The canvas lays out and redraws when, and only when, something it shows changed.
#include "UiScene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace gf::test {
namespace {

// Makes one change at a time to a small canvas and watches its state hash and its layout count.
// The hash has to differ once the change is applied, and the count has to grow by exactly one and
// then rest. The constructor runs a frame, so the first layout is over before a test takes its
// starting values. The listed changes run in order on one scene, and some need an earlier one, as
// activating the label needs it deactivated first. The second test turns the question round:
// objects outside the canvas change constantly, and hash, layouts and text mesh must stay as they
// were.
class CanvasChangeTest : public UiScene {
protected:
    CanvasChangeTest() {
        panel = UiBuilder::Node(root, "panel", {AnchorPreset::Center, {600, 400}, {}});
        image = UiBuilder::AddImage(
            UiBuilder::Node(panel, "picture", {AnchorPreset::TopLeft, {100, 100}, {}}), "", {1, 0, 0, 1});
        label = UiBuilder::Label(panel, "label", {AnchorPreset::Center, {500, 120}, {}}, "Level 3", 60.f);
        other = UiBuilder::Node(root, "other", {AnchorPreset::BottomCenter, {300, 100}, {}});
        // Starts inactive so that the list can activate it later, as a child that was never shown
        // before.
        hidden = UiBuilder::Node(other, "hidden", {AnchorPreset::Center, {50, 50}, {}})->gameObject();
        hidden->SetActive(false);
        engine.RunFrame();
    }

    RectTransform* panel;
    Image* image;
    Text* label;
    RectTransform* other;
    // Destroyed near the end of the list; an entry placed after that one must not use it.
    GameObject* hidden;
};

struct Change {
    const char* what;
    // Runs between two readings of the hash. It may run a frame of its own, as the destroy entry
    // does.
    std::function<void()> apply;
};

TEST_F(CanvasChangeTest, EachKindOfChangeIsNoticedAndLaidOutOnce) {
    // Shifts the glyph vertices by 5 while text, size and colour keep their values, so the hash
    // has to notice the vertex update itself.
    const auto lift = [](Text& text) {
        for (TextCharacter& c : text.mutableCharacters()) {
            for (Vector2& v : c.vertices) v.y += 5.f;
        }
        text.UpdateVertexData();
    };
    const Change changes[] = {
        {"move", [this] { panel->anchoredPosition.x += 10.f; }},
        {"resize",
         [this] {
             panel->sizeDelta = {620, 400};
         }},
        {"turn", [this] { panel->transform()->localEulerAngles.z = 15.f; }},
        {"scale", [this] { panel->transform()->localScale.x = 0.95f; }},
        {"colour", [this] { image->color.g = 1.f; }},
        {"sprite", [this] { image->sprite = "ui/panel"; }},
        {"fill", [this] { image->fillAmount = 0.5f; }},
        {"text", [this] { label->text = "Level 4"; }},
        {"outline", [this] { label->outlineWidth = 3.f; }},
        {"vertex effect", [&] { lift(*label); }},
        {"deactivate", [this] { label->gameObject()->SetActive(false); }},
        {"activate", [this] { label->gameObject()->SetActive(true); }},
        {"activate a hidden child", [this] { hidden->SetActive(true); }},
        {"reparent", [this] { image->gameObject()->SetParent(other->gameObject()); }},
        {"sibling order", [this] { other->transform()->SetAsFirstSibling(); }},
        {"graphic off", [this] { image->SetEnabled(false); }},
        {"graphic on", [this] { image->SetEnabled(true); }},
        {"mask", [this] { panel->gameObject()->AddComponent<RectMask>(); }},
        {"new node", [this] { UiBuilder::Node(other, "new", {}); }},
        // Gone at the end of the frame.
        {"destroy",
         [this] {
             // The object leaves only when a frame ends, so a frame has to run before the hash is
             // compared. Together with the frame the loop runs next, the layout count may still
             // grow by only one.
             GameObject::Destroy(hidden);
             engine.RunFrame();
         }},
        {"sorting order", [this] { canvas->sortingOrder = 3; }},
    };
    for (const Change& change : changes) {
        const size_t state = canvas->stateHash();
        const int64_t layouts = canvas->layoutCount();
        change.apply();
        // Except for the destroy entry no frame has run yet, so the hash must follow the
        // properties themselves and not the last layout.
        EXPECT_NE(canvas->stateHash(), state) << change.what;
        engine.RunFrame();
        EXPECT_EQ(canvas->layoutCount(), layouts + 1) << change.what;
        // Taken after the layout: if laying out altered the hash again, the canvas would never
        // come to rest, and the two idle frames would show it.
        const size_t after = canvas->stateHash();
        engine.RunFrames(2);
        EXPECT_EQ(canvas->layoutCount(), layouts + 1) << change.what << ": laid out again";
        EXPECT_EQ(canvas->stateHash(), after) << change.what << ": still changing";
    }
}

// The board below moves, turns, reparents, activates and tweens its objects every frame; the screen above
// stays still and is neither laid out again nor asks for a redraw.
TEST_F(CanvasChangeTest, AStillScreenIsNotLaidOutOrRedrawnWhileTheBoardMoves) {
    // Builds the label's mesh before the starting values are read, so that a first build cannot be
    // mistaken for one caused by the board.
    label->ForceMeshUpdate();
    engine.RunFrame();
    GameObject* board = GameObject::Create("board");
    GameObject* item = GameObject::Create("item", board);
    GameObject* pool = GameObject::Create("pool");
    Tweens::Scale(item->transform(), 2.f, 1.f);
    const size_t state = canvas->stateHash();
    const int64_t layouts = canvas->layoutCount();
    const int64_t meshes = label->meshGeneration();
    for (int frame = 0; frame < 30; ++frame) {
        item->transform()->localPosition.y -= 0.1f;
        // Odd frames use the pool and even ones the board, while every third frame is inactive.
        // Over six frames each parent is met with the item both active and inactive.
        item->SetParent(frame % 2 ? pool : board);
        item->SetActive(frame % 3 != 0);
        item->transform()->SetAsFirstSibling();
        // These are not destroyed in the loop, so the scene also gains 30 objects while the canvas
        // has to stay unchanged.
        GameObject::Create("burst", board);
        engine.RunFrame();
        // Checked in each frame, since a hash that changed and then changed back would look
        // untouched at the end.
        EXPECT_EQ(canvas->stateHash(), state) << frame;
    }
    EXPECT_EQ(canvas->layoutCount(), layouts);
    EXPECT_EQ(label->meshGeneration(), meshes);
}

}  // namespace
}  // namespace gf::test
