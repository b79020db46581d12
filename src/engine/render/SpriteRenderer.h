// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Drawable.h"
#include "engine/tween/IColorTarget.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gf {

// Whether a sprite is clipped to a SpriteMask. VisibleInsideMask: to the nearest mask up its hierarchy,
// else the most recently enabled one (not drawn without any). VisibleInsideParentMask: only to a mask
// up its hierarchy, drawn unclipped when it has none (board items, also when they fly off the board).
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleInsideParentMask };

// A picture drawn with the main camera at its object's world position, z rotation and lossy scale:
// sprite name, world size, tint, drawing order, and per-renderer material values ("_IsOutlineEnabled"
// >= 0.5 draws a white outline behind it, "_Emission" > 0 makes it glow while bloom is on).
class SpriteRenderer : public Component, public IColorTarget, public Drawable {
public:
    // Named float values of the material, per renderer (a missing name reads as 0).
    // A few named floats kept inline, so that copying a block (items do it on every highlight) never
    // allocates. Throws std::length_error past kCapacity properties or kNameLength characters.
    class MaterialPropertyBlock {
    public:
        static constexpr size_t kCapacity = 8;
        static constexpr size_t kNameLength = 31;

        void SetFloat(std::string_view name, float value);
        float GetFloat(std::string_view name) const;
        bool HasFloat(std::string_view name) const;
        void Clear() { _count = 0; }
        size_t Hash() const;

    private:
        struct Entry {
            std::array<char, kNameLength> name{};
            uint8_t length = 0;
            float value = 0.f;
            std::string_view Name() const { return {name.data(), length}; }
        };
        // kCapacity when absent.
        size_t IndexOf(std::string_view name) const;

        std::array<Entry, kCapacity> _entries{};
        size_t _count = 0;
    };

    static constexpr std::string_view kOutlineProperty = "_IsOutlineEnabled";
    static constexpr std::string_view kEmissionProperty = "_Emission";
    // Outline silhouette size relative to the sprite.
    static constexpr float kOutlineScale = 1.12f;
    // Pictures of at least this many pixels that show less than kShownPartShare of themselves are
    // rasterised only where they show (smaller ones, such as items falling in past a mask, would ask
    // for a new part every frame).
    static constexpr float kShownPartPixels = 512.f;
    static constexpr float kShownPartShare = 0.75f;

    // Sprite name (assets/sprites/<name>.svg); empty draws nothing.
    std::string sprite;
    Color color;
    // World size before the transform's scale; one board cell by default.
    Vector2 size{0.5f, 0.5f};
    // Higher orders draw on top.
    int sortingOrder = 0;
    bool flipX = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // Copies of the renderer's block, as the drawing code reads them.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _propertyBlock; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
    const MaterialPropertyBlock& propertyBlock() const { return _propertyBlock; }
    void SetFloat(std::string_view name, float value) { _propertyBlock.SetFloat(name, value); }
    float GetFloat(std::string_view name) const { return _propertyBlock.GetFloat(name); }

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    GameObject* colorTargetObject() const override { return gameObject(); }

    void Draw(Renderer& renderer) override;
    int drawOrder() const override { return sortingOrder; }
    size_t stateHash() const override;
    // The sprite's turned rectangle grown by the outline or the glow it draws, within its mask.
    std::optional<RectInt> ScreenBounds(Vector2Int output) const override;

private:
    MaterialPropertyBlock _propertyBlock;
};

}  // namespace gf
