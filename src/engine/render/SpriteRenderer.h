// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/IColorTarget.h"

#include <map>
#include <string>
#include <string_view>

namespace gf {

// A picture drawn at its object's transform: sprite name, tint, drawing order and per-renderer
// material values (outline, emission ...). Holds the data the sprite pipeline draws from.
class SpriteRenderer : public Component, public IColorTarget {
public:
    // Named float values of the material, per renderer (a missing name reads as 0).
    class MaterialPropertyBlock {
    public:
        void SetFloat(std::string_view name, float value);
        float GetFloat(std::string_view name) const;
        bool HasFloat(std::string_view name) const;
        void Clear() { _floats.clear(); }

    private:
        std::map<std::string, float, std::less<>> _floats;
    };

    // Sprite name (assets/sprites/<name>.svg); empty draws nothing.
    std::string sprite;
    Color color;
    // Higher orders draw on top.
    int sortingOrder = 0;
    bool flipX = false;

    // Copies of the renderer's block, as the drawing code reads them.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _propertyBlock; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
    const MaterialPropertyBlock& propertyBlock() const { return _propertyBlock; }
    void SetFloat(std::string_view name, float value) { _propertyBlock.SetFloat(name, value); }
    float GetFloat(std::string_view name) const { return _propertyBlock.GetFloat(name); }

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    GameObject* colorTargetObject() const override { return gameObject(); }

private:
    MaterialPropertyBlock _propertyBlock;
};

}  // namespace gf
