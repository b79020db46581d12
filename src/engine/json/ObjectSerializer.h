// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/Json.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// Saves and loads the game's own records (user data, level files) in the envelope described
// in docs/formats.md: a "$type" tag per named record, members by name, rank-2 arrays with
// their dims, every map as key/value pairs. Driven by the same Fields() as plain JSON.
class ObjectSerializer {
public:
    // `indent` < 0 writes one compact line.
    template <NamedJsonRecord T>
    static std::string Serialize(const T& value, int indent = -1) {
        return ToJson(value).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    template <NamedJsonRecord T>
    static std::vector<uint8_t> SerializeBytes(const T& value, int indent = -1) {
        const std::string text = Serialize(value, indent);
        return {text.begin(), text.end()};
    }

    // Throws JsonError naming `fileName`, the field and what was expected.
    template <NamedJsonRecord T>
    static T Deserialize(std::string_view text, std::string_view fileName) {
        return FromJson<T>(ParseJson(text, fileName), fileName);
    }
    template <NamedJsonRecord T>
    static T Deserialize(std::span<const uint8_t> bytes, std::string_view fileName) {
        return Deserialize<T>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                              fileName);
    }

    template <NamedJsonRecord T>
    static nlohmann::json ToJson(const T& value) {
        return JsonWriter(JsonStyle::Envelope).Write(value);
    }
    template <NamedJsonRecord T>
    static T FromJson(const nlohmann::json& j, std::string_view fileName) {
        T value{};
        JsonReader reader{std::string(fileName), JsonStyle::Envelope};
        reader.Read(j, value);
        return value;
    }
};

}  // namespace gf
