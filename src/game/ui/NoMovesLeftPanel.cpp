// SPDX-License-Identifier: MIT
#include "game/ui/NoMovesLeftPanel.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/EventManager.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"
#include "game/meta/ads/AdManager.h"
#include "game/ui/EndPanelLook.h"

#include <algorithm>
#include <string>

namespace gf {

// Offers a way on when the moves run out: pay coins, watch an advert, or give up. OnEnable prices
// the coin offer and decides whether the advert is still on offer. Both paid routes set movesToAdd
// and meet in ContinueGame, which hands the moves to the level through the event bus and hides the
// panel; giving up opens the try-again panel instead. _numberOfTimesAsked carries over between
// showings and makes the advert offer shrink and then end.
NoMovesLeftPanel* NoMovesLeftPanel::Create(GameObject* parent) {
    using A = AnchorPreset;
    using Look = EndPanelLook;
    RectTransform* root = Look::Root(parent, "NoMovesLeftPanel");
    auto* panel = root->gameObject()->AddComponent<NoMovesLeftPanel>();
    Text* title = nullptr;
    RectTransform* card = Look::Card(root, {920.f, 1100.f}, &title);
    title->text = Localization::Get("out_of_moves");
    panel->coinsText = Look::CoinAmount(card, "Coins", {A::TopCenter, {360.f, 110.f}, {0.f, -150.f}}, 70.f);

    // This layer and the one named ButYouGonnaLoseThese both fill the card and are switched as
    // whole objects; the coin counter and the give-up button sit outside them.
    RectTransform* ask = UiBuilder::Node(card, "FirstAsk", {A::Stretch, {}, {}});
    panel->firstAskPanel = ask->gameObject();
    panel->addMovesText =
        Look::Line(ask, "ExtraMoves", {A::TopCenter, {800.f, 170.f}, {0.f, -300.f}}, "", 110.f);
    RectTransform* row = UiBuilder::Node(ask, "Offers", {A::TopCenter, {820.f, 230.f}, {0.f, -520.f}});
    Look::LabelledButton playOn =
        Look::Pressable(row, "PlayOn", {A::MiddleLeft, {400.f, 220.f}, {}}, Look::kGreen, "");
    panel->playOnContainer = playOn.node;
    panel->playOnButton = playOn.button;
    // The price with its coin takes the place of the button's own text.
    playOn.label->gameObject()->SetActive(false);
    panel->addMovesCostText =
        Look::CoinAmount(playOn.node, "Price", {A::Center, {300.f, 110.f}, {0.f, 6.f}}, 72.f);
    Look::LabelledButton watch = Look::Pressable(row, "WatchAd", {A::MiddleRight, {400.f, 220.f}, {}},
                                                 Look::kOrange, Localization::Get("watch"));
    panel->watchAdButton = watch.button;
    panel->watchAdText = watch.label;
    RectTransform* lose = UiBuilder::Node(card, "ButYouGonnaLoseThese", {A::Stretch, {}, {}});
    lose->gameObject()->SetActive(false);
    panel->butYouGonnaLoseThesePanel = lose->gameObject();

    panel->exitButton = Look::Pressable(card, "GiveUp", {A::BottomCenter, {520.f, 170.f}, {0.f, 140.f}},
                                        Look::kRed, Localization::Get("give_up"))
                            .button;
    panel->toastContainer = Look::MessageStrip(card, &panel->toast);
    return panel;
}

void NoMovesLeftPanel::OnEnable() {
    RewardedAdPanel::OnEnable();
    // The level keeps the player's input locked while it is out of moves; the panel needs the screen.
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnPlayerInputUnlock>();
    Wire(exitButton, [this] { OnExit(); });
    Wire(playOnButton, [this] { OnPlayOn(); });
    const SaveManager* save = SaveManager::Instance();
    // With no save or no price entry this stays 0, and the minimum cost below applies.
    int configured = 0;
    if (save) {
        const auto& prices = save->GetGameData().BoosterInfos;
        if (auto entry = prices.find(kContinuePriceEntry); entry != prices.end())
            configured = entry->second.Price;
    }
    _extraMoveCost = std::max(kMinimumMoveCost, configured);
    // Shown from the same continuePrice() that OnPlayOn charges, so the two agree.
    addMovesCostText->text = std::to_string(continuePrice());
    // The coin route's amount is the default; the advert route replaces it only once its reward
    // arrives.
    movesToAdd = kMovesByCoins;
    addMovesText->text = Localization::Format("extra_moves", movesToAdd);
    ShowCoins();
    AnalyticsHelper::sendEvent("no_move_left_panel_show", "");
    Wire(watchAdButton, [this] { OnWatchAd(); });
    // The limit is inclusive: with AddMoveByAdTimes at 2, the advert is still offered when the
    // counter is 2 and gone at 3.
    const bool adOffered = save && save->GetGameData().AddMoveByAdTimes >= _numberOfTimesAsked;
    watchAdButton->gameObject()->SetActive(adOffered);
    if (!adOffered) {
        // With the advert button hidden, the coin offer moves to the middle of the row.
        CentreHorizontally(playOnContainer);
        return;
    }
    // Fewer moves each time, but at least 3: a counter of 1 gives 5, 2 gives 4, 3 and above give
    // 3.
    adMovesByAd = std::max(3, 6 - _numberOfTimesAsked);
    const std::string& watch = Localization::Get("watch");
    // The amount is written out only at 4 or below; at 5 the button just says watch.
    watchAdText->text = adMovesByAd <= 4 ? watch + " +" + std::to_string(adMovesByAd) : watch;
}

void NoMovesLeftPanel::ShowCoins() {
    if (const SaveManager* save = SaveManager::Instance())
        coinsText->text = std::to_string(save->GetCoinAmount());
}

void NoMovesLeftPanel::OnPlayOn() {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    const int cost = continuePrice();
    // Having exactly the price is enough. With less, the panel stays open and nothing is charged.
    if (save->GetCoinAmount() < cost) {
        AnalyticsHelper::sendEvent("no_move_left_continue_coin_notenough", "");
        if (showToast) showToast(Localization::Get("coin_not_enough"));
        return;
    }
    AnalyticsHelper::sendEvent("no_move_left_continue_coin", "");
    // Coins are taken before the game continues, and the counter is refreshed from the save.
    save->AdjustCoinAmount(-cost);
    ShowCoins();
    ContinueGame();
}

void NoMovesLeftPanel::OnWatchAd() {
    // Ignores presses while an advert is already loading.
    if (loadingAd()) return;
    if (const SaveManager* save = SaveManager::Instance())
        AnalyticsHelper::sendEvent("no_move_left_load_ad", save->CurrentLevel());
    // Moves are granted only in this callback, so until the reward comes the panel stays as it was
    // and the coin offer still stands.
    LoadAndShowRewardedAd(std::string(AdManager::kAddMovesLabel), [this] {
        AnalyticsHelper::sendEvent("no_move_left_continue_ad", "");
        movesToAdd = adMovesByAd;
        ContinueGame();
    });
}

void NoMovesLeftPanel::ContinueGame() {
    // The input lock handed over on opening goes back to the level, which lifts it when the moves arrive;
    // the panel's board lock goes with the panel.
    if (EventManager* bus = EventManager::Instance()) {
        // Must come before the move broadcast: the level lifts the lock when the moves arrive, so
        // a lock sent afterwards would stay on.
        bus->Broadcast<GameEvents::OnPlayerInputLock>();
        bus->Broadcast<GameEvents::OnMoveCountChanged>(movesToAdd);
    }
    Hide();
    // Puts the first question back for the next showing.
    if (firstAskPanel) firstAskPanel->SetActive(true);
    if (butYouGonnaLoseThesePanel) butYouGonnaLoseThesePanel->SetActive(false);
    // Counts coin and advert continues alike, so paying with coins also lowers the next advert's
    // moves.
    ++_numberOfTimesAsked;
}

// Unlike ContinueGame, this sends no input lock and leaves the counter alone, so the try-again
// panel opens with input unlocked.
void NoMovesLeftPanel::OnExit() {
    AnalyticsHelper::sendEvent("no_move_left_exit", "");
    Hide();
    if (firstAskPanel) firstAskPanel->SetActive(false);
    if (butYouGonnaLoseThesePanel) butYouGonnaLoseThesePanel->SetActive(false);
    if (tryAgainPanel) tryAgainPanel->SetActive(true);
}

}  // namespace gf
