// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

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

// The unqualified name of an object's dynamic type ("MatchItemAction"), for reports.
template <typename T>
std::string DynamicTypeName(const T& object) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(object).name();
    const size_t lastColon = name.rfind("::");
    return lastColon == std::string::npos ? name : name.substr(lastColon + 2);
}

}  // namespace gf
