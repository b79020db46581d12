// SPDX-License-Identifier: MIT
#include "game/app/BackgroundFadeEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"

namespace gf {

// Turns two bus events into alpha tweens on the Image that shares its object. The image is looked
// up once in Awake, and the handlers are registered only between OnEnable and OnDisable, so a
// disabled backdrop ignores requests to dim or clear.
void BackgroundFadeEffect::Awake() { _image = gameObject()->GetComponent<Image>(); }

void BackgroundFadeEffect::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::FadeBackground>(this, &BackgroundFadeEffect::Fade);
        bus->AddHandler<GameEvents::UnFadeBackground>(this, &BackgroundFadeEffect::UnFade);
    }
}

void BackgroundFadeEffect::OnDisable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::FadeBackground>(this, &BackgroundFadeEffect::Fade);
        bus->RemoveHandler<GameEvents::UnFadeBackground>(this, &BackgroundFadeEffect::UnFade);
    }
}

// Without an Image on the object the request is dropped quietly.
void BackgroundFadeEffect::Fade() {
    if (_image) Tweens::Fade(_image, kFadedAlpha, kFadeSeconds);
}

void BackgroundFadeEffect::UnFade() {
    if (_image) Tweens::Fade(_image, 0.f, kFadeSeconds);
}

}  // namespace gf
