// SPDX-License-Identifier: MIT
#include "engine/render/PostProcessVolume.h"

#include <algorithm>

namespace gf {

// Keeps the enabled volumes in the order they were enabled and reads bloom from the last one
// alone: if its bloom is missing or inactive, earlier volumes are not consulted. The returned
// pointer leads into that volume's profile, so it must not outlive the volume.
const BloomSettings* PostProcessVolume::activeBloom() {
    const PostProcessVolume* volume = current();
    if (!volume || !volume->profile.bloom || !volume->profile.bloom->active) return nullptr;
    return &*volume->profile.bloom;
}

// A volume may leave from any place in the list; when the last one goes, the one enabled before it
// takes over.
void PostProcessVolume::OnDisable() { std::erase(_enabled, this); }

}  // namespace gf
