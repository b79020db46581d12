// SPDX-License-Identifier: MIT
#include "engine/json/Json.h"

namespace gf {

nlohmann::json ParseJson(std::string_view text, std::string_view fileName) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers too large for a double ("1e999") both end here. Drop the
        // library's "[json.exception.parse_error.101] " prefix; keep its position and reason.
        std::string_view reason = e.what();
        if (const auto end = reason.find("] "); reason.starts_with("[json.exception") && end != reason.npos) {
            reason.remove_prefix(end + 2);
        }
        throw JsonError(std::string(fileName), "", "invalid JSON: " + std::string(reason));
    }
}

}  // namespace gf
