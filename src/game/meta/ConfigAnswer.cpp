// SPDX-License-Identifier: MIT
#include "game/meta/ConfigAnswer.h"

#include "engine/json/JsonError.h"

#include <charconv>

namespace gf {

// Turns the service's reply into a code, an optional record and an error text. The code decides
// whether there is an answer at all, so it is read first; the record is kept as raw JSON for
// Record to map later.
std::optional<ConfigAnswer> ConfigAnswer::Parse(std::string_view body, std::string_view source) {
    const nlohmann::json json = ParseJson(body, source);
    if (!json.is_object()) return std::nullopt;
    const auto code = json.find("code");
    if (code == json.end()) return std::nullopt;

    ConfigAnswer answer;
    if (code->is_string()) {
        const std::string& text = code->get_ref<const std::string&>();
        const char* end = text.data() + text.size();
        const auto [rest, failure] = std::from_chars(text.data(), end, answer.code);
        // The whole text must be the number: "12x" stops before the end and a value beyond 32 bits
        // sets `failure`.
        if (failure != std::errc() || rest != end || text.empty()) {
            throw JsonError(std::string(source), "code",
                            "expected a 32-bit integer as text, got " + JsonReader::ShowValue(*code));
        }
    } else {
        ReadJson(*code, answer.code, source);
    }
    if (const auto data = json.find("data"); data != json.end() && data->is_object()) {
        // A null record counts as absent, but its type is not checked here.
        if (const auto config = data->find("app_config"); config != data->end() && !config->is_null()) {
            answer.appConfig = *config;
        }
    }
    if (const auto error = json.find("error"); error != json.end() && !error->is_null()) {
        answer.error = error->is_string() ? error->get<std::string>() : JsonReader::ShowValue(*error);
    }
    return answer;
}

}  // namespace gf
