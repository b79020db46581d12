// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

#include <optional>
#include <vector>

namespace gf {

// The bloom effect of a post-processing profile. Drawn cheaply: sprites with emission get an
// additive, slightly larger, faint copy of themselves.
struct BloomSettings {
    bool active = false;
    // Alpha of the glow copy at emission 1.
    float intensity = 0.45f;
    // Size of the glow copy relative to the sprite.
    float spread = 1.3f;
};

// The post-processing effects applied to what the cameras draw. The most recently enabled volume
// is the one in force.
class PostProcessVolume : public Component {
public:
    struct Profile {
        std::optional<BloomSettings> bloom = BloomSettings{};
    };
    Profile profile;

    static PostProcessVolume* current() { return _enabled.empty() ? nullptr : _enabled.back(); }
    // The bloom settings in force when bloom is switched on, else null.
    static const BloomSettings* activeBloom();

protected:
    void OnEnable() override { _enabled.push_back(this); }
    void OnDisable() override;

private:
    static inline std::vector<PostProcessVolume*> _enabled;
};

}  // namespace gf
