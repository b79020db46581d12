// SPDX-License-Identifier: MIT
#include "game/meta/NetSettings.h"

#include "engine/json/Json.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/Paths.h"
#include "game/core/LogUtil.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace gf {
namespace {

// Reads the service addresses from a JSON file and turns each problem into an empty address
// instead of a failure. LoadFile looks at the file alone, and Load puts the command-line override
// on top. Each address is checked by itself, so one of the wrong type does not cost the other.
std::string TextMember(const nlohmann::json& json, const char* name, const std::string& path) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) return {};
    if (!it->is_string()) {
        LogUtil::LogError(path + ": " + name + ": expected a text, got " + JsonReader::ShowValue(*it));
        return {};
    }
    return it->get<std::string>();
}

}  // namespace

NetSettings NetSettings::LoadFile(const std::string& path) {
    NetSettings settings;
    if (!FileSystem::Exists(path)) return settings;
    try {
        const nlohmann::json json = ParseJson(FileSystem::ReadText(path).value_or(""), path);
        if (!json.is_object()) {
            LogUtil::LogError(path + ": expected an object, got " + JsonReader::DescribeValue(json));
            return settings;
        }
        // The whole text is parsed before the first assignment, so a syntax error leaves both
        // addresses empty.
        settings.apiHost = TextMember(json, "apiHost", path);
        settings.worldTimeUrl = TextMember(json, "worldTimeUrl", path);
    } catch (const std::exception& e) {
        LogUtil::LogError(e.what());
    }
    return settings;
}

NetSettings NetSettings::Load() {
    NetSettings settings = LoadFile(Paths::DataFile(kFileName));
    // The test is whether an override was given, not whether it has text: an empty one also
    // replaces the file's address.
    if (apiHostOverride) settings.apiHost = *apiHostOverride;
    return settings;
}

}  // namespace gf
