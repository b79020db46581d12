// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/audio/Sfx.h"
#include "game/board/IBoardItem.h"

namespace gf {

struct ItemData;

// The behaviour component shared by every board item: its capability flags, outline, drawing
// order and the reports it sends on the bus. Kinds override the reactions they have.
class BoardItemBase : public Component, public IBoardItem {
public:
    static constexpr float kHighlightShakeDuration = 0.8f;
    static constexpr float kHighlightShakeStrength = 0.08f;
    static constexpr int kHighlightShakeVibrato = 5;
    static constexpr float kShakeRandomness = 90.f;
    static constexpr float kWobbleDegrees = 20.f;
    static constexpr float kWobbleDuration = 0.2f;
    static constexpr int kWobbleVibrato = 10;
    static constexpr float kWobbleElasticity = 1.f;

    // IItem
    int ItemID() const override { return _itemID; }
    void SetItemID(int id) override { _itemID = id; }

    // IBoardItem
    bool IsActive() const override { return _isActive; }
    void SetIsActive(bool value) override { _isActive = value; }
    float FallSpeed() const override { return _fallSpeed; }
    void SetFallSpeed(float value) override { _fallSpeed = value; }
    bool IsFallAble() const override { return isFallAble; }
    bool IsMatchable() const override { return _isMatchable; }
    bool IsSwappable() const override { return _isSwappable; }
    bool IsSwapping() const override { return _isSwapping; }
    void SetIsSwapping(bool value) override { _isSwapping = value; }
    Vector2Int SwappingFrom() const override { return _swappingFrom; }
    void SetSwappingFrom(Vector2Int cell) override { _swappingFrom = cell; }
    Vector2Int TargetToMove() const override { return _targetPosition; }
    void SetTargetToMove(Vector2Int cell) override { _targetPosition = cell; }
    Vector2Int Position() const override { return _position; }
    void SetPosition(Vector2Int cell) override { _position = cell; }
    bool IsBooster() const override { return _isBooster; }
    bool IsMoving() const override { return _isMoving; }
    void SetIsMoving(bool value) override { _isMoving = value; }
    bool IsHighlightAble() const override { return _isHighlightAble; }
    gf::Board* Board() const override { return _board; }
    void SetBoard(gf::Board* board) override { _board = board; }
    bool IsExploding() const override { return _isExploding; }
    bool IsMatching() const override { return _isMatching; }
    void SetIsMatching(bool value) override { _isMatching = value; }
    bool IsExplodeAbleByNearMatches() const override { return _isExplodeAbleByNearMatches; }
    bool IsGeneratorItem() const override { return _isGeneratorItem; }
    bool IsShuffleAble() const override { return _isShuffleAble; }
    bool IsProtectingUnderIt() const override { return _isProtectingUnderIt; }

    // Outline on at 0.5 and above, with an endless scale shake; below, both stop.
    void Highlight(float value) override;
    void SetSortingOrder(int order) override;
    gf::Transform* transform() const override { return Component::transform(); }

    // The item's own interface (set when the component wakes).
    IBoardItem* BoardItem = nullptr;

    // Presets the flags the template sets; the others keep their values.
    virtual void ApplyTemplate(const ItemData& data);
    // Runs once when the factory has made the item, after ApplyTemplate: the at-creation flags.
    virtual void OnCreate() {}

    void OnExplode(int genItemId) override { (void)genItemId; }
    void OnRemove() override {}
    void OnTouch() override {}
    void OnMatch() override {}
    void OnClick(gf::Board* board, Vector2Int cell) override {
        (void)board;
        (void)cell;
    }
    void OnSwap(IBoardItem* boardItem, IBoardItem* otherBoardItem) override {
        (void)boardItem;
        (void)otherBoardItem;
    }

    // Bookkeeping the actions and the turn engine set from outside.
    void SetIsExploding(bool value) { _isExploding = value; }
    bool IsClicked() const { return _isClicked; }
    void SetIsClicked(bool value) { _isClicked = value; }
    SpriteRenderer* spriteRenderer() const { return _spriteRenderer; }
    // The highlight's scale shake, inactive when the outline is off.
    const Tween& highlightShake() const { return _highlightShake; }

protected:
    void Awake() override;

    // Ask the action handler to run the action of item id `a` from this cell.
    void QueueAction(int a, int b) const;
    // Ask the removal handler to clear this cell.
    void RequestRemoval() const;
    // Count this item towards the level's goals.
    void ReportGoal() const;
    // Grass or bush, with equal chance.
    static void PlayRandomGrassSound();
    // True when the owning board has an overlay on this item's cell.
    bool CellHasOverlay() const;
    // A cover shields its item: a hit on a covered item breaks the cover and the item stays. True when
    // that happened.
    bool HitsCoverInstead() const;
    // The click wobble of obstacles and generators.
    void Wobble();
    // Activation reset shared by the kinds that set flags on activation.
    void ResetOnActivation();

    int _itemID = -1;
    Vector2Int _position{};
    Vector2Int _targetPosition{};
    bool isFallAble = true;
    bool _isMatchable = true;
    bool _isSwappable = true;
    bool _isExploding = false;
    bool _isActive = true;
    float _fallSpeed = 0.f;
    bool _isHighlightAble = true;
    bool _isExplodeAbleByNearMatches = false;
    bool _isGeneratorItem = false;
    bool _isShuffleAble = false;
    bool _isMoving = false;
    bool _isProtectingUnderIt = false;
    bool _isBooster = false;
    bool _isClicked = false;
    bool _isSwapping = false;
    Vector2Int _swappingFrom{};
    gf::Board* _board = nullptr;
    bool _isMatching = false;
    Color _unTouchedColor{1.f, 1.f, 1.f, 1.f};

    SpriteRenderer* _spriteRenderer = nullptr;
    SpriteRenderer::MaterialPropertyBlock _materialPropertyBlock;
    Tween _highlightShake;
};

}  // namespace gf
