// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/JsonFields.h"
#include "game/meta/ads/AdUnit.h"

#include <string>
#include <vector>

namespace gf {

// A named place in the game that shows adverts; only its first unit is used.
struct AdPlacement {
    std::string name;
    bool enable = false;
    std::vector<AdUnit> units;

    // The unit adverts are loaded from, or null when the placement has none.
    const AdUnit* FirstUnit() const { return units.empty() ? nullptr : &units.front(); }
    // The placement and its first unit may both load adverts.
    bool CanLoad() const { return enable && FirstUnit() && FirstUnit()->enable; }

    template <class V>
    void Fields(V& v) {
        v("name", name, kRequired);
        v("enable", enable);
        v("units", units);
    }
    template <class C>
    void Validate(C& check) const {
        check("name", !name.empty(), "a non-empty placement name");
    }
};

}  // namespace gf
