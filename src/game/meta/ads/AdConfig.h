// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/JsonFields.h"
#include "game/meta/ads/AdPlacement.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// The advert placements of the built-in resource "ad".
struct AdConfig {
    static constexpr std::string_view kResource = "ad";

    std::vector<AdPlacement> placements;
    int64_t file_version = 0;
    int report_percent = 0;
    int update_interval = 0;

    // The name of the first placement with a unit of that id; empty when none has.
    std::string getPlacement(std::string_view adUnitId) const;
    // The placement of that name, or null.
    const AdPlacement* FindPlacement(std::string_view name) const;

    // The built-in resource; missing or bad (logged with file and field) gives no placements.
    static AdConfig LoadResource(std::string_view resource = kResource);
    // Throws JsonError naming `fileName` and the field.
    static AdConfig Parse(std::string_view text, std::string_view fileName);

    template <class V>
    void Fields(V& v) {
        v("placements", placements, kRequired);
        v("file_version", file_version);
        v("report_percent", report_percent);
        v("update_interval", update_interval);
    }
};

}  // namespace gf
