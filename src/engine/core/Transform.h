// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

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

    // Place among the parent's children: the UI draws and hit-tests children in this order.
    int GetSiblingIndex() const;
    // Clamped to the siblings; a root object has no siblings and stays.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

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
};

}  // namespace gf
