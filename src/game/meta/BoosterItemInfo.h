// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/StringI18n.h"

#include <string>

namespace gf {

// Price and texts of a booster, power-up or other purchase.
struct BoosterItemInfo {
    int Price = 0;
    std::string Name;
    StringI18n DescI;

    template <class V>
    void Fields(V& v) {
        v("Price", Price);
        v("Name", Name);
        v("DescI", DescI);
    }
    bool operator==(const BoosterItemInfo&) const = default;
};

}  // namespace gf
