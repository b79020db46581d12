// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace gf {

class GameObject;

// Position, rotation (euler degrees) and scale of an object relative to its parent.
// The world is two-dimensional: only the rotation about z turns children; x and y
// angles are kept for tweens and drawing but do not rotate the children's positions.
class Transform {
public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}

    GameObject* gameObject() const { return _gameObject; }
    Transform* parent() const { return _parent; }
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }

    // Keeps the local values (the world position moves with the new parent).
    void SetParent(Transform* parent);
    // With `worldPositionStays`, keeps the world position, rotation and scale instead.
    void SetParent(Transform* parent, bool worldPositionStays);
    bool IsChildOf(const Transform* other) const;
    // Room for `count` more children than it has, so that adding them later does not allocate.
    void ReserveChildren(size_t count) { _children.reserve(_children.size() + count); }

    // Place among the parent's children: the UI draws and hit-tests children in this order.
    int GetSiblingIndex() const;
    // Clamped to the siblings; a root object has no siblings and stays.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A watched node (the canvas watches the UI nodes it lays out) counts every change of its place in the
    // tree, of its children, of its activation and of its components in watchedChanges(), which the canvases
    // compare instead of walking their trees. Changes of other objects (the board's) do not count.
    void Watch() { _watched = true; }
    static uint64_t watchedChanges() { return _watchedChanges; }
    // The owner's activation or components changed.
    void NoteChange() const {
        if (_watched || (_parent && _parent->_watched)) ++_watchedChanges;
    }

    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale = Vector3::One();

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    bool _watched = false;
    static inline uint64_t _watchedChanges = 0;
};

}  // namespace gf
