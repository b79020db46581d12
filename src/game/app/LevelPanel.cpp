// SPDX-License-Identifier: MIT
#include "game/app/LevelPanel.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/SceneController.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/AnalyticsHelper.h"
#include "game/meta/SaveManager.h"

#include <spdlog/fmt/fmt.h>

namespace gf {
namespace {

// Fills the menu's level button, goal row and background from the save, and decides whether the
// level panel may open and the level may start. Refresh does the filling, on Awake and again when
// the current level's data has been downloaded. Opening can be refused by the network rule and
// starting by a lack of hearts; a start that passes is only announced on the bus.
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
// Distance between the centres of neighbouring goal icons in the row.
constexpr float kGoalSpacing = 190.f;

}  // namespace

bool LevelPanel::NeedsNetwork(bool ruleOn, bool online, int level, int showAdTimes) {
    // Offline play past the free levels needs one shown ad for every two levels. Five levels past
    // them gives 5 / 2 = 2, so 0 or 1 ads still need the network and 2 do not; one level past
    // gives 0 and needs none.
    return ruleOn && !online && showAdTimes < (level - kNetworkFreeLevels) / 2;
}

void LevelPanel::StartLevel() {
    const SaveManager* save = SaveManager::Instance();
    // A missing save is handled like an empty heart count: the buy-heart panel is offered and
    // nothing starts.
    if (!save || save->GetHeartAmount() <= 0) {
        if (SceneController* flow = SceneController::Instance())
            flow->ShowBuyHeartPanel(SceneController::SafeArea());
        return;
    }
    LogUtil::Log("Init Panel");
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnPlayButtonPressed>();
}

void LevelPanel::Awake() { Refresh(); }

void LevelPanel::OnEnable() {
    // The returned handle is kept because OnDisable needs it to remove this very listener.
    if (_openLevelPanelButton) _openListener = _openLevelPanelButton->onClick.AddListener([this] { Open(); });
    if (EventManager* bus = EventManager::Instance())
        bus->AddHandler<GameEvents::OnLevelDownloaded>(this, &LevelPanel::OnLevelDownloaded);
}

void LevelPanel::OnDisable() {
    if (_openLevelPanelButton) _openLevelPanelButton->onClick.RemoveListener(_openListener);
    if (EventManager* bus = EventManager::Instance())
        bus->RemoveHandler<GameEvents::OnLevelDownloaded>(this, &LevelPanel::OnLevelDownloaded);
}

void LevelPanel::Update() {
    const Input* input = Input::Current();
    if (!input || !(input->WasPressed(Key::Return) || input->WasPressed(Key::Space))) return;
    // One key press does both steps: it opens a closed panel and starts the level at once. If Open
    // refuses, nothing starts.
    if (isOpen() || Open()) StartLevel();
}

bool LevelPanel::isOpen() const { return _panel && _panel->activeSelf(); }

void LevelPanel::OnLevelDownloaded(int level) {
    SaveManager* save = SaveManager::Instance();
    // A download for another level changes nothing on display, so it is ignored.
    if (!save || level != save->GetCurrentLevel()) return;
    save->SetLevelIndex(level);
    LogUtil::Log("level data downloaded, reload...");
    Refresh();
}

void LevelPanel::Refresh() {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    // Must come first: HasNewLevel also loads the level's record, which ShowGoals and
    // ShowBackground read below.
    _hasNewLevel = save->HasNewLevel();
    const std::string name = Localization::Format("level", save->GetCurrentLevel());
    for (Text* text : {levelButtonText, levelBannerText}) {
        if (!text) continue;
        text->text = name;
        text->color = kWhite;
    }
    ShowGoals();
    ShowBackground();
}

// Rebuilds the whole row on each call. It uses the save unchecked, relying on Refresh having
// returned early when there is none.
void LevelPanel::ShowGoals() {
    const SaveManager* save = SaveManager::Instance();
    if (!goalParent || !goalPrefab || !itemDatabase) return;
    while (goalParent->transform()->childCount() > 0) {
        GameObject* old = goalParent->transform()->GetChild(0)->gameObject();
        // Detaching lowers childCount, which lets the loop end whether or not Destroy removes the
        // object at once.
        old->SetParent(nullptr);
        GameObject::Destroy(old);
    }
    const std::vector<int>& ids = save->GetCurrentLevelGoalIds();
    const std::vector<int>& amounts = save->GetCurrentLevelGoalAmounts();
    // The shorter list decides, so 3 ids with 2 amounts show 2 goals and no index runs past either
    // list.
    const size_t count = std::min(ids.size(), amounts.size());
    for (size_t i = 0; i < count; ++i) {
        GameObject* goal = goalPrefab(goalParent);
        // Centres the row on the parent: 3 goals stand at -190, 0 and 190, 2 goals at -95 and 95.
        if (auto* node = goal->GetComponent<RectTransform>())
            node->anchoredPosition = {(static_cast<float>(i) - (count - 1) * 0.5f) * kGoalSpacing, 0.f};
        if (auto* icon = goal->GetComponent<Image>()) {
            // Goals can be boosters as well as normal items, and the two have separate sprite
            // lookups.
            const bool normal = itemDatabase->NormalItems.contains(ids[i]);
            icon->sprite =
                normal ? itemDatabase->GetItemSprite(ids[i]) : itemDatabase->GetBoosterSprite(ids[i]);
        }
        if (auto* amount = goal->GetComponentInChildren<Text>(true))
            amount->text = std::to_string(amounts[i]);
    }
}

void LevelPanel::ShowBackground() {
    const SaveManager* save = SaveManager::Instance();
    const int id = save->GetCurrentLevelData().backgroundID;
    // Without a database the id is not remembered, so a later Refresh can still set the picture.
    if (id == currentBackgroundID || !itemDatabase) return;
    currentBackgroundID = id;
    const auto found = itemDatabase->Backgrounds.find(id);
    // An id the database does not know leaves the previous background in place.
    if (found != itemDatabase->Backgrounds.end() && backgroundImage) backgroundImage->sprite = found->second;
}

bool LevelPanel::Open() {
    SceneController* flow = SceneController::Instance();
    if (flow) flow->HideTapHint();
    SaveManager* save = SaveManager::Instance();
    if (!save) return false;
    const bool online = networkReachable();
    const bool ruleOn = save->GetGameData().NeedNetwork;
    LogUtil::LogFormat("network: {0}, need network: {1}", online, ruleOn);
    const int level = save->GetCurrentLevel();
    // A refusal is logged, sent to analytics and shown as a toast, and the false result keeps
    // Update from starting the level.
    if (NeedsNetwork(ruleOn, online, level, save->userData().showAdTimes)) {
        LogUtil::Log("no network");
        AnalyticsHelper::sendEvent("need_network", std::to_string(level));
        if (flow) flow->ShowToast(SceneController::SafeArea(), Localization::Get("need_network"), kLongToast);
        return false;
    }
    LogUtil::Log("Open Level Panel");
    if (_panel) _panel->SetActive(true);
    return true;
}

}  // namespace gf
