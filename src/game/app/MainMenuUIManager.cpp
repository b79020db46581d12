// SPDX-License-Identifier: MIT
#include "game/app/MainMenuUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/tasks/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/CoinResourceBar.h"
#include "game/app/SceneController.h"
#include "game/board/ItemIds.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/meta/ads/AdManager.h"
#include "game/meta/ads/InterstitialRule.h"
#include "game/ui/UiSpace.h"

#include <algorithm>

namespace gf {
// Runs the menu's start-up as one coroutine. StartUp either broadcasts a play press and ends, or
// locks input, pays the coins, flies the star after a win, unlocks input, gives the interstitial
// its turn and ends with the tap hint. A press on the level button or an offered event sets
// _panelShown, which holds back both the interstitial and the hint. StarPoseAt is plain arithmetic
// without state, called by FlyStar for every step of the flight.
MainMenuUIManager::StarPose MainMenuUIManager::StarPoseAt(Vector2 start, Vector2 end, float time,
                                                          float duration, float bulge, float maxSwerve) {
    const float left = duration - time;
    StarPose pose;
    // One full turn that unwinds to upright: a quarter of the way through, the rotation is 270
    // degrees. Time past the end makes the remainder negative, which also counts as upright.
    pose.rotation = left < kUprightSeconds ? 0.f : left * 360.f / duration;
    // The last step can overshoot the duration, so the clamp holds the star on its end point.
    const float t = std::clamp(time / duration, 0.f, 1.f);
    pose.position = Vector2::Lerp(start, end, t) + Vector2{maxSwerve * std::clamp(bulge, 0.f, 1.f), 0.f};
    return pose;
}

// Without an entry for the rocket the answer is false and the menu stays open. With a threshold of
// 8, level 7 is below it and level 8 is not.
bool MainMenuUIManager::BelowUnlockThreshold(const SaveManager& save) {
    const auto& unlock = save.GetGameData().unlockLevel;
    const auto threshold = unlock.find(ItemIds::kHorizontalRocket);
    return threshold != unlock.end() && save.GetCurrentLevel() < threshold->second;
}

void MainMenuUIManager::Start() {
    _canvas = gameObject()->GetComponent<Canvas>();
    StartUp().BindTo(this).Forget();
}

void MainMenuUIManager::OnDisable() {
    LogUtil::Log("MainMenu disabled");
    // ShowTapHint reads this after its delay, so a menu disabled in the meantime shows no finger.
    _isDisabed = true;
}

RectTransform* MainMenuUIManager::Root() const { return gameObject()->GetComponent<RectTransform>(); }

Task<void> MainMenuUIManager::StartUp() {
    // Brings the layout up to date first, because FlyStar measures positions from it.
    if (_canvas) _canvas->LayoutIfChanged();
    _isDisabed = false;
    SaveManager* save = SaveManager::Instance();
    SceneController* flow = SceneController::Instance();
    if (!save || !flow) co_return;
    if (mainEventPanel && save->userData().JoinedEvent && save->HasMainEvent())
        mainEventPanel->SetActive(true);
    if (levelButton) levelButton->onClick.AddListener([this] { _panelShown = true; });

    const bool won = flow->IsLevelCompleted;
    const bool below = BelowUnlockThreshold(*save);
    bool eventOffered = false;
    EventManager* bus = EventManager::Instance();
    // An offered event comes before the automatic start. Below the threshold, a win goes straight
    // on and a fresh arrival goes on after a short delay, but a player who came back from a level
    // without winning stays in the menu.
    if (won && CheckShowEventPanel()) {
        eventOffered = true;
    } else if (won && below) {
        // The first levels follow each other without the menu.
        if (bus) bus->Broadcast<GameEvents::OnPlayButtonPressed>();
        // This branch leaves before the shared claim further down, so it has to pay the coins
        // itself.
        save->ClaimCoinReward();
        co_return;
    } else if (!won && below && !flow->IsReturnFromGamePlay) {
        co_await Tasks::Delay(kAutoEnterMilliseconds);
        LogUtil::Log("enter level automatically");
        if (bus) bus->Broadcast<GameEvents::OnPlayButtonPressed>();
        co_return;
    } else if (!won && !below) {
        eventOffered = CheckShowEventPanel();
    }
    _panelShown = _panelShown || eventOffered;

    // No early return lies between this lock and the unlock below; one added there would leave the
    // menu without input.
    if (bus) bus->Broadcast<GameEvents::OnPlayerInputLock>();
    save->ClaimCoinReward();
    if (won && !eventOffered) {
        co_await FlyStar();
        // The pause follows even when FlyStar returned at once for want of a part.
        co_await Tasks::Delay(kAfterStarMilliseconds);
    }
    // The event panel that counts the level's event items in comes with the live events; until then
    // there is nothing to wait for, only a finished event to leave.
    UserData& user = save->userData();
    if (user.JoinedEvent && save->HasMainEvent() && user.GetEventProgressData().allCompleted) {
        user.JoinedEvent = false;
        save->SaveUserData();
    }
    if (bus) bus->Broadcast<GameEvents::OnPlayerInputUnlock>();
    // The rating prompt would have the first turn here; there is no review manager yet, so the
    // interstitial always has it.
    if (!_panelShown) InterstitialRule::RunAtMenu(*save, AdManager::Instance());
    co_await ShowTapHint();
}

bool MainMenuUIManager::CheckShowEventPanel() {
    const SaveManager* save = SaveManager::Instance();
    if (!save || !save->HasMainEvent()) return false;
    // An event is loaded, but its join panel comes with the live events: nothing to offer yet.
    LogUtil::Log("main event loaded, no join panel to offer it");
    return false;
}

// Flies at most once per component, and only when every part is there; the flag is set after the
// checks, so a failed attempt does not use up the flight.
Task<void> MainMenuUIManager::FlyStar() {
    RectTransform* root = Root();
    if (!starEffect || !coinAndStarSpawnPosition || !coinResourceBar || !coinResourceBar->coinIconPosition ||
        !root || _starFlown)
        co_return;
    _starFlown = true;
    GameObject* star = starEffect(root);
    auto* node = star->GetComponent<RectTransform>();
    // The spawn point and the coin icon have different parents, so both are converted into the
    // root's space, where the star lives.
    const Vector2 start = UiSpace::CenterIn(*coinAndStarSpawnPosition, *root);
    const Vector2 end = UiSpace::CenterIn(*coinResourceBar->coinIconPosition, *root);
    // Falls back to 1 without a canvas or with a zero scale, which avoids dividing by zero.
    const float pixelsToCanvas = _canvas && _canvas->scaleFactor() > 0.f ? 1.f / _canvas->scaleFactor() : 1.f;
    // A screen 1080 pixels wide at scale 1 gives 1.08 world units, which are then turned into the
    // root's units.
    const float maxSwerve = static_cast<float>(Screen::width()) * pixelsToCanvas * kBulgePerPixel *
                            UiSpace::UnitsPerWorldUnit(root->rect().height);
    float time = 0.f;
    const auto place = [&] {
        const StarPose pose = StarPoseAt(start, end, time, starEffectDuration,
                                         animationCurve(time / starEffectDuration), maxSwerve);
        node->anchoredPosition = pose.position;
        node->transform()->localEulerAngles = {0.f, 0.f, pose.rotation};
    };
    // Placed before the first wait, so the star is not seen at the position it was built with.
    place();
    // Runs until the time has passed the duration, so the final placement is on the end point.
    // Just past 1 the default curve turns negative, and StarPoseAt clamps that to no swerve.
    while (time <= starEffectDuration) {
        co_await Tasks::NextFrame();
        // Fixed steps, not frame time: the flight takes the same number of frames on every device.
        time += Time::fixedDeltaTime();
        place();
    }
    // The burst takes the star's final position, so it has to come before the star is destroyed.
    if (starBombParticleEffect) starBombParticleEffect(root, node->anchoredPosition);
    GameObject::Destroy(star);
}

Task<void> MainMenuUIManager::ShowTapHint() {
    LogUtil::Log("showTapHint_before_delay");
    co_await Tasks::Delay(kTapHintMilliseconds);
    // Everything is looked up after the two-second wait, since the player may have opened the card
    // or left the menu by then.
    SaveManager* save = SaveManager::Instance();
    SceneController* flow = SceneController::Instance();
    if (!save || !flow || !levelButton || save->userData().levelTapHintShown || _isDisabed || _panelShown)
        co_return;
    LogUtil::Log("showTapHint");
    AnalyticsHelper::sendEvent("show_taphint", save->CurrentLevel());
    flow->ShowTapHintPanel(gameObject(), levelButton->gameObject()->GetComponent<RectTransform>());
    // Saved at once, so the hint does not come back on the next visit.
    save->userData().levelTapHintShown = true;
    save->SaveUserData();
}

}  // namespace gf
