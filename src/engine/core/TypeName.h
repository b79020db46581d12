// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace gf {

// The unqualified name of a type ("SaveManager"), for messages; no RTTI needed.
template <typename T>
constexpr std::string_view TypeName() {
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;  // "... [with T = gf::SaveManager; ...]"
    constexpr std::string_view marker = "T = ";
    constexpr size_t start = pretty.find(marker) + marker.size();
    constexpr size_t end = pretty.find_first_of(";]", start);
    constexpr std::string_view full = pretty.substr(start, end - start);
    constexpr size_t lastColon = full.rfind("::");
    return lastColon == std::string_view::npos ? full : full.substr(lastColon + 2);
}

}  // namespace gf
