// SPDX-License-Identifier: MIT
#include "game/meta/ads/HouseAdCard.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/tasks/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

#include <string>
#include <utility>

namespace gf {
namespace {

using A = AnchorPreset;

// Builds the house advert out of UI widgets and runs it until it is destroyed. Create fills in the
// card's kind, seconds and callbacks and lays out every widget; Start then launches the countdown,
// which rewrites the texts each second and finally reveals the close button and reports the advert
// as watched. The seconds left are the state that the texts, the countdown and the outside getters
// share. Closing reports first and destroys afterwards, and destruction sends its own last
// callback.
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kGold{1.f, 0.85f, 0.36f, 1.f};
constexpr Color kNight{0.05f, 0.03f, 0.13f, 0.94f};
constexpr Color kInk{0.16f, 0.07f, 0.34f, 1.f};

// Styles a label for the poster and hands it back, so calls can wrap the builder. The label stops
// being a raycast target because several lie over buttons and would otherwise take their presses.
Text* Outlined(Text* text, float width) {
    text->outlineWidth = width;
    text->outlineColor = kInk;
    text->shadowOffset = {0.f, -6.f};
    text->raycastTarget = false;
    return text;
}

}  // namespace

HouseAdCard* HouseAdCard::Create(AdKind kind, int countdownSeconds, Callbacks callbacks) {
    Canvas* canvas = UiBuilder::CreateCanvas("HouseAdCanvas", kSortingOrder);
    GameObject::DontDestroyOnLoad(canvas->gameObject());
    auto* root = canvas->gameObject()->GetComponent<RectTransform>();
    auto* card = canvas->gameObject()->AddComponent<HouseAdCard>();
    // These fields are set before any widget is built: the rest of Create, ShowSecondsLeft and the
    // later countdown all read them.
    card->_kind = kind;
    card->_secondsLeft = countdownSeconds;
    card->_callbacks = std::move(callbacks);

    // The backdrop takes every press, so nothing under the advert hears one.
    RectTransform* backdrop =
        UiBuilder::Panel(root, "HouseAd", {A::Stretch, {}, {}}, "", kNight)->rectTransform();
    // Shared by the poster and its play button. It looks the callback up at press time instead of
    // copying it, so a press after Detach does nothing.
    auto clicked = [card] {
        if (card->_callbacks.clicked) card->_callbacks.clicked();
    };
    Button* poster = UiBuilder::ImageButton(backdrop, "AdPoster", {A::Center, {960.f, 1500.f}, {0.f, -20.f}},
                                            "ui/ads/house_ad", clicked);
    auto* art = poster->gameObject()->GetComponent<RectTransform>();
    art->gameObject()->GetComponent<Image>()->preserveAspect = true;

    Outlined(UiBuilder::Label(art, "AdTag", {A::TopLeft, {200.f, 70.f}, {130.f, -60.f}},
                              Localization::Get("ad_tag"), 40.f, kGold),
             3.f);
    Outlined(UiBuilder::Label(art, "AdTitle", {A::TopCenter, {880.f, 190.f}, {0.f, -250.f}},
                              Localization::Get("game_title"), 150.f, kWhite),
             8.f);
    Text* tagline = Outlined(UiBuilder::Label(art, "AdTagline", {A::TopCenter, {820.f, 150.f}, {0.f, -400.f}},
                                              Localization::Get("ad_house_tagline"), 46.f, kWhite),
                             4.f);
    // A long translation shrinks to fit the box, and the maximum keeps a short one from growing
    // past the 46 it was laid out for.
    tagline->enableAutoSizing = true;
    tagline->fontSizeMax = 46.f;

    Button* cta = UiBuilder::ImageButton(art, "AdPlay", {A::BottomCenter, {520.f, 170.f}, {0.f, 170.f}},
                                         "ui/ads/ad_button", clicked);
    Outlined(UiBuilder::Label(cta->gameObject()->GetComponent<RectTransform>(), "Label",
                              {A::Stretch, {}, {0.f, 6.f}}, Localization::Get("play"), 80.f, kWhite),
             5.f);

    // Each kind gets only its own text; the pointers of the other kind stay null, which is how the
    // later methods tell them apart.
    if (kind == AdKind::Rewarded) {
        card->_rewardText = Outlined(
            UiBuilder::Label(art, "AdReward", {A::BottomCenter, {860.f, 90.f}, {0.f, 60.f}}, "", 48.f, kGold),
            4.f);
    } else {
        Image* badge = UiBuilder::Panel(backdrop, "AdCountdown",
                                        {A::TopRight, {130.f, 130.f}, {-90.f, -110.f}}, "ui/ads/ad_badge");
        badge->raycastTarget = false;
        card->_badge = badge->gameObject();
        card->_badgeText = Outlined(UiBuilder::Label(badge->rectTransform(), "Seconds",
                                                     {A::Stretch, {}, {0.f, 4.f}}, "", 64.f, kWhite),
                                    4.f);
    }
    // Has the same anchor, size and offset as the countdown badge, so on an interstitial the
    // button appears exactly where the number was.
    Button* close =
        UiBuilder::ImageButton(backdrop, "AdClose", {A::TopRight, {130.f, 130.f}, {-90.f, -110.f}},
                               "ui/ads/ad_close", [card] { card->Close(); });
    card->_closeButton = close->gameObject();
    // An interstitial offers no way out before its countdown has run.
    card->_closeButton->SetActive(kind == AdKind::Rewarded);
    // The labels were created empty; this fills in the starting number before the first second has
    // passed.
    card->ShowSecondsLeft();
    return card;
}

void HouseAdCard::Start() { _countdown = Countdown(); }

// With 5 seconds it waits five times, showing 4, 3, 2, 1 and 0, and only then unlocks and reports.
// A count of 0 skips the wait and finishes at once.
Task<void> HouseAdCard::Countdown() {
    // Real time: pausing the game does not stretch an advert.
    while (_secondsLeft > 0) {
        co_await Tasks::Delay(1000, {}, DelayTiming::Realtime);
        --_secondsLeft;
        ShowSecondsLeft();
    }
    // Only an interstitial has a badge; it makes room for the button shown next. On a rewarded
    // card that button is already active.
    if (_badge) _badge->SetActive(false);
    _closeButton->SetActive(true);
    if (_callbacks.watched) _callbacks.watched();
}

void HouseAdCard::ShowSecondsLeft() {
    if (_badgeText) _badgeText->text = std::to_string(_secondsLeft);
    if (_rewardText) {
        // At 0 the text switches from the time remaining to the message that the reward is earned.
        _rewardText->text = _secondsLeft > 0 ? Localization::Format("ad_reward_in", _secondsLeft)
                                             : Localization::Get("ad_reward_earned");
    }
}

void HouseAdCard::Close() {
    // Destruction waits for the end of the frame, so a second press could still arrive; the flag
    // keeps the closed callback from being sent twice.
    if (_closing) return;
    _closing = true;
    if (_callbacks.closed) _callbacks.closed();
    GameObject::Destroy(gameObject());
}

// Runs for a closed card and for one destroyed from outside, so the holder of the pointer can drop
// it in both cases.
void HouseAdCard::OnDestroy() {
    if (_callbacks.gone) _callbacks.gone();
}

}  // namespace gf
