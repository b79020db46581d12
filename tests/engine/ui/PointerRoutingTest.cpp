// SPDX-License-Identifier: MIT
#include "UiScene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gf::test {
namespace {

// Writes "down", "up" and "click" (with its object's name) into a shared log.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
public:
    // The handlers write through this without a check, so it must be set before a pointer event
    // arrives; Logged() does that.
    std::string* log = nullptr;
    // The space at the end separates the entries and is part of the strings the tests expect.
    void OnPointerDown(const PointerEventData&) override { *log += name() + ":down "; }
    void OnPointerUp(const PointerEventData&) override { *log += name() + ":up "; }
    void OnPointerClick(const PointerEventData&) override { *log += name() + ":click "; }
};

// Feeds pointer events by hand to the current event system and judges them by the name of the
// graphic hit, by the shared log or by a click count. Positions are pointer coordinates, whose y
// grows downwards, while the boxes are placed with y growing upwards.
class PointerRoutingTest : public UiScene {
protected:
    PointerRoutingTest() { events = EventSystem::current(); }

    Image* Box(RectTransform* parent, const char* name, Vector2 size, Vector2 position = {}) {
        return UiBuilder::Panel(parent, name, {AnchorPreset::Center, size, position}, "", {1, 1, 1, 1});
    }
    std::string HitAt(Vector2 p) const {
        const Graphic* hit = EventSystem::RaycastAll(p);
        // A miss is a null graphic; naming it "none" lets misses and hits be compared as plain
        // strings.
        return hit ? hit->name() : "none";
    }
    // All loggers write into the fixture's one string, so the log also keeps the order of events
    // across objects.
    PointerLog* Logged(GameObject* object) {
        auto* logger = object->AddComponent<PointerLog>();
        logger->log = &log;
        return logger;
    }
    void Press(Vector2 at) { events->Process({PointerPhase::Down, at}); }
    void MoveTo(Vector2 at) { events->Process({PointerPhase::Move, at}); }
    void Release(Vector2 at) { events->Process({PointerPhase::Up, at}); }

    static constexpr Vector2 kCentre{540.f, 960.f};
    EventSystem* events;
    std::string log;
};

// Two overlapping boxes at the centre, "a" drawn first, and a second canvas: each case changes the
// scene and names what a press at the centre hits.
TEST_F(PointerRoutingTest, RaycastTakesTheTopmostLiveTarget) {
    struct Case {
        const char* what;
        std::function<void(Image* a, Image* b, Canvas* other)> change;
        const char* hit;
    };
    const Case cases[] = {
        {"the later sibling is on top", [](Image*, Image*, Canvas*) {}, "b"},
        {"sibling order decides", [](Image* a, Image*, Canvas*) { a->transform()->SetAsLastSibling(); }, "a"},
        {"a target off takes nothing", [](Image*, Image* b, Canvas*) { b->raycastTarget = false; }, "a"},
        {"an inactive node takes nothing",
         [](Image*, Image* b, Canvas*) { b->gameObject()->SetActive(false); }, "a"},
        {"a disabled graphic takes nothing", [](Image*, Image* b, Canvas*) { b->SetEnabled(false); }, "a"},
        {"a higher canvas wins", [](Image*, Image*, Canvas* other) { other->sortingOrder = 5; }, "c"},
        {"a lower canvas loses", [](Image*, Image*, Canvas* other) { other->sortingOrder = -5; }, "b"},
        {"a mask clips its children's hits",
         [](Image*, Image* b, Canvas*) {
             // The target moves from "b" to its child, which covers the probed point. The mask on
             // "b" is now 10 x 10 and does not, so the hit falls through to "a".
             b->gameObject()->AddComponent<RectMask>();
             b->rectTransform()->sizeDelta = {10, 10};
             b->raycastTarget = false;
             b->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->raycastTarget = true;
         },
         "a"},
        {"a turned node is hit by its own shape",
         [](Image*, Image* b, Canvas*) {
             // Turned by 90 degrees, 400 x 20 covers 20 x 400. The probed point, 100 from the
             // centre, is inside only because of the turn: unturned, the node reaches just 10 that
             // way.
             b->rectTransform()->sizeDelta = {400, 20};
             b->transform()->localEulerAngles.z = 90.f;
         },
         "b"},
    };
    for (const Case& c : cases) {
        // Each case gets its own boxes and canvas, so no change carries over into the next.
        Image* a = Box(root, "a", {300, 300});
        Image* b = Box(root, "b", {300, 300});
        // At order -1 this canvas lies below the first one, so "c" is hit only when a case raises
        // the order.
        Canvas* other = UiBuilder::CreateCanvas("other", -1);
        Image* top = Box(other->gameObject()->GetComponent<RectTransform>(), "c", {300, 300});
        // Under "b", a child that only the mask case turns into a target.
        Box(b->rectTransform(), "b-child", {300, 300})->raycastTarget = false;
        c.change(a, b, other);
        // Probes 100 off the centre. The 300-unit boxes reach 150 and contain the point, while the
        // shrunken mask and an unturned bar do not.
        EXPECT_EQ(HitAt(kCentre + Vector2{0.f, 100.f}), c.hit) << c.what;
        for (GameObject* o : {a->gameObject(), b->gameObject(), top->gameObject(), other->gameObject()}) {
            GameObject::Destroy(o);
        }
        // Destroyed objects go when the frame ends; without it the old boxes could still take the
        // next case's hit.
        engine.RunFrame();
    }
    EXPECT_EQ(HitAt({5.f, 5.f}), "none");
}

// A press, a path and a release over a button with a logger beside it and one on its parent.
TEST_F(PointerRoutingTest, ButtonsHearDownUpAndClickOnlyWhileLive) {
    struct Case {
        const char* what;
        std::function<void(Button*)> change;
        // Where the pointer moves and is released; the press itself is at the centre in each case.
        Vector2 release;  // offset from the centre
        const char* log;
        int clicks;
    };
    const Case cases[] = {
        {"press and release inside", [](Button*) {}, {20, 0}, "button:down button:up button:click ", 1},
        {"dragged off and released", [](Button*) {}, {400, 0}, "button:down button:up ", 0},
        {"not interactable", [](Button* b) { b->interactable = false; }, {}, "", 0},
        {"button disabled", [](Button* b) { b->SetEnabled(false); }, {}, "", 0},
        {"event system off", [this](Button*) { events->SetEnabled(false); }, {}, "", 0},
    };
    for (const Case& c : cases) {
        RectTransform* panel =
            UiBuilder::Panel(root, "panel", {AnchorPreset::Stretch, {}, {}}, "", {})->rectTransform();
        // None of the expected logs names the panel: a press on the button must not pass to the
        // parent, even when the button is disabled or not interactable.
        Logged(panel->gameObject());
        int clicks = 0;
        Button* button = UiBuilder::ImageButton(panel, "button", {AnchorPreset::Center, {200, 100}, {}}, "",
                                                [&] { clicks++; });
        // Sits on the button's own object and must fall silent together with the button.
        Logged(button->gameObject());
        log.clear();
        c.change(button);
        Press(kCentre);
        // The button reaches 100 to each side, so 20 stays inside and 400 leaves it. The pressed
        // button still hears the release out there, but gets no click.
        MoveTo(kCentre + c.release);
        Release(kCentre + c.release);
        EXPECT_EQ(log, c.log) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // The event system outlives the case, unlike the panel, so switching it off has to be
        // undone here.
        events->SetEnabled(true);
        GameObject::Destroy(panel->gameObject());
        engine.RunFrame();
    }
}

TEST_F(PointerRoutingTest, APressOutsideTheButtonReachesTheNearestHandlerAbove) {
    RectTransform* panel =
        UiBuilder::Panel(root, "panel", {AnchorPreset::Stretch, {}, {}}, "", {})->rectTransform();
    Logged(panel->gameObject());
    Box(panel, "plain", {200, 200}, {0, 400});  // a target without handlers of its own
    // The box sits 400 above the centre in canvas units, which is -400 in pointer coordinates.
    Press(kCentre + Vector2{0, -400});
    Release(kCentre + Vector2{0, -400});
    EXPECT_EQ(log, "panel:down panel:up panel:click ");
    // Only the stretched panel lies at the centre. Once the event system is off, the same point
    // reports nothing although the panel is still there.
    EXPECT_TRUE(events->IsPointerOverRaycastTarget(kCentre));
    events->SetEnabled(false);
    EXPECT_FALSE(events->IsPointerOverRaycastTarget(kCentre));
}

// A list under a mask: dragging scrolls it (clamped) and takes the click from the button under the finger.
TEST_F(PointerRoutingTest, ScrollingADragCancelsTheClickAndStaysInRange) {
    Image* viewport = Box(root, "viewport", {400, 400});
    viewport->gameObject()->AddComponent<RectMask>();
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    // Anchored to the top and as wide as the viewport, 1000 tall; the list starts at its upper
    // end.
    scroll->content =
        UiBuilder::Node(viewport->rectTransform(), "content", {AnchorPreset::StretchTop, {0, 1000}, {}});
    int clicks = 0;
    UiBuilder::ImageButton(scroll->content, "item", {AnchorPreset::TopCenter, {400, 100}, {}}, "",
                           [&] { clicks++; });
    // The viewport's top edge is at 960 - 200 = 760, and the item fills the first 100 below it, so
    // its middle is at 810.
    const Vector2 item{540.f, 960.f - 200.f + 50.f};
    Press(item);
    MoveTo(item + Vector2{0, -5});
    Release(item + Vector2{0, -5});
    EXPECT_EQ(clicks, 1) << "a small slip is still a click";
    Press(item);
    MoveTo(item + Vector2{0, -150});
    Release(item + Vector2{0, -150});
    EXPECT_EQ(clicks, 1);
    // The finger's whole way counts: the 5 of the slip before left no scroll behind, and nothing
    // is taken off for starting the drag.
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 150.f);
    // The list has moved up by 150, so the 100-tall item is out of view. This press lands on the
    // viewport's own picture, and dragging there scrolls as well.
    Press(item);
    MoveTo(item + Vector2{0, -900});
    Release(item + Vector2{0, -900});
    // Unclamped, this would be 150 + 900 = 1050.
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 600.f) << "1000 tall in 400: 600 to scroll";
    Press(item);
    MoveTo(item + Vector2{0, 2000});
    Release(item + Vector2{0, 2000});
    // Dragging down by 2000 from 600 would give -1400; the range ends at 0.
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 0.f);
}

}  // namespace
}  // namespace gf::test
