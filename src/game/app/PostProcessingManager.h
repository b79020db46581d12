// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

namespace gf {

class PostProcessVolume;
struct BloomSettings;

// Switches the volume's bloom: on when created, and on/off by OnOpenBloom / OnCloseBloom, which
// nest (bloom goes off when every open has been closed).
class PostProcessingManager : public Component {
public:
    // The volume whose profile holds the bloom; its own object's volume when left null.
    PostProcessVolume* volume = nullptr;
    BloomSettings* bloom = nullptr;

    void OnOpenBloom();
    void OnCloseBloom();
    int bloomOpenCount() const { return _bloomOpenCount; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _bloomOpenCount = 0;
};

}  // namespace gf
