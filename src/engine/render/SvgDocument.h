// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Rect.h"

#include <optional>
#include <string>
#include <string_view>

namespace gf {

// The text of an SVG picture and the size its outer <svg> element gives it. It can be cut down to a
// part of the picture at the same scale by rewriting that element's width, height and viewBox, so the
// rasteriser spends pixels only on the part that shows.
class SvgDocument {
public:
    // Nullopt when the text has no outer <svg> element with a width and height (or a viewBox) in pixels.
    static std::optional<SvgDocument> Parse(std::string text);

    // Width and height in pixels at scale 1.
    Vector2 size() const { return _size; }
    // Whether Cropped keeps the picture: false when the viewBox is stretched or shifted inside the size
    // (another aspect ratio), which the rewrite would not reproduce.
    bool croppable() const { return _croppable; }
    // The picture's `part` alone (pixels at scale 1, y down from the top-left corner), drawn at the
    // same scale as the whole: `part.w` x `part.h` pixels large.
    std::string Cropped(const RectF& part) const;

private:
    SvgDocument() = default;

    std::string _text;
    size_t _tagBegin = 0;  // the outer <svg ...> start tag
    size_t _tagEnd = 0;
    Vector2 _size;
    RectF _viewBox;
    bool _croppable = false;
};

}  // namespace gf
