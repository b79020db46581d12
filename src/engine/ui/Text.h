// SPDX-License-Identifier: MIT
#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextCharacter.h"

#include <string>
#include <tuple>
#include <vector>

namespace gf {

class GlyphAtlas;

// UTF-8 text in the game font, laid out inside its node's rectangle: aligned, wrapped at spaces (or
// inside a word too long for a line), optionally shrunk to fit, with an outline and a shadow. Glyphs
// come from an atlas rasterised at the size they show. After ForceMeshUpdate() each character's quad
// is open to effects (curved text), until the text is laid out again.
class Text : public Graphic {
public:
    std::string text;
    // Canvas units.
    float fontSize = 36.f;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool wordWrapping = true;
    // Best fit: the largest whole size between the bounds at which the text fits its rectangle.
    bool enableAutoSizing = false;
    float fontSizeMin = 18.f;
    float fontSizeMax = 72.f;
    // Canvas units; zero: none.
    float outlineWidth = 0.f;
    Color outlineColor{0.f, 0.f, 0.f, 1.f};
    // Canvas units, y up; zero: none.
    Vector2 shadowOffset;
    Color shadowColor{0.f, 0.f, 0.f, 0.5f};

    // Lays the text out now (laying the canvas out first when it changed), dropping moved vertices.
    void ForceMeshUpdate();
    const std::vector<TextCharacter>& characters() const { return _characters; }
    // For effects: change vertices, then UpdateVertexData().
    std::vector<TextCharacter>& mutableCharacters() { return _characters; }
    // The moved vertices are drawn from now on.
    void UpdateVertexData() { _vertexVersion++; }
    // The box around the visible characters, local canvas units.
    const UiRect& textBounds() const { return _bounds; }
    // The size the text was laid out at (below fontSize after best fit shrank it).
    float fontSizeUsed() const { return _sizeUsed; }
    int lineCount() const { return static_cast<int>(_lines.size()); }
    // Counts the layouts, so an effect can tell that its moves were dropped.
    int64_t meshGeneration() const { return _generation; }

    bool LookChanged() const override;

protected:
    void OnLayout(float pixelsPerUnit) override;
    void DrawGraphic(Renderer& renderer, float pixelsPerUnit) override;
    void KeepLook() override;
    // The characters as they stand (moved vertices too), with the outline and the shadow.
    RectF DrawnRect(float pixelsPerUnit) const override;

private:
    struct Line {
        size_t begin;
        size_t end;
        int width;  // pixels
    };

    // What the character layout depends on, apart from the rectangle and the pixel scale.
    size_t LayoutInputsHash() const;
    size_t MeshKey(float pixelsPerUnit) const;
    void Generate(float pixelsPerUnit);
    // Breaks the text into _lines at `atlas`'s size; true when they fit `maxWidth` x `maxHeight` pixels.
    bool BreakLines(GlyphAtlas& atlas, float maxWidth, float maxHeight);
    void Place(GlyphAtlas& atlas, float pixelsPerUnit);
    void AddPass(Vector2 offset, Color tint, Vector2Int atlasSize);

    auto look() const {
        return std::tie(text, fontSize, horizontalAlignment, verticalAlignment, wordWrapping,
                        enableAutoSizing, fontSizeMin, fontSizeMax, outlineWidth, outlineColor, shadowOffset,
                        shadowColor, _vertexVersion);
    }

    std::tuple<std::string, float, HorizontalAlignment, VerticalAlignment, bool, bool, float, float, float,
               Color, Vector2, Color, uint64_t>
        _laidLook;
    std::vector<uint32_t> _codepoints;
    std::vector<Line> _lines;
    std::vector<TextCharacter> _characters;
    UiRect _bounds;
    GlyphAtlas* _atlas = nullptr;
    float _sizeUsed = 0.f;
    size_t _meshKey = 0;
    bool _generated = false;
    int64_t _generation = 0;
    uint64_t _vertexVersion = 0;
};

}  // namespace gf
