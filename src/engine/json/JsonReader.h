// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/JsonError.h"
#include "engine/json/JsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gf {

// Reads JSON into typed values by field name, keeping the path it is at so that every
// error names the file, the field and what was expected. Missing fields keep the value
// they had (the record's default) unless declared kRequired.
class JsonReader {
public:
    // The path starts empty and every Scope removes what it pushed, so one reader can serve
    // several Read calls in turn.
    JsonReader(std::string fileName, JsonStyle style) : _file(std::move(fileName)), _style(style) {}

    // Picks the mapping from T at compile time and recurses for nested values. Vectors, maps and
    // grids replace out only once they are fully read, while a record is filled in place, so an
    // error midway leaves its earlier fields changed.
    template <class T>
    void Read(const nlohmann::json& j, T& out);

    // The path being read, e.g. "boards[0].moveCount"; "(root)" at the top.
    std::string Path() const;
    // Throws a JsonError at the current path.
    [[noreturn]] void Fail(std::string problem) const;
    // Names only the kind of got, as in "expected a string, got an array". Use Fail with ShowValue
    // where the value itself helps.
    [[noreturn]] void Expected(std::string_view expected, const nlohmann::json& got) const;

    // Worked out from the C++ type alone, so it also serves when there is no value to look at, as
    // for a missing required field.
    template <class T>
    static std::string Describe();
    static std::string DescribeValue(const nlohmann::json& j);
    // A value as an error message shows it: numbers, booleans, null, short strings and small flat
    // arrays and objects as written, anything else only by its kind, so a long or deep value is
    // never dumped.
    static std::string ShowValue(const nlohmann::json& j);

private:
    // One step of the path; kind tells which of the other members holds it. The field name is a
    // view, so the text behind it must outlive the segment, while key is an owned copy.
    struct Segment {
        enum class Kind { Field, Index, Key } kind;
        std::string_view field;
        size_t index = 0;
        std::string key;
    };

    // Pushes one path segment for the lifetime of the guard.
    class Scope {
    public:
        Scope(JsonReader& reader, Segment segment) : _reader(reader) {
            _reader._path.push_back(std::move(segment));
        }
        // Runs during unwinding too, so the path is back to its former length after an error.
        // Guards nest, so the last segment is this guard's own.
        ~Scope() { _reader._path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonReader& _reader;
    };

    // The visitor handed to a record's Fields(). It looks up the declared names in the object, so
    // the order of the input's members does not matter and undeclared names are ignored.
    class FieldReader {
    public:
        FieldReader(JsonReader& reader, const nlohmann::json& object) : _reader(reader), _object(object) {}
        template <class F>
        void operator()(std::string_view name, F& field) {
            const auto it = _object.find(name);
            // Only an absent name keeps the default. A null goes on to Read, which empties an
            // optional but rejects null for, say, an integer.
            if (it == _object.end()) return;
            Scope scope(_reader, Field(name));
            _reader.Read(*it, field);
        }
        template <class F>
        void operator()(std::string_view name, F& field, JsonRequiredTag) {
            const auto it = _object.find(name);
            // Pushed before the presence check so that the error for a missing field has its name
            // in the path.
            Scope scope(_reader, Field(name));
            if (it == _object.end()) {
                _reader.Fail("expected " + Describe<F>() + ", got nothing (required field missing)");
            }
            _reader.Read(*it, field);
        }

    private:
        JsonReader& _reader;
        const nlohmann::json& _object;
    };

    // Handed to a record's optional `void Validate(C& check) const` after its fields are read:
    // check("moveCount", moveCount >= 1, "at least 1") fails with
    // "boards[0].moveCount: expected at least 1, got 0".
    class FieldCheck {
    public:
        FieldCheck(JsonReader& reader, const nlohmann::json& object) : _reader(reader), _object(object) {}
        // The JSON is looked up only to word the error. If the field was absent, it was the
        // default value that failed, and the message says so.
        void operator()(std::string_view name, bool valid, std::string_view expected) {
            if (valid) return;
            const auto it = _object.find(name);
            Scope scope(_reader, Field(name));
            _reader.Fail(
                "expected " + std::string(expected) + ", got " +
                (it == _object.end() ? std::string("nothing (the default is not valid)") : ShowValue(*it)));
        }

    private:
        JsonReader& _reader;
        const nlohmann::json& _object;
    };

    static Segment Field(std::string_view name) { return {Segment::Kind::Field, name, 0, {}}; }
    static Segment Index(size_t index) { return {Segment::Kind::Index, {}, index, {}}; }
    static Segment Key(std::string key) { return {Segment::Kind::Key, {}, 0, std::move(key)}; }

    template <JsonInteger T>
    void ReadInteger(const nlohmann::json& j, T& out);
    template <std::floating_point T>
    void ReadFloat(const nlohmann::json& j, T& out);
    template <class T>
    void ReadRecord(const nlohmann::json& j, T& out);
    template <class T>
    void ReadGrid(const nlohmann::json& j, Grid2D<T>& out);
    template <class M>
    void ReadMap(const nlohmann::json& j, M& out);
    template <class M>
    void ReadPairs(const nlohmann::json& j, M& out);

    // Key types that can serve as the member names of a JSON object. Maps with other keys, such as
    // enums, use pairs in both styles.
    template <class M>
    static constexpr bool kKeyedByObject =
        std::is_same_v<typename M::key_type, std::string> || JsonInteger<typename M::key_type>;

    // By default dump() throws on invalid UTF-8. Replacing the bad bytes lets an error message
    // about such text still be built.
    static constexpr auto kReplace = nlohmann::json::error_handler_t::replace;

    std::string _file;
    JsonStyle _style;
    std::vector<Segment> _path;
};

template <class T>
void JsonReader::Read(const nlohmann::json& j, T& out) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = j;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Expected(Describe<T>(), j);
        out = j.get<bool>();
    } else if constexpr (JsonInteger<T>) {
        ReadInteger(j, out);
    } else if constexpr (std::is_enum_v<T>) {
        // The range of the underlying type is the only check here, so a number that matches no
        // enumerator is stored too. A record that accepts only certain values has to test them in
        // Validate.
        std::underlying_type_t<T> raw{};
        ReadInteger(j, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::floating_point<T>) {
        ReadFloat(j, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Expected(Describe<T>(), j);
        out = j.get_ref<const std::string&>();
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            // A value already held is read over, not reset, so a record inside keeps its present
            // values for fields missing from the input.
            if (!out) out.emplace();
            Read(j, *out);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Expected(Describe<T>(), j);
        T values;
        values.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            Scope scope(*this, Index(i));
            // An element starts from a fresh default, not from what out held at that index.
            // Reading into a local also suits std::vector<bool>, whose elements cannot bind to a
            // bool&.
            typename T::value_type value{};
            Read(j[i], value);
            values.push_back(std::move(value));
        }
        out = std::move(values);
    } else if constexpr (IsGrid<T>::value) {
        ReadGrid(j, out);
    } else if constexpr (IsMap<T>::value) {
        ReadMap(j, out);
    } else if constexpr (JsonRecord<T>) {
        ReadRecord(j, out);
    } else {
        // The condition depends on T so that it fires when this branch is instantiated, not as
        // soon as the header is parsed.
        static_assert(sizeof(T) == 0, "no JSON mapping for this type");
    }
}

template <JsonInteger T>
void JsonReader::ReadInteger(const nlohmann::json& j, T& out) {
    const auto outOfRange = [&]() {
        Fail("expected an integer in [" + std::to_string(std::numeric_limits<T>::min()) + ", " +
             std::to_string(std::numeric_limits<T>::max()) + "], got " + ShowValue(j));
    };
    // is_number_integer() is true for unsigned values as well, so this test has to come first.
    // Read as int64_t, a number above that type's maximum would come out negative.
    if (j.is_number_unsigned()) {
        const auto value = j.get<uint64_t>();
        if (!std::in_range<T>(value)) outOfRange();
        out = static_cast<T>(value);
    } else if (j.is_number_integer()) {
        const auto value = j.get<int64_t>();
        // std::in_range compares the mathematical values, so -1 is refused for an unsigned T
        // instead of wrapping to a large number.
        if (!std::in_range<T>(value)) outOfRange();
        out = static_cast<T>(value);
    } else if (j.is_number_float()) {
        // Other writers may print whole numbers as 3.0; a fraction is still an error.
        const double value = j.get<double>();
        // 2.5 fails here and 3.0 passes. An infinity would pass too, being equal to its own
        // truncation, and is left to the range test below.
        if (std::trunc(value) != value) Fail("expected an integer, got " + ShowValue(j));
        // max + 1 is a power of two, so exact as a double even where max itself is not.
        if (!(value >= static_cast<double>(std::numeric_limits<T>::min()) &&
              value < static_cast<double>(std::numeric_limits<T>::max()) + 1.0)) {
            outOfRange();
        }
        // The range test has to come before this cast, because converting a double that does not
        // fit the integer type is undefined behaviour.
        out = static_cast<T>(value);
    } else {
        Expected("an integer", j);
    }
}

template <std::floating_point T>
void JsonReader::ReadFloat(const nlohmann::json& j, T& out) {
    if (!j.is_number()) Expected("a number", j);
    const double value = j.get<double>();
    // Tested as a double, before narrowing: 1e39 is finite as a double but beyond the largest
    // float, about 3.4e38. Numbers too small for a float are not refused and may round to 0.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
        Fail("expected a number in the range of " + std::string(sizeof(T) == 4 ? "float" : "double") +
             ", got " + ShowValue(j));
    }
    out = static_cast<T>(value);
}

template <class T>
void JsonReader::ReadRecord(const nlohmann::json& j, T& out) {
    if (!j.is_object()) Expected("an object", j);
    if constexpr (NamedJsonRecord<T>) {
        // Plain input is not checked for a tag, and neither is a record without kTypeName.
        if (_style == JsonStyle::Envelope) {
            const std::string_view name = T::kTypeName;
            const auto it = j.find("$type");
            Scope scope(*this, Field("$type"));
            const std::string expected = "expected the type tag \"" + std::string(name) + "\"";
            if (it == j.end()) Fail(expected + ", got nothing");
            if (!it->is_string()) Fail(expected + ", got " + DescribeValue(*it));
            if (it->get_ref<const std::string&>() != name) {
                Fail(expected + ", got " + ShowValue(*it));
            }
        }
    }
    FieldReader fields(*this, j);
    out.Fields(fields);
    // Validate is optional and detected at compile time. It runs once the whole record is read, so
    // it sees the defaults of missing fields, and nested records have already been through their
    // own checks.
    if constexpr (requires(const T& record, FieldCheck& check) { record.Validate(check); }) {
        FieldCheck check(*this, j);
        static_cast<const T&>(out).Validate(check);
    }
}

template <class T>
void JsonReader::ReadGrid(const nlohmann::json& j, Grid2D<T>& out) {
    if (!j.is_object()) Expected(Describe<Grid2D<T>>(), j);
    {
        // The inner block ends the "$rank" scope before "dims" is pushed; without it the next path
        // would read "$rank.dims".
        const auto rank = j.find("$rank");
        Scope scope(*this, Field("$rank"));
        if (rank == j.end()) Fail("expected 2, got nothing");
        // The type test comes first because get<int64_t>() on a string, for example, would throw
        // the library's exception instead of a JsonError. It also refuses 2.0.
        if (!rank->is_number_integer() || rank->get<int64_t>() != 2) {
            Fail("expected 2, got " + ShowValue(*rank));
        }
    }
    int width = 0;
    int height = 0;
    {
        const auto dims = j.find("dims");
        Scope scope(*this, Field("dims"));
        if (dims == j.end()) Fail("expected an array [width, height], got nothing");
        if (!dims->is_array() || dims->size() != 2) {
            Fail("expected an array [width, height], got " + ShowValue(*dims));
        }
        for (size_t i = 0; i < 2; ++i) {
            Scope index(*this, Index(i));
            int& dim = i == 0 ? width : height;
            Read((*dims)[i], dim);
            // A negative size has to stop here, since the cast to uint64_t below would turn it
            // into a huge one.
            if (dim < 0) Fail("expected a size of at least 0, got " + std::to_string(dim));
        }
    }
    const auto values = j.find("values");
    Scope scope(*this, Field("values"));
    if (values == j.end()) Fail("expected an array of values, got nothing");
    if (!values->is_array()) Expected("an array of values", *values);
    // Multiplied in 64 bits because the product of two int sizes can exceed an int: 70000 by 70000
    // is 4900000000.
    const auto count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (values->size() != count) {
        Fail("expected " + std::to_string(count) + " values for dims [" + std::to_string(width) + ", " +
             std::to_string(height) + "], got " + std::to_string(values->size()));
    }
    std::vector<T> items;
    // The count is known to match, so the Grid2D assertion holds. A bad element is reported as,
    // say, "values[4]", which for dims [3, 2] is x 1, y 1, as 1 * 3 + 1 = 4.
    Read(*values, items);
    out = Grid2D<T>(width, height, std::move(items));
}

template <class M>
void JsonReader::ReadMap(const nlohmann::json& j, M& out) {
    using KeyType = typename M::key_type;
    // The key type decides at compile time whether an object form exists, and the style decides at
    // run time whether it is used. The remaining cases go on to ReadPairs.
    if constexpr (kKeyedByObject<M>) {
        if (_style == JsonStyle::Plain) {
            if (!j.is_object()) Expected(Describe<M>(), j);
            M values;
            for (const auto& [key, item] : j.items()) {
                Scope scope(*this, Key(key));
                KeyType parsed{};
                if constexpr (JsonInteger<KeyType>) {
                    const char* end = key.data() + key.size();
                    const auto result = std::from_chars(key.data(), end, parsed);
                    // from_chars accepts no leading space or plus sign and stops at the first
                    // character that does not fit, so "12a" leaves ptr short of end and fails. A
                    // number outside the range of the key type sets ec.
                    if (key.empty() || result.ec != std::errc{} || result.ptr != end) {
                        Fail("expected an integer key, got " + ShowValue(key));
                    }
                    // "3" and "03" are the same key.
                    if (values.contains(parsed)) {
                        Fail("expected a key not used before in this map, got a repeated key " +
                             ShowValue(key));
                    }
                } else {
                    parsed = key;
                }
                // operator[] creates a default value in the local map and Read fills it in place.
                // If that throws, the local map is dropped and out stays as it was.
                Read(item, values[parsed]);
            }
            out = std::move(values);
            return;
        }
    }
    ReadPairs(j, out);
}

template <class M>
void JsonReader::ReadPairs(const nlohmann::json& j, M& out) {
    if (!j.is_array()) Expected("an array of {\"key\", \"value\"} pairs", j);
    M values;
    for (size_t i = 0; i < j.size(); ++i) {
        Scope scope(*this, Index(i));
        const nlohmann::json& pair = j[i];
        if (!pair.is_object()) Expected("an object {\"key\", \"value\"}", pair);
        typename M::key_type key{};
        typename M::mapped_type value{};
        FieldReader fields(*this, pair);
        // A pair is read like a small record with two required fields, so one without a value is
        // an error and does not slip in with a default.
        fields("key", key, kRequired);
        fields("value", value, kRequired);
        // emplace would silently keep the first of two equal keys, so a repeat is refused
        // beforehand. The test comes after both reads, so a bad value is reported before a
        // repeated key.
        if (values.contains(key)) {
            Scope keyScope(*this, Field("key"));
            Fail("expected a key not used before in this map, got a repeated key " +
                 ShowValue(pair.at("key")));
        }
        values.emplace(std::move(key), std::move(value));
    }
    out = std::move(values);
}

template <class T>
std::string JsonReader::Describe() {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        return "any JSON value";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "a boolean";
    } else if constexpr (JsonInteger<T> || std::is_enum_v<T>) {
        return "an integer";
    } else if constexpr (std::floating_point<T>) {
        return "a number";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "a string";
    } else if constexpr (IsOptional<T>::value) {
        // Recurses into the held type, giving "an integer or null" for std::optional<int>.
        return Describe<typename T::value_type>() + " or null";
    } else if constexpr (IsVector<T>::value) {
        return "an array";
    } else if constexpr (IsGrid<T>::value) {
        return "a rank-2 array {\"$rank\": 2, \"dims\", \"values\"}";
    } else if constexpr (IsMap<T>::value) {
        return "an object or an array of {\"key\", \"value\"} pairs";
    } else {
        return "an object";
    }
}

inline std::string JsonReader::DescribeValue(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        // The library stores signed and unsigned integers as different kinds, a difference that
        // means nothing to someone reading the message.
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::binary:
            return "binary data";
        case nlohmann::json::value_t::discarded:
            break;
    }
    return "nothing";
}

inline std::string JsonReader::ShowValue(const nlohmann::json& j) {
    constexpr size_t kMaxShownText = 60;
    constexpr size_t kMaxShownValues = 8;
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        if (text.size() <= kMaxShownText) return j.dump(-1, ' ', false, kReplace);
        // The cut is made by bytes and can split a multi-byte character. With kReplace the broken
        // tail becomes a replacement character, where a strict dump would throw.
        return nlohmann::json(text.substr(0, kMaxShownText)).dump(-1, ' ', false, kReplace) + "... (" +
               std::to_string(text.size()) + " characters)";
    }
    if (!j.is_structured()) return j.dump(-1, ' ', false, kReplace);
    const auto members = j.items();
    // Flat means numbers, booleans and nulls under short keys. [1, 2] is shown as written, while a
    // string or nested value inside, or more than 8 members, reduces it to "an array".
    const bool flat = std::all_of(members.begin(), members.end(), [](const auto& member) {
        const nlohmann::json& v = member.value();
        return member.key().size() <= kMaxShownText && (v.is_number() || v.is_boolean() || v.is_null());
    });
    if (flat && j.size() <= kMaxShownValues) return j.dump(-1, ' ', false, kReplace);
    return DescribeValue(j);
}

inline std::string JsonReader::Path() const {
    std::string path;
    // A field gets a dot unless it comes first; indexes and keys get brackets only. Field boards,
    // Index 0 and Field moveCount give "boards[0].moveCount".
    for (const Segment& segment : _path) {
        switch (segment.kind) {
            case Segment::Kind::Field:
                if (!path.empty()) path += '.';
                path += segment.field;
                break;
            case Segment::Kind::Index:
                path += '[' + std::to_string(segment.index) + ']';
                break;
            case Segment::Kind::Key:
                // ShowValue puts the key in quotes and shortens a long one, so key 3 of a map
                // appears as ["3"] and cannot be taken for an array index.
                path += '[' + ShowValue(segment.key) + ']';
                break;
        }
    }
    return path.empty() ? "(root)" : path;
}

// Path() is evaluated before the throw unwinds the Scope guards; afterwards the segments would be
// gone.
inline void JsonReader::Fail(std::string problem) const {
    throw JsonError(_file, Path(), std::move(problem));
}

inline void JsonReader::Expected(std::string_view expected, const nlohmann::json& got) const {
    Fail("expected " + std::string(expected) + ", got " + DescribeValue(got));
}

}  // namespace gf
