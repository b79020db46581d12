// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/Json.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace gf {

// The configuration service's answer to a configuration or event request: a result code, the new
// record for code 0, and an error text for the log.
struct ConfigAnswer {
    static constexpr int kNewRecord = 0;
    static constexpr int kNotChanged = 9029;

    int code = 0;
    // "data" -> "app_config", when present.
    std::optional<nlohmann::json> appConfig;
    // The "error" member as text (a string as is, anything else as JSON); empty when absent.
    std::string error;

    // nullopt when the body has no "code" (such answers are ignored without a message). Throws
    // JsonError when the body is not JSON or "code" is neither a 32-bit integer nor its decimal text.
    static std::optional<ConfigAnswer> Parse(std::string_view body, std::string_view source);

    // The new record mapped from "app_config"; throws JsonError (also when it is absent).
    template <class T>
    T Record(std::string_view source) const {
        if (!appConfig)
            throw JsonError(std::string(source), "data.app_config", "expected an object, got nothing");
        return ReadJson<T>(*appConfig, source);
    }
    // "app_config" as the text written to the downloaded file.
    std::string AppConfigText() const { return appConfig ? appConfig->dump() : std::string(); }
    // The log line of an answer with any other code.
    std::string ErrorLine() const { return "api error:" + std::to_string(code) + " message:" + error; }
};

}  // namespace gf
