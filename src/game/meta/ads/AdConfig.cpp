// SPDX-License-Identifier: MIT
#include "game/meta/ads/AdConfig.h"

#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "engine/resources/Resources.h"
#include "game/core/LogUtil.h"

#include <algorithm>
#include <filesystem>

namespace gf {

// Turns the advert configuration's text into placements and looks them up in both directions, from
// a unit id to its placement's name and from a name to the placement. Parse lets a JsonError
// through, while LoadResource logs it and returns an empty configuration, so a bad resource costs
// the adverts and not the start of the game.
std::string AdConfig::getPlacement(std::string_view adUnitId) const {
    for (const AdPlacement& placement : placements) {
        const bool has = std::any_of(placement.units.begin(), placement.units.end(),
                                     [&](const AdUnit& unit) { return unit.ad_id == adUnitId; });
        if (has) return placement.name;
    }
    return {};
}

// The pointer refers into `placements`, so it holds only while that vector is unchanged. With
// duplicate names the first wins.
const AdPlacement* AdConfig::FindPlacement(std::string_view name) const {
    const auto it = std::find_if(placements.begin(), placements.end(),
                                 [&](const AdPlacement& placement) { return placement.name == name; });
    return it == placements.end() ? nullptr : &*it;
}

AdConfig AdConfig::Parse(std::string_view text, std::string_view fileName) {
    return ParseJson<AdConfig>(text, fileName);
}

AdConfig AdConfig::LoadResource(std::string_view resource) {
    const std::optional<std::string> text = Resources::LoadText(resource);
    if (!text) {
        LogUtil::LogError("ad config: no resource \"" + std::string(resource) + "\"; no adverts");
        return {};
    }
    try {
        // Errors name the file as the resources hold it ("ad.json"), not where this machine keeps it.
        const std::string file =
            std::filesystem::path(Resources::Find(resource).value_or(std::string(resource)))
                .filename()
                .string();
        return Parse(*text, file);
    } catch (const JsonError& e) {
        LogUtil::LogError(std::string(e.what()) + "; no adverts");
        return {};
    }
}

}  // namespace gf
