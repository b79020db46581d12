// SPDX-License-Identifier: MIT
#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiRect.h"

#include <string>
#include <tuple>
#include <vector>

namespace gf {

// A picture (an SVG sprite rasterised at its size on screen) or, without a sprite, a plain rectangle of
// its colour; the colour tints the picture. Simple stretches it over the rectangle, Sliced keeps the
// corners and stretches the edges and the middle (frames, buttons), Filled shows only the left
// fillAmount of it (bars).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    // Border widths, one per side.
    struct Border {
        float left = 0.f;
        float bottom = 0.f;
        float right = 0.f;
        float top = 0.f;
        bool operator==(const Border&) const = default;
    };

    // Sprite name (assets/sprites/<name>.svg); empty: a plain rectangle.
    std::string sprite;
    Type type = Type::Simple;
    // Simple and Filled: fit the picture inside the rectangle, keeping its proportions, centred.
    bool preserveAspect = false;
    // Draws the picture in grey tones (locked icons).
    bool grayscale = false;
    // Filled: 0..1 of the width, from the left.
    float fillAmount = 1.f;
    // Sliced: the frame's thickness on screen, canvas units.
    Border border;
    // Sliced: the share of the picture (0..0.5 per side) that each side of the frame shows.
    Border spriteBorder{0.25f, 0.25f, 0.25f, 0.25f};

    // A material of a shader this drawing knows sets its look; another is refused with a logged error and
    // the image keeps its look.
    void SetMaterial(const UiMaterial& material);

    bool LookChanged() const override;

protected:
    void DrawGraphic(Renderer& renderer, float pixelsPerUnit) override;
    void KeepLook() override;

private:
    // Pushes a quad: local corners lo..hi, texture coordinates uvLo..uvHi (y down in the texture).
    void AddQuad(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi);
    void AddSliced(const UiRect& r);

    auto look() const {
        return std::tie(sprite, type, preserveAspect, grayscale, fillAmount, border, spriteBorder);
    }

    std::tuple<std::string, Type, bool, bool, float, Border, Border> _laidLook;
};

}  // namespace gf
