// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace gf {

// Plain JSON records by field name. `fileName` only names the input in errors.

// Reads into `out`, keeping its values for missing fields; throws JsonError.
template <class T>
void ReadJson(const nlohmann::json& j, T& out, std::string_view fileName) {
    JsonReader reader{std::string(fileName), JsonStyle::Plain};
    reader.Read(j, out);
}

template <class T>
T ReadJson(const nlohmann::json& j, std::string_view fileName) {
    T value{};
    ReadJson(j, value, fileName);
    return value;
}

template <class T>
nlohmann::json WriteJson(const T& value) {
    return JsonWriter(JsonStyle::Plain).Write(value);
}

// Every JSON text the game reads passes these limits before it is parsed, so that no later copy,
// error message or reader recursion can run out of stack on outside data. The shipped files nest 6
// deep and the largest is 13 KB.
inline constexpr size_t kMaxJsonDepth = 64;
inline constexpr size_t kMaxJsonBytes = 8 * 1024 * 1024;

// Parses text as JSON, throwing JsonError (with the parser's position) when it is not JSON, nests
// deeper than kMaxJsonDepth or is longer than kMaxJsonBytes.
nlohmann::json ParseJson(std::string_view text, std::string_view fileName);

template <class T>
T ParseJson(std::string_view text, std::string_view fileName) {
    return ReadJson<T>(ParseJson(text, fileName), fileName);
}

}  // namespace gf
