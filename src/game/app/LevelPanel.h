// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace gf {

class Button;
class GameObject;
class Image;
class ItemDatabaseSO;
class RectTransform;
class Text;

// The current level's card: the menu's level button opens it (unless the player must be online), it
// shows the level's number, goals and background, and its play button starts the level. Return and
// Space open it and start at once.
class LevelPanel : public Component {
public:
    // Levels below this one never ask for a connection.
    static constexpr int kNetworkFreeLevels = 5;
    static constexpr bool kLongToast = true;

    GameObject* _panel = nullptr;
    Button* _openLevelPanelButton = nullptr;
    Button* _startLevelButton = nullptr;
    Text* levelButtonText = nullptr;
    Text* levelBannerText = nullptr;
    // Builds one goal icon under the row: an image with a text child.
    std::function<GameObject*(RectTransform* parent)> goalPrefab;
    RectTransform* goalParent = nullptr;
    Image* backgroundImage = nullptr;
    const ItemDatabaseSO* itemDatabase = nullptr;
    // Whether the device is online; the desktop has no reachability probe and counts as online.
    std::function<bool()> networkReachable = [] { return true; };
    int currentBackgroundID = 0;

    // Whether the player must get online before this level: the rule is on, the device is offline and
    // too few adverts have paid for the levels played so far.
    static bool NeedsNetwork(bool ruleOn, bool online, int level, int showAdTimes);
    // The start button's press: the buy-heart panel without a heart, else the level.
    static void StartLevel();

    void Refresh();
    // Opens the card unless the network rule keeps it closed; whether it opened.
    bool Open();
    bool isOpen() const;

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelDownloaded(int level);
    void ShowGoals();
    void ShowBackground();

    bool _hasNewLevel = false;
    int _openListener = -1;
};

}  // namespace gf
