// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/JsonFields.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace gf {

// How the house network behaves, so that every advert path can be reached on purpose: member
// "houseAds" of "settings.json" in the data folder (docs/ads.md).
struct HouseAdSettings {
    static constexpr std::string_view kMember = "houseAds";

    // Share of loads that get an advert, spread evenly: 0.5 fills every second load.
    double fillRate = 1.0;
    int loadDelayMs = 1500;
    // The first this-many loads fail as if the network were down.
    int loadFailures = 0;
    // The first this-many shows fail to display.
    int displayFailures = 0;
    bool startupFails = false;
    int startupDelayMs = 300;
    // Seconds before the close button (interstitial) or the reward (rewarded).
    int countdownSeconds = 5;
    // US dollars reported per impression.
    double revenue = 0.0015;

    template <class V>
    void Fields(V& v) {
        v("fillRate", fillRate);
        v("loadDelayMs", loadDelayMs);
        v("loadFailures", loadFailures);
        v("displayFailures", displayFailures);
        v("startupFails", startupFails);
        v("startupDelayMs", startupDelayMs);
        v("countdownSeconds", countdownSeconds);
        v("revenue", revenue);
    }
    template <class C>
    void Validate(C& check) const {
        check("fillRate", fillRate >= 0.0 && fillRate <= 1.0, "a share from 0 to 1");
        check("loadDelayMs", loadDelayMs >= 0, "at least 0");
        check("loadFailures", loadFailures >= 0, "at least 0");
        check("displayFailures", displayFailures >= 0, "at least 0");
        check("startupDelayMs", startupDelayMs >= 0, "at least 0");
        check("countdownSeconds", countdownSeconds >= 1 && countdownSeconds <= 60, "1 to 60 seconds");
        check("revenue", revenue >= 0.0, "at least 0");
    }

    // The data folder's settings file; absent gives the defaults, bad ones too with an error logged.
    static HouseAdSettings Load();
    // The member of a settings object; throws JsonError naming `fileName` and the field.
    static HouseAdSettings FromSettings(const nlohmann::json& settings, std::string_view fileName);
};

}  // namespace gf
