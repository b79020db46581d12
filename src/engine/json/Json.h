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

// Parses text as JSON, throwing JsonError (with the parser's position) when it is not JSON.
nlohmann::json ParseJson(std::string_view text, std::string_view fileName);

template <class T>
T ParseJson(std::string_view text, std::string_view fileName) {
    return ReadJson<T>(ParseJson(text, fileName), fileName);
}

}  // namespace gf
