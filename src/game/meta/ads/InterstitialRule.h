// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gf {

class AdManager;
class SaveManager;

// When the main menu shows an interstitial: not in the first 20 s, only when the configuration asks
// for them, from the start level on, on every interval-th visit, 30 s after the last advert, and
// only with one loaded. A due advert that cannot be shown stays due (the counter waits for it).
class InterstitialRule {
public:
    static constexpr double kMinSecondsSinceStart = 20.0;
    static constexpr int64_t kMinMillisecondsSinceLastAd = 30001;

    struct Inputs {
        double secondsSinceStart = 0.0;
        bool showAdBetweenLevel = false;
        int currentLevel = 0;
        int showAdStartLevel = 0;
        int showAdInterval = 0;
        int showAdChance = 0;
        int64_t millisecondsSinceLastAd = 0;
        bool adLoaded = false;
    };
    enum class Outcome {
        Nothing,  // the counter stays
        Count,    // the counter goes up, no advert
        Show,     // the counter goes up and the interstitial shows
    };

    static Outcome Decide(const Inputs& in);

    // The menu's turn: reads the clock, the configuration, the save and the ad manager, counts in the
    // user data (saved with its next write) and shows the advert. True when it did.
    static bool RunAtMenu(SaveManager& save, AdManager& ads);
};

}  // namespace gf
