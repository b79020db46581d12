// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/JsonFields.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

namespace gf {

// Writes typed values as JSON by field name, the mirror of JsonReader: every field is
// written (an empty optional as null), so reading the output back gives the same value.
class JsonWriter {
public:
    explicit JsonWriter(JsonStyle style) : _style(style) {}

    template <class T>
    nlohmann::json Write(const T& value) const;

private:
    class FieldWriter {
    public:
        FieldWriter(const JsonWriter& writer, nlohmann::json& object) : _writer(writer), _object(object) {}
        template <class F>
        void operator()(std::string_view name, F& field) {
            // nlohmann::json keeps object members sorted by name, so the output does not follow
            // the order of declaration in Fields().
            _object[std::string(name)] = _writer.Write(field);
        }
        // The tag matters only for reading, so a required field is written like the others.
        template <class F>
        void operator()(std::string_view name, F& field, JsonRequiredTag) {
            (*this)(name, field);
        }

    private:
        const JsonWriter& _writer;
        nlohmann::json& _object;
    };

    JsonStyle _style;
};

template <class T>
nlohmann::json JsonWriter::Write(const T& value) const {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool> || JsonInteger<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::floating_point<T>) {
        return static_cast<double>(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : nullptr;
    } else if constexpr (IsVector<T>::value) {
        // Created as an array so that an empty vector gives [] and not null.
        nlohmann::json array = nlohmann::json::array();
        // The cast turns the proxy that std::vector<bool> yields into a real bool; otherwise Write
        // would be instantiated for the proxy type.
        for (const auto& item : value)
            array.push_back(Write(static_cast<const typename T::value_type&>(item)));
        return array;
    } else if constexpr (IsGrid<T>::value) {
        // The library makes a braced list an object when all its entries are pairs that start with
        // a string, and an array otherwise. So the whole is an object while dims stays an array: a
        // 3 by 2 grid gives "dims": [3, 2] and six values.
        return {{"$rank", 2}, {"dims", {value.width(), value.height()}}, {"values", Write(value.values())}};
    } else if constexpr (IsMap<T>::value) {
        using Key = typename T::key_type;
        constexpr bool keyedByObject = std::is_same_v<Key, std::string> || JsonInteger<Key>;
        if (keyedByObject && _style == JsonStyle::Plain) {
            nlohmann::json object = nlohmann::json::object();
            for (const auto& [key, item] : value) {
                // The if around this loop is not constexpr, so the loop is compiled for every key
                // type. These tests leave out the assignment for keys that cannot name a member.
                if constexpr (JsonInteger<Key>) {
                    object[std::to_string(key)] = Write(item);
                } else if constexpr (std::is_same_v<Key, std::string>) {
                    object[key] = Write(item);
                }
            }
            return object;
        }
        nlohmann::json pairs = nlohmann::json::array();
        for (const auto& [key, item] : value) pairs.push_back({{"key", Write(key)}, {"value", Write(item)}});
        return pairs;
    } else if constexpr (JsonRecord<T>) {
        nlohmann::json object = nlohmann::json::object();
        if constexpr (NamedJsonRecord<T>) {
            // Written under the same two conditions as JsonReader demands it: a named record and
            // the envelope style.
            if (_style == JsonStyle::Envelope) object["$type"] = std::string(T::kTypeName);
        }
        FieldWriter fields(*this, object);
        // Fields() is declared non-const once for reading and writing; the writer only reads.
        const_cast<T&>(value).Fields(fields);
        return object;
    } else {
        // Depends on T so that it fires only for a type that reaches this branch.
        static_assert(sizeof(T) == 0, "no JSON mapping for this type");
    }
}

}  // namespace gf
