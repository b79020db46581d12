// SPDX-License-Identifier: MIT
#include "game/meta/ads/HouseAdSettings.h"

#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/Paths.h"
#include "game/core/LogUtil.h"
#include "game/meta/NetSettings.h"

namespace gf {
namespace {

// The settings file seen from the house network: read as a field of the file, so that an error names
// "houseAds.fillRate".
struct SettingsFile {
    HouseAdSettings* settings;
    template <class V>
    void Fields(V& v) {
        v(HouseAdSettings::kMember, *settings);
    }
};

}  // namespace

// Reads only the house network's member. A missing member gives the defaults, but a document that
// is not an object throws: find would simply report nothing there and hide the mistake.
HouseAdSettings HouseAdSettings::FromSettings(const nlohmann::json& settings, std::string_view fileName) {
    HouseAdSettings read;
    if (!settings.is_object()) throw JsonError(std::string(fileName), "", "expected an object");
    const auto it = settings.find(kMember);
    if (it == settings.end()) return read;
    // Holds a pointer to the result, so ReadJson writes straight into what is returned.
    SettingsFile file{&read};
    ReadJson(settings, file, fileName);
    return read;
}

HouseAdSettings HouseAdSettings::Load() {
    const std::string path = Paths::DataFile(NetSettings::kFileName);
    if (!FileSystem::Exists(path)) return {};
    try {
        return FromSettings(ParseJson(FileSystem::ReadText(path).value_or(""), NetSettings::kFileName),
                            NetSettings::kFileName);
    } catch (const JsonError& e) {
        // The defaults replace the whole set, not just the faulty field: one bad value also
        // discards the good ones beside it.
        LogUtil::LogError(std::string(e.what()) + "; the house adverts keep their defaults");
        return {};
    }
}

}  // namespace gf
