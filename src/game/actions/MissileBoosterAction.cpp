// SPDX-License-Identifier: MIT
#include "game/actions/MissileBoosterAction.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/actions/MissileBurstEffect.h"
#include "game/actions/MissileParticleEffect.h"
#include "game/audio/Sfx.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/board/LevelGoals.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gf {
namespace {

// Flies a missile from its cell to a goal cell and hits what is there. InitializeAction picks the
// target, borrows the pooled effect object, locks the starting cell and hits its neighbours.
// Execute then steers once per fixed step until the hit point is close enough, after which Hit
// strikes once, waits, unlocks the starting cell and lets Reset give the effect back. Without a
// target nothing is borrowed or locked, and the first Execute ends the action.
constexpr Vector2Int kNoTarget{-1, -1};
// The time of one way of the swing; with the yoyo loop, there and back takes 0.6 s.
constexpr float kSwingTime = 0.3f;
constexpr float kSwingScale = 0.95f;

// Brings an angle into the range above -180 up to and including 180. For example 270 becomes -90,
// -270 becomes 90 and -180 becomes 180.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180.f) degrees -= 360.f;
    if (degrees <= -180.f) degrees += 360.f;
    return degrees;
}

// The carried id is a booster after a merge; at the level end it can be the paid-out coin.
const std::string& CompanySprite(const ObjectPool& pool, int id) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    if (ItemIds::IsBooster(id)) return pool.GetBoosterSprite(id);
    const ItemDatabaseSO& database = pool.itemDatabase ? *pool.itemDatabase : ItemDatabaseSO::BuiltIn();
    // An id that is neither a booster nor a normal item gets none, without asking the pool for a
    // sprite.
    return database.NormalItems.count(id) ? pool.GetItemSprite(id) : none;
}

}  // namespace

void MissileBoosterAction::InitializeAction(gf::Board* board, Vector2Int pos, int value1, int value2) {
    const LevelGoals* goals = board->goals();
    _target = goals ? goals->GetRandomGoalPos(*board) : kNoTarget;
    _board = board;
    _pos = pos;
    _itemID = value1;
    _isCarryingAnotherBooster = value2 != ItemIds::kNone;
    _carriedBoosterID = value2;
    _isFinished = false;
    _isHitInitiated = false;
    _counter = 0.f;
    _audioSource = {};
    // The fields above are set before this exit, so Execute finds the missing target and a
    // finished flag that is still false.
    if (_target == kNoTarget) return;

    _audioSource = Sfx::Play(SFXClips::MissileFlyingSound);
    ObjectPool* pool = ObjectPool::Instance();
    const Vector3 launch = LevelGrid::GetCellCenterWorld(pos);
    _itemParticleEffect = pool->GetBoosterParticleEffect(_itemID, launch, {});
    _itemParticleEffect->SetActive(true);
    MissileParticleEffect& parts = MissileParticleEffect::Of(_itemParticleEffect);
    _itemShadow = parts.missileShadow;
    _missileHitPoint = parts.hitPoint;
    _itemTransform = _itemParticleEffect->transform();
    _itemShadowPos = _itemShadow->transform()->localPosition;
    _itemPosition = _itemTransform->position();
    // The effect object is reused, so what is left of an earlier trail is removed before the new
    // flight.
    parts.trail->Clear();
    parts.trail->Play();

    _missileCompanySpriteRenderer = parts.missileCompany;
    _missileCompanyTransform = parts.missileCompany->transform();
    if (_isCarryingAnotherBooster) {
        // In place: the renderer keeps its string's storage from one missile to the next.
        _missileCompanySpriteRenderer->sprite.assign(CompanySprite(*pool, _carriedBoosterID));
        // Saved before the tweens start to move it, because Reset puts the carried picture back
        // here.
        _missileCompanyInitialPos = _missileCompanyTransform->localPosition;
        const Vector3 rest = _missileCompanyInitialPos;
        // The swing goes to the opposite side of the missile. A rest position of (0.2, 0.1, 0)
        // gives (-0.2, -0.1, -0.1), so the picture also changes depth on the way.
        _missileCompanyTargetPos = {-rest.x, -rest.y, -0.1f - rest.z};
        Tweens::Scale(_missileCompanyTransform, kSwingScale, kSwingTime)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUpdate(UpdateMode::Fixed);
        Tweens::LocalMove(_missileCompanyTransform, _missileCompanyTargetPos, kSwingTime)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUpdate(UpdateMode::Fixed);
    }

    _targetPos = LevelGrid::GetCellCenterWorld(_target);
    // Stays locked for the whole flight and the delay after the hit; Hit unlocks it.
    board->Cells.At(pos.x, pos.y).SetIsLocked(true);

    MissileBurstEffect::PlayOn(pool->GetMissileExplosionEffect(launch), MissileBurstEffect::Kind::Launch);
    // Any kind of neighbour is hit, unlike the damage of a near match.
    for (Vector2Int cell : HelperMethods::GetFourDirections(pos)) {
        IBoardItem* item = HelperMethods::GetItem(*board, cell);
        // Items already on their way out are left alone, so they are not set off a second time.
        if (item && !item->IsExploding() && !item->IsMatching()) item->OnExplode(ItemIds::kNone);
    }
}

void MissileBoosterAction::Execute() {
    if (_target == kNoTarget) {
        LogUtil::Log("Target is null");
        _isFinished = true;
        return;
    }
    // Reset has cleared the pointers by then, so a further call must not reach the hit point
    // below.
    if (_isFinished) return;
    _hitPointPos = _missileHitPoint->position();
    const Vector2 toTarget = _targetPos.XY() - _hitPointPos.XY();
    // Measured from the hit point, not from the object's origin. A 0.02 s step moves the missile
    // 0.054, less than the hit distance of 0.1. Nothing moves it after the first Hit, so later
    // steps come back to Hit and run its delay.
    if (toTarget.Length() > kHitDistance) {
        SteerAndMove(_hitPointPos);
    } else {
        Hit();
    }
}

// Degrees the missile may turn in one step, chosen by the size of the heading itself and not by
// the angle still to turn. A heading of 0.5 gives 0.5, 12 gives 6 and 90 gives 10; the pieces meet
// at 1 and 20 without a jump.
float MissileBoosterAction::TurnStep(float heading) {
    const float size = std::abs(heading);
    if (size < 1.f) return RotationSpeed;
    if (size > 20.f) return 10.f;
    return size / 2.f;
}

void MissileBoosterAction::SteerAndMove(Vector3 hitPoint) {
    constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;
    // The object's rotation that points the hit point at the target. A target straight above is at
    // 90 degrees, which gives 90 - 39 = 51.
    const float heading =
        std::atan2(_targetPos.y - hitPoint.y, _targetPos.x - hitPoint.x) * kDegrees - kHeadingOffset;
    const float step = TurnStep(heading);
    const float current = _itemTransform->localEulerAngles.z;
    // Wrapping picks the shorter way round. From 170 to -170 the plain difference is -340, which
    // becomes 20, so the missile turns on through 180 instead of going back.
    const float difference = WrapDegrees(heading - current);
    // Takes the heading itself once it is within one step, so the missile does not swing to and
    // fro across it.
    const float turned = std::abs(difference) <= step ? heading : current + std::copysign(step, difference);
    _itemTransform->localEulerAngles = {0.f, 0.f, WrapDegrees(turned)};

    // Read after the new rotation is set, so the move already follows this step's turn. The up
    // axis lies 90 degrees from the x axis, and dividing by kDegrees gives radians.
    const float up = (_missileHitPoint->eulerAngles().z + 90.f) / kDegrees;
    const float distance = MovementSpeed * Time::fixedDeltaTime();
    // The missile moves where it points, not straight at the target, which makes its path a curve.
    _itemPosition = _itemTransform->position() + Vector3{std::cos(up), std::sin(up), 0.f} * distance;
    _itemTransform->SetPosition(_itemPosition);
}

// Called on every step from arrival on. The first call does the striking; that call and the later
// ones count the delay, and the last one cleans up.
void MissileBoosterAction::Hit() {
    if (!_isHitInitiated) {
        _isHitInitiated = true;
        _audioSource.Stop();
        if (_isCarryingAnotherBooster) {
            if (EventManager* bus = EventManager::Instance())
                bus->Broadcast<GameEvents::AddActionToHandle>(_target, _carriedBoosterID, ItemIds::kNone);
        }
        Sfx::Play(SFXClips::MissileExplosionSound);
        if (ObjectPool* pool = ObjectPool::Instance())
            MissileBurstEffect::PlayOn(pool->GetMissileHitEffect(_targetPos), MissileBurstEffect::Kind::Hit);
        _itemParticleEffect->SetActive(false);
        // Looked up at the moment of the hit, as the cell's content can have changed during the
        // flight. An empty cell is skipped.
        if (IBoardItem* item = HelperMethods::GetItem(*_board, _target)) item->OnExplode(ItemIds::kNone);
    }
    if (_counter < ExplosionDelay) {
        _counter += Time::fixedDeltaTime();
        return;
    }
    // Must come before Reset, which clears _board.
    _board->Cells.At(_pos.x, _pos.y).SetIsLocked(false);
    Reset();
    _isFinished = true;
}

// Puts the borrowed object back into its resting state before returning it, since the next missile
// may get the same one.
void MissileBoosterAction::Reset() {
    if (_isCarryingAnotherBooster && _missileCompanyTransform) {
        // The swing loops without end and would overwrite the scale and position restored below,
        // so it is stopped first.
        Tweens::Kill(_missileCompanyTransform->gameObject());
        _missileCompanyTransform->localScale = Vector3::One();
        _missileCompanyTransform->localPosition = _missileCompanyInitialPos;
        _missileCompanySpriteRenderer->sprite.clear();
    }
    if (_itemTransform) {
        _itemTransform->localPosition = {};
        _itemTransform->localEulerAngles = {};
    }
    if (ObjectPool* pool = ObjectPool::Instance(); pool && _itemParticleEffect)
        pool->ReturnBoosterParticleEffect(_itemParticleEffect, _itemID);
    // The object belongs to the pool again, so no pointer into it is kept; missileTransform()
    // returns null from here on.
    _itemParticleEffect = nullptr;
    _itemShadow = nullptr;
    _missileHitPoint = nullptr;
    _itemTransform = nullptr;
    _missileCompanyTransform = nullptr;
    _missileCompanySpriteRenderer = nullptr;
    _board = nullptr;
}

}  // namespace gf
