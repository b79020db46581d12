// SPDX-License-Identifier: MIT
#include "engine/render/SvgDocument.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace gf {
namespace {

// Reads the size and viewBox from the outer svg tag of a picture and writes a copy of the text
// that shows only a part of it. Parse finds the tag with OuterTag, reads its attributes through
// ForEachAttribute and keeps the tag's offsets together with the text. Cropped walks the same
// range again and replaces three attributes, leaving the rest of the text as it was. The offsets
// are valid only for the exact text they were measured on, so the stored text must not be edited
// on its own.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A length in pixels ("128", "128px"); nullopt for other units and percentages.
std::optional<double> Pixels(std::string_view value) {
    // strtod needs a terminating null, which a view into the tag does not have.
    const std::string text(value);
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // Written as a negated comparison so that NaN is refused along with zero and negative numbers.
    if (end == text.c_str() || !(number > 0.0)) return std::nullopt;
    std::string_view unit(end);
    while (!unit.empty() && IsSpace(unit.back())) unit.remove_suffix(1);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return number;
}

// Takes four numbers parted by blanks or commas, so "0 0 24 24" and "0,0,24,24" read alike. Fewer
// than four give nullopt, as does a width or height that is not positive, because Parse divides by
// them.
std::optional<RectF> ViewBox(std::string_view value) {
    std::array<double, 4> numbers{};
    const std::string text(value);
    const char* at = text.c_str();
    for (double& number : numbers) {
        while (*at && (IsSpace(*at) || *at == ',')) ++at;
        char* end = nullptr;
        number = std::strtod(at, &end);
        if (end == at) return std::nullopt;
        at = end;
    }
    if (!(numbers[2] > 0.0) || !(numbers[3] > 0.0)) return std::nullopt;
    return RectF{static_cast<float>(numbers[0]), static_cast<float>(numbers[1]),
                 static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
}

// to_chars writes the shortest text that reads back as the same value and uses a point whatever
// the locale, as SVG needs.
std::string Number(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

// Calls `visit(name, value, begin, end)` for each attribute of the start tag text[from, to), where
// [begin, end) spans the attribute with the blank before it.
template <typename Visit>
void ForEachAttribute(std::string_view text, size_t from, size_t to, Visit visit) {
    size_t at = from;
    while (at < to) {
        // Taken before the blanks are skipped, so that cutting out [begin, end) removes the
        // separator as well.
        const size_t begin = at;
        while (at < to && IsSpace(text[at])) ++at;
        const size_t nameBegin = at;
        while (at < to && text[at] != '=' && !IsSpace(text[at]) && text[at] != '>' && text[at] != '/') ++at;
        const std::string_view name = text.substr(nameBegin, at - nameBegin);
        while (at < to && IsSpace(text[at])) ++at;
        if (name.empty() || at >= to || text[at] != '=') {
            // Steps past a stray character such as '/', where the name is empty and the scan would
            // otherwise stay in place for ever.
            at = std::max(at, nameBegin + 1);
            continue;
        }
        ++at;
        while (at < to && IsSpace(text[at])) ++at;
        if (at >= to || (text[at] != '"' && text[at] != '\'')) continue;
        const char quote = text[at++];
        const size_t valueBegin = at;
        while (at < to && text[at] != quote) ++at;
        // The end includes the closing quote, but stays within the tag when the quote is missing.
        visit(name, text.substr(valueBegin, at - valueBegin), begin, std::min(at + 1, to));
        ++at;
    }
}

// The start tag of the outer <svg> element: from "<svg" to its '>', quotes respected.
std::optional<std::pair<size_t, size_t>> OuterTag(std::string_view text) {
    for (size_t at = text.find("<svg"); at != std::string_view::npos; at = text.find("<svg", at + 1)) {
        // The next character must end the name, so an element whose name merely starts with "svg"
        // is passed over.
        if (at + 4 >= text.size() || (!IsSpace(text[at + 4]) && text[at + 4] != '>')) continue;
        // Holds the open quote character, or 0 outside quotes; a '>' inside a value does not end
        // the tag.
        char quote = 0;
        for (size_t end = at + 4; end < text.size(); ++end) {
            const char c = text[end];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return std::pair{at, end};
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// Collects the attributes first and decides afterwards, so their order in the tag does not matter.
// If one is repeated, the last value counts.
std::optional<SvgDocument> SvgDocument::Parse(std::string text) {
    const auto tag = OuterTag(text);
    if (!tag) return std::nullopt;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<RectF> viewBox;
    bool stretched = false;
    bool otherUnits = false;
    ForEachAttribute(text, tag->first + 4, tag->second,
                     [&](std::string_view name, std::string_view value, size_t, size_t) {
                         if (name == "width") {
                             width = Pixels(value);
                             // A width that is present but unusable, such as "100%", makes Parse
                             // fail and must not be replaced by the viewBox width, which is meant
                             // for a missing one.
                             otherUnits = otherUnits || !width;
                         } else if (name == "height") {
                             height = Pixels(value);
                             otherUnits = otherUnits || !height;
                         } else if (name == "viewBox") {
                             viewBox = ViewBox(value);
                         } else if (name == "preserveAspectRatio") {
                             stretched = value.find("none") != std::string_view::npos;
                         }
                     });
    if (otherUnits) return std::nullopt;
    if (!width && viewBox) width = viewBox->w;
    if (!height && viewBox) height = viewBox->h;
    if (!width || !height) return std::nullopt;

    SvgDocument document;
    document._tagBegin = tag->first;
    document._tagEnd = tag->second;
    document._size = {static_cast<float>(*width), static_cast<float>(*height)};
    document._viewBox = viewBox.value_or(RectF{0.f, 0.f, document._size.x, document._size.y});
    // With the same proportions as the size, the viewBox maps onto it alone, whatever the alignment.
    const double sameShape = std::abs(document._viewBox.w / document._viewBox.h - *width / *height);
    // A 24 by 24 viewBox in a 48 by 48 size has the same ratio and can be cropped. In a 100 by 50
    // size the ratios 1 and 2 differ by far more than the tolerance, so only preserveAspectRatio
    // "none" allows it.
    document._croppable = stretched || sameShape <= 1e-4 * (*width / *height);
    // Moved last, since the tag and attribute views above point into this string.
    document._text = std::move(text);
    return document;
}

// Meant for croppable documents, and the part is not clamped to the picture. With viewBox "0 0 24
// 24" and size 48 by 48, a unit is 0.5 per pixel, so the part {12, 0, 24, 48} becomes width 24,
// height 48 and viewBox "6 0 12 24".
std::string SvgDocument::Cropped(const RectF& part) const {
    const double perX = _viewBox.w / _size.x;
    const double perY = _viewBox.h / _size.y;
    std::string tag = "<svg width=\"" + Number(part.w) + "\" height=\"" + Number(part.h) + "\" viewBox=\"" +
                      Number(_viewBox.x + part.x * perX) + " " + Number(_viewBox.y + part.y * perY) + " " +
                      Number(part.w * perX) + " " + Number(part.h * perY) + "\"";
    // The other attributes (namespaces, alignment) stay as they were.
    size_t copied = _tagBegin + 4;
    // Gathers the stretches between the replaced attributes; keeping the old ones would repeat
    // attribute names, which XML forbids.
    std::string rest;
    ForEachAttribute(_text, _tagBegin + 4, _tagEnd,
                     [&](std::string_view name, std::string_view, size_t begin, size_t end) {
                         if (name != "width" && name != "height" && name != "viewBox") return;
                         rest.append(_text, copied, begin - copied);
                         copied = end;
                     });
    rest.append(_text, copied, _tagEnd - copied);
    return _text.substr(0, _tagBegin) + tag + rest + _text.substr(_tagEnd);
}

}  // namespace gf
