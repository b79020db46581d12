// SPDX-License-Identifier: MIT
#include "engine/core/Transform.h"

#include <algorithm>
#include <numbers>

namespace gf {
namespace {

// Keeps a tree of transforms through parent and child pointers and converts points between local
// and world space by walking the parent chain. On the way out, each level scales, rotates about z
// and then adds its position; on the way back, the root is undone first and each level reverses
// those three steps. The world setters convert through the current parent, so the parent has to be
// in place before they run.
Vector3 Rotate(Vector3 v, float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

void Transform::SetParent(Transform* parent) {
    if (parent == _parent || parent == this) return;
    // NoteChange() below still looks at the old parent, so a watched new parent has to be counted
    // here.
    if (parent && parent->_watched) ++_watchedChanges;
    NoteChange();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (!worldPositionStays) {
        SetParent(parent);
        return;
    }
    // All three are read before the move, because they are computed through the old parent.
    const Vector3 position = this->position();
    const Vector3 euler = eulerAngles();
    const Vector3 scale = lossyScale();
    SetParent(parent);
    SetPosition(position);
    SetEulerAngles(euler);
    const Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3::One();
    // A world scale of 6 under a parent scale of 3 becomes a local 2. Under a parent scale of 0
    // the world value is taken as it is.
    auto divide = [](float a, float b) { return b != 0.f ? a / b : a; };
    localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                  divide(scale.z, parentScale.z)};
}

// The walk starts at the transform itself, so it counts as its own child; a null `other` gives
// false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    NoteChange();
    auto& siblings = _parent->_children;
    const auto from = std::find(siblings.begin(), siblings.end(), this);
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // A rotate keeps the others in their order and never reallocates.
    if (from < to) {
        // Moving A to index 2 in [A B C D] rotates the first three entries and gives [B C A D].
        std::rotate(from, from + 1, to + 1);
    } else if (to < from) {
        std::rotate(to, from, from + 1);
    }
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()) - 1);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(Vector3::Scale(local, localScale), localEulerAngles.z) + localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localEulerAngles.z);
    // A zero scale cannot be undone, so that axis comes back as 0 instead of an infinity or NaN.
    auto safe = [](float v, float s) { return s == 0.f ? 0.f : v / s; };
    return {safe(p.x, localScale.x), safe(p.y, localScale.y), safe(p.z, localScale.z)};
}

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Vector3 Transform::eulerAngles() const {
    return _parent ? _parent->eulerAngles() + localEulerAngles : localEulerAngles;
}

void Transform::SetEulerAngles(Vector3 world) {
    localEulerAngles = _parent ? world - _parent->eulerAngles() : world;
}

Vector3 Transform::lossyScale() const {
    return _parent ? Vector3::Scale(_parent->lossyScale(), localScale) : localScale;
}

}  // namespace gf
