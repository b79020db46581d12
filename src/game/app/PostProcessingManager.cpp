// SPDX-License-Identifier: MIT
#include "game/app/PostProcessingManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/PostProcessVolume.h"
#include "game/core/EventManager.h"

namespace gf {

// Finds the bloom settings once and then flips their active flag as bloom events arrive. Awake
// keeps a pointer into the volume's profile, so those settings must stay in place while this
// component uses them. It turns bloom on without counting an open, so a single close from that
// state already turns it off.
void PostProcessingManager::Awake() {
    if (!volume) volume = gameObject()->GetComponent<PostProcessVolume>();
    if (volume && volume->profile.bloom) {
        bloom = &*volume->profile.bloom;
        bloom->active = true;
    } else {
        Log::Error("PostProcessingManager: bloom is missing from the post-processing volume");
    }
}

void PostProcessingManager::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnOpenBloom>(this, &PostProcessingManager::OnOpenBloom);
        bus->AddHandler<GameEvents::OnCloseBloom>(this, &PostProcessingManager::OnCloseBloom);
    }
}

void PostProcessingManager::OnDisable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnOpenBloom>(this, &PostProcessingManager::OnOpenBloom);
        bus->RemoveHandler<GameEvents::OnCloseBloom>(this, &PostProcessingManager::OnCloseBloom);
    }
}

void PostProcessingManager::OnOpenBloom() {
    _bloomOpenCount++;
    if (bloom) bloom->active = true;
}

void PostProcessingManager::OnCloseBloom() {
    _bloomOpenCount--;
    // Two opens and one close leave 1 and bloom stays on. A close with no open gives -1, which
    // goes back to 0 so that the next open counts as 1 again.
    if (_bloomOpenCount <= 0) {
        if (bloom) bloom->active = false;
        _bloomOpenCount = 0;
    }
}

}  // namespace gf
