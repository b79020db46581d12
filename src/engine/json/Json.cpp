// SPDX-License-Identifier: MIT
#include "engine/json/Json.h"

namespace gf {
namespace {

// Counts brackets outside strings; cheaper than the parse and done before anything is built.
void CheckDepth(std::string_view text, std::string_view fileName) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                throw JsonError(std::string(fileName), "",
                                "invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) +
                                    " levels at byte " + std::to_string(i));
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, std::string_view fileName) {
    if (text.size() > kMaxJsonBytes) {
        throw JsonError(std::string(fileName), "",
                        "invalid JSON: expected at most " + std::to_string(kMaxJsonBytes) + " bytes, got " +
                            std::to_string(text.size()));
    }
    CheckDepth(text, fileName);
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
