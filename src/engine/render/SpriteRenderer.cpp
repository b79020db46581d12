// SPDX-License-Identifier: MIT
#include "engine/render/SpriteRenderer.h"

namespace gf {

void SpriteRenderer::MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    const auto found = _floats.find(name);
    if (found != _floats.end()) {
        found->second = value;
    } else {
        _floats.emplace(std::string(name), value);
    }
}

float SpriteRenderer::MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const auto found = _floats.find(name);
    return found == _floats.end() ? 0.f : found->second;
}

bool SpriteRenderer::MaterialPropertyBlock::HasFloat(std::string_view name) const {
    return _floats.find(name) != _floats.end();
}

}  // namespace gf
