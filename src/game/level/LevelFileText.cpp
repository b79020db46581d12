// SPDX-License-Identifier: MIT
#include "game/level/LevelFileText.h"

#include "engine/json/ObjectSerializer.h"
#include "game/data/LevelData.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace gf {
namespace {

// Lays out a level's JSON as text for reading. Write has the serializer turn the level into JSON
// and hands the root to Block, which keeps a value on one line when it fits and otherwise opens it
// up and calls itself for the children. Grids go to Grid, which starts a new line for every row.
// Scalar and Inline supply the one-line pieces for both.
constexpr size_t kLineWidth = 100;

std::string Scalar(const nlohmann::json& value) {
    // Level numbers are floats: their shortest float text, not the double's digits.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        const auto single = static_cast<float>(number);
        // A float 0.1 widened to double would print as 0.10000000149011612. If the double survives
        // the trip through float, the float's own text "0.1" loses nothing.
        if (static_cast<double>(single) == number) {
            char buffer[32];
            std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, single).ptr);
            // to_chars writes a whole number such as 3 as "3"; the ".0" keeps it a float for
            // whoever reads the file back.
            if (text.find_first_of(".e") == std::string::npos) text += ".0";
            return text;
        }
    }
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Inline(const nlohmann::json& value) {
    if (value.is_object()) {
        std::string text = "{";
        for (auto it = value.begin(); it != value.end(); ++it)
            text += (it == value.begin() ? "" : ", ") + Scalar(it.key()) + ": " + Inline(it.value());
        return text + "}";
    }
    if (value.is_array()) {
        std::string text = "[";
        for (size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + Inline(value[i]);
        return text + "]";
    }
    return Scalar(value);
}

bool IsGrid(const nlohmann::json& value) {
    return value.is_object() && value.contains("$rank") && value.contains("dims") && value.contains("values");
}

std::string Block(const nlohmann::json& value, const std::string& indent);

std::string Grid(const nlohmann::json& grid, const std::string& indent) {
    const size_t width = grid.at("dims").at(0).get<size_t>();
    const nlohmann::json& values = grid.at("values");
    std::string text = "{\"$rank\": " + Scalar(grid.at("$rank")) + ", \"dims\": " + Inline(grid.at("dims")) +
                       ", \"values\": [";
    for (size_t i = 0; i < values.size(); ++i) {
        // With dims [3, 2] the values at 0 and 3 open a new line, and the comma stays at the end
        // of the row before.
        if (width && i % width == 0)
            text += (i ? ",\n" : "\n") + indent + "  ";
        else
            text += ", ";
        text += Scalar(values[i]);
    }
    return text + "\n" + indent + "]}";
}

std::string Block(const nlohmann::json& value, const std::string& indent) {
    if (IsGrid(value)) return Grid(value, indent);
    const std::string flat = Inline(value);
    // At an indent of 4, flat text of 96 characters still fits and 97 is broken up.
    if (!value.is_structured() || indent.size() + flat.size() <= kLineWidth) return flat;
    const std::string inner = indent + "  ";
    std::string text = value.is_object() ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        // Only object iterators have a key; asking an array iterator for one throws.
        text += inner + (value.is_object() ? Scalar(it.key()) + ": " : "") + Block(it.value(), inner);
        text += i + 1 < value.size() ? ",\n" : "\n";
    }
    return text + indent + (value.is_object() ? "}" : "]");
}

}  // namespace

std::string LevelFileText::Write(const LevelData& level) {
    return Block(ObjectSerializer::ToJson(level), "") + "\n";
}

}  // namespace gf
