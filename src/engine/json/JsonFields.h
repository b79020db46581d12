// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/Grid2D.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gf {

// Passed as third argument of a field declaration: the field must be present in the input.
struct JsonRequiredTag {};
inline constexpr JsonRequiredTag kRequired{};

// The two JSON shapes of a record: plain JSON (maps with string or integer keys as objects),
// and the object serializer's envelope (type tags, every map as key/value pairs).
enum class JsonStyle { Plain, Envelope };

namespace json_detail {

struct FieldProbe {
    template <class F>
    void operator()(std::string_view, F&) {}
    template <class F>
    void operator()(std::string_view, F&, JsonRequiredTag) {}
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
struct IsGrid : std::false_type {};
template <class T>
struct IsGrid<Grid2D<T>> : std::true_type {};

}  // namespace json_detail

// A record lists its fields once, by their JSON names, for every reader and writer:
//     template <class V> void Fields(V& v) { v("currentLevel", currentLevel); v("boards", boards); }
template <class T>
concept JsonRecord = std::is_class_v<T> && requires(T& record, json_detail::FieldProbe& probe) {
    record.Fields(probe);
};

// A record saved through the object serializer names itself for the envelope's "$type":
//     static constexpr std::string_view kTypeName = "UserData";
template <class T>
concept NamedJsonRecord = JsonRecord<T> && requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

template <class T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool>;

}  // namespace gf
