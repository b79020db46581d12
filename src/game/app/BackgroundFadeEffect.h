// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

namespace gf {

class Image;

// Dims the backdrop image on its object when asked, and clears it again.
class BackgroundFadeEffect : public Component {
public:
    static constexpr float kFadedAlpha = 0.9f;
    static constexpr float kFadeSeconds = 0.2f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fade();
    void UnFade();

    Image* _image = nullptr;
};

}  // namespace gf
