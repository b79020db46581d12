// SPDX-License-Identifier: MIT
#include "engine/localization/TextFormat.h"

#include <optional>
#include <set>

namespace gf {
namespace {

// More digits than this is no placeholder anyone meant.
constexpr size_t kMaxDigits = 3;

// `length` includes both braces: "{12}" gives index 12 and length 4.
struct Placeholder {
    size_t index;
    size_t length;
};

// The placeholder starting at `at` (a '{'), or nullopt.
std::optional<Placeholder> ReadPlaceholder(std::string_view pattern, size_t at) {
    size_t end = at + 1;
    size_t index = 0;
    // Stopping after three digits keeps index at 999 or less, so it cannot overflow. "{1234}"
    // stops at the 4, which is not a closing brace, and is therefore no placeholder.
    while (end < pattern.size() && end - at - 1 < kMaxDigits && pattern[end] >= '0' && pattern[end] <= '9') {
        index = index * 10 + static_cast<size_t>(pattern[end] - '0');
        ++end;
    }
    // Rejects "{}", a pattern that ends early, and any other character before the closing brace.
    if (end == at + 1 || end >= pattern.size() || pattern[end] != '}') return std::nullopt;
    return Placeholder{index, end - at + 1};
}

}  // namespace

// Makes a single pass and never rescans inserted arguments, so an argument containing "{0}"
// appears literally.
std::string TextFormat::Apply(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            if (const auto placeholder = ReadPlaceholder(pattern, i);
                placeholder && placeholder->index < args.size()) {
                out += args[placeholder->index];
                i += placeholder->length;
                continue;
            }
        }
        // Copies one character only, so after a stray brace the next is tried afresh: "{{0}" with
        // "7" gives "{7".
        out += pattern[i++];
    }
    return out;
}

std::string TextFormat::PlaceholderSignature(std::string_view pattern) {
    std::set<size_t> used;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') continue;
        // Counts numbers whether or not an argument exists for them. The set sorts and merges:
        // "{1} of {0}, {1}" gives "{0}{1}".
        if (const auto placeholder = ReadPlaceholder(pattern, i)) used.insert(placeholder->index);
    }
    std::string signature;
    for (size_t index : used) signature += "{" + std::to_string(index) + "}";
    return signature;
}

}  // namespace gf
