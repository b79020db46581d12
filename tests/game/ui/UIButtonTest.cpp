// SPDX-License-Identifier: MIT
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiScene.h"
#include "game/audio/AudioManager.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/ui/CanvasChangerButton.h"
#include "game/ui/PanelCloserButton.h"
#include "game/ui/PanelOpenerButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace gf::test {
namespace {

using Event = AnalyticsHelper::Event;

// A button in the middle of a 1080 x 1920 screen, with the audio manager noting every effect asked for.
class UIButtonTest : public UiScene {
public:
    // The sink writes into this fixture's sounds, so a test reads the effects straight from the
    // vector. Recorded analytics events are reached through static calls and outlive a single
    // test, hence the clearing here and again in the destructor.
    UIButtonTest() {
        auto* audio = GameObject::Create("Audio")->AddComponent<AudioManager>();
        audio->sink = [this](SFXClips clip, bool) { sounds.push_back(clip); };
        AnalyticsHelper::ClearRecordedEvents();
    }
    ~UIButtonTest() override { AnalyticsHelper::ClearRecordedEvents(); }

    // T is added beside the Button on the same object, so it has to be a component type. Each
    // button gets the name "button", which the panel test relies on to find and destroy it.
    template <typename T>
    T* MakeButton() {
        Button* button = UiBuilder::ImageButton(root, "button", {AnchorPreset::Center, {400, 200}, {}}, "");
        return button->gameObject()->AddComponent<T>();
    }
    // Process handles the event within the call: a test can check the result of a press or release
    // without running a frame first.
    void Press(Vector2 at) { EventSystem::current()->Process({PointerPhase::Down, at}); }
    void MoveTo(Vector2 at) { EventSystem::current()->Process({PointerPhase::Move, at}); }
    void Release(Vector2 at) { EventSystem::current()->Process({PointerPhase::Up, at}); }
    // No frame runs between the two events, so the shrink has no time to play.
    void Click() {
        Press(kCentre);
        Release(kCentre);
    }
    // Counts the click sound alone; a test that must rule out other effects also checks the size
    // of sounds.
    int Clicks() const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), SFXClips::UIButtonSound));
    }

    static constexpr Vector2 kCentre{540.f, 960.f};
    // The button is 200 high around y = 960, so it ends 100 from the centre; y = 1500 is 540 away
    // and well clear of it.
    static constexpr Vector2 kOff{540.f, 1500.f};
    std::vector<SFXClips> sounds;
};

TEST_F(UIButtonTest, APressShrinksTheButtonAndOnlyAReleaseOverItClicks) {
    struct Case {
        const char* what;
        bool interactable;
        Vector2 releaseAt;
        // The scale expected while the pointer is still down; 1 means that the press had no
        // effect.
        float pressedScale;
        int clicks;
    };
    const Case cases[] = {
        {"dragged off and released: springs back without a sound", true, kOff, UIButton::kPressedScale, 0},
        {"released over it: one click sound", true, kCentre, UIButton::kPressedScale, 1},
        {"not interactable: stays still and silent", false, kCentre, 1.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One fixture serves the whole table, so the sounds of the previous case have to go before
        // this one is counted.
        sounds.clear();
        auto* button = MakeButton<UIButton>();
        button->button()->interactable = c.interactable;
        RunSeconds(0.1);  // laid out

        Press(kCentre);
        // Long enough for the shrink to finish, so the scale can be compared with its exact end
        // value.
        RunSeconds(0.2);
        EXPECT_FLOAT_EQ(button->transform()->localScale.x, c.pressedScale);
        EXPECT_FLOAT_EQ(button->transform()->localScale.y, c.pressedScale);
        // The pointer leaves the button before the release, as in a real drag; the other cases
        // release where they pressed.
        if (c.releaseAt == kOff) MoveTo(kOff);
        Release(c.releaseAt);
        RunSeconds(0.2);
        EXPECT_EQ(Clicks(), c.clicks);
        EXPECT_EQ(sounds.size(), static_cast<size_t>(c.clicks)) << "no other sound";
        EXPECT_FLOAT_EQ(button->transform()->localScale.x, 1.f);
        GameObject::Destroy(button->gameObject());
        // Lets the destruction take effect before the next case puts its button in the same place.
        RunSeconds(0.05);
    }
}

TEST_F(UIButtonTest, AClickInTheMiddleOfTheShrinkIsAtFullSizeAtOnce) {
    auto* button = MakeButton<UIButton>();
    RunSeconds(0.1);
    Press(kCentre);
    // Short enough to catch the shrink half way; the assertion below stops the test if the scale
    // has not started to move, since the rest would then prove nothing.
    RunSeconds(0.04);
    ASSERT_LT(button->transform()->localScale.x, 1.f);
    Release(kCentre);
    // Checked before another frame runs, so an animated return to full size would fail here.
    EXPECT_FLOAT_EQ(button->transform()->localScale.x, 1.f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(button->transform()->localScale.x, 1.f) << "no tween left to pull it down";
    EXPECT_EQ(Clicks(), 1);
}

// What each panel button shows, hides and reports when clicked; panel "A" starts shown, "B" hidden.
TEST_F(UIButtonTest, PanelButtonsShowAndHideTheirPanels) {
    struct Case {
        const char* what;
        // Wires up the button under test. The panels are created anew for each case, so they come
        // in as arguments along with the fixture.
        std::function<void(UIButtonTest&, GameObject* a, GameObject* b)> make;
        bool aShown, bShown;
        std::vector<Event> analytics;
    };
    const Case cases[] = {
        {"canvas changer: closes one, opens the other",
         [](UIButtonTest& t, GameObject* a, GameObject* b) {
             auto* changer = t.MakeButton<CanvasChangerButton>();
             changer->_objectToClose = a;
             changer->_objectToOpen = b;
         },
         false,
         true,
         {}},
        {"canvas changer with only a screen to open",
         [](UIButtonTest& t, GameObject*, GameObject* b) {
             // The object to close stays unset, so panel A is expected to remain shown.
             t.MakeButton<CanvasChangerButton>()->_objectToOpen = b;
         },
         true,
         true,
         {}},
        {"panel closer: hides it and says so",
         [](UIButtonTest& t, GameObject* a, GameObject*) { t.MakeButton<PanelCloserButton>()->panel = a; },
         false,
         false,
         {{"StarPanel_closed", ""}}},
        {"panel opener",
         [](UIButtonTest& t, GameObject*, GameObject* b) {
             t.MakeButton<PanelOpenerButton>()->_panelToOpen = b;
         },
         true,
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyticsHelper::ClearRecordedEvents();
        // The event expected from the panel closer, "StarPanel_closed", carries this name, so the
        // two have to change together.
        GameObject* a = GameObject::Create("StarPanel");
        GameObject* b = GameObject::Create("Other");
        b->SetActive(false);
        c.make(*this, a, b);
        RunSeconds(0.1);
        Click();
        EXPECT_EQ(a->activeSelf(), c.aShown);
        EXPECT_EQ(b->activeSelf(), c.bShown);
        EXPECT_EQ(AnalyticsHelper::RecordedEvents(), c.analytics);
        EXPECT_EQ(Clicks(), 1) << "the base click comes first";
        sounds.clear();
        for (GameObject* o : {a, b}) GameObject::Destroy(o);
        // The make callbacks return nothing, so the button is looked up by the name that
        // MakeButton gave it. Left alive, it would lie under the next case's click.
        GameObject::Destroy(Engine::Current()->Find("button"));
        RunSeconds(0.05);
    }
}

}  // namespace
}  // namespace gf::test
