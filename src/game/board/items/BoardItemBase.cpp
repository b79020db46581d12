// SPDX-License-Identifier: MIT
#include "game/board/items/BoardItemBase.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "game/audio/Sfx.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/ItemData.h"
#include "game/core/EventManager.h"

namespace gf {

// Holds the behaviour that item kinds build on and turns item events into broadcasts. Awake caches
// the sprite renderer and its property block, which Highlight later edits and writes back.
// QueueAction, RequestRemoval and ReportGoal do not touch the board themselves: they send the cell
// in _position over the EventManager, so that field must be current before they are called, and
// without a bus they do nothing.
void BoardItemBase::Awake() {
    BoardItem = this;
    _materialPropertyBlock = {};
    _spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
    if (_spriteRenderer) {
        _spriteRenderer->GetPropertyBlock(_materialPropertyBlock);
        _spriteRenderer->color = _unTouchedColor;
    }
}

// A flag the template leaves unset keeps its member as it was: a template with only fallSpeed
// changes only _fallSpeed. OnCreate runs later and can override these values.
void BoardItemBase::ApplyTemplate(const ItemData& data) {
    const ItemTemplateFlags& f = data.flags;
    if (f.isFallAble) isFallAble = *f.isFallAble;
    if (f.isMatchable) _isMatchable = *f.isMatchable;
    if (f.isSwappable) _isSwappable = *f.isSwappable;
    if (f.isExploding) _isExploding = *f.isExploding;
    if (f.isActive) _isActive = *f.isActive;
    if (f.fallSpeed) _fallSpeed = *f.fallSpeed;
    if (f.isHighlightAble) _isHighlightAble = *f.isHighlightAble;
    if (f.isExplodeAbleByNearMatches) _isExplodeAbleByNearMatches = *f.isExplodeAbleByNearMatches;
    if (f.isGeneratorItem) _isGeneratorItem = *f.isGeneratorItem;
    if (f.isShuffleAble) _isShuffleAble = *f.isShuffleAble;
    if (f.isMoving) _isMoving = *f.isMoving;
}

void BoardItemBase::Highlight(float value) {
    const bool on = value >= 0.5f;
    _materialPropertyBlock.SetFloat("_IsOutlineEnabled", on ? 1.f : 0.f);
    if (_spriteRenderer) _spriteRenderer->SetPropertyBlock(_materialPropertyBlock);
    // One shake at a time: a second switch-on replaces the running one rather than stacking.
    _highlightShake.Kill(false);
    // The empty tween leaves highlightShake() inactive when the outline goes off. The shake
    // started below loops without end, so it needs the Kill of a later call to stop it.
    _highlightShake = Tween{};
    if (!on) return;
    _highlightShake = Tweens::ShakeScale(transform(), kHighlightShakeDuration, kHighlightShakeStrength,
                                         kHighlightShakeVibrato, kShakeRandomness, true)
                          .SetLoops(-1, LoopType::Yoyo)
                          .SetUpdate(UpdateMode::Fixed)
                          .SetEase(Ease::InOutSine);
}

void BoardItemBase::SetSortingOrder(int order) {
    if (_spriteRenderer) _spriteRenderer->sortingOrder = order;
}

void BoardItemBase::QueueAction(int a, int b) const {
    if (auto* bus = EventManager::Instance()) bus->Broadcast<GameEvents::AddActionToHandle>(_position, a, b);
}

void BoardItemBase::RequestRemoval() const {
    if (auto* bus = EventManager::Instance()) bus->Broadcast<GameEvents::AddItemToRemoveFromBoard>(_position);
}

void BoardItemBase::ReportGoal() const {
    if (auto* bus = EventManager::Instance()) bus->Broadcast<GameEvents::OnItemExplosion>(_position, _itemID);
}

void BoardItemBase::PlayRandomGrassSound() {
    Sfx::Play(Random::Global().Range(0, 2) == 0 ? SFXClips::GrassSound : SFXClips::BushSound);
}

// An item with no board counts as uncovered.
bool BoardItemBase::CellHasOverlay() const { return _board && HelperMethods::IsCovered(*_board, _position); }

// Callers must return when this is true, before they set _isExploding; otherwise the surviving
// item would ignore its next hit.
bool BoardItemBase::HitsCoverInstead() const {
    if (!CellHasOverlay()) return false;
    RequestRemoval();
    return true;
}

void BoardItemBase::Wobble() {
    // _isClicked also marks a running wobble, so a click within its 0.2 seconds is ignored instead
    // of adding a second punch.
    if (_isMoving || _isExploding || _isClicked || _isMatching) return;
    _isClicked = true;
    // The tween dies with this object, so the callback never outlives it.
    Tweens::PunchRotation(transform(), kWobbleDegrees, kWobbleDuration, kWobbleVibrato, kWobbleElasticity)
        .SetUpdate(UpdateMode::Fixed)
        .OnComplete([this] { _isClicked = false; });
}

// A reused object can still carry the scale and exploding flag of its last use.
void BoardItemBase::ResetOnActivation() {
    transform()->localScale = Vector3::One();
    _isExploding = false;
}

}  // namespace gf
