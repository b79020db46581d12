// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/JsonFields.h"

#include <string>
#include <string_view>

namespace gf {

// One ad unit of a placement: the SDK's identifier and the kind of advert it serves.
struct AdUnit {
    static constexpr std::string_view kInterstitialType = "int";

    bool enable = false;
    std::string ad_id;
    // "int" for an interstitial; anything else ("reward") is a rewarded unit.
    std::string type;

    bool IsInterstitial() const { return type == kInterstitialType; }

    template <class V>
    void Fields(V& v) {
        v("enable", enable);
        v("ad_id", ad_id, kRequired);
        v("type", type, kRequired);
    }
    template <class C>
    void Validate(C& check) const {
        check("ad_id", !ad_id.empty(), "a non-empty ad unit id");
    }
};

}  // namespace gf
