// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gf {

// A node of a scene: name, tag, active flag, a transform and its components.
// Objects are owned by the engine; destruction is deferred to the end of the frame.
class GameObject : public Object {
public:
    // Scene index of objects that survive scene loads.
    static constexpr int kPersistentScene = -1;

    // Created in the scene being built (or the active one), under `parent` when given.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int scene() const { return _scene; }

    Transform* transform() { return &_transform; }
    const Transform* transform() const { return &_transform; }
    GameObject* parent() const;
    // See Transform::SetParent; activation follows the new parent.
    void SetParent(GameObject* parent, bool worldPositionStays = false);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool destroyPending() const { return _destroyPending; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->_hooks = Component::HooksOf<T>();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyPending) return t;
        }
        return nullptr;
    }

    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy()) {
            if (auto* t = GetComponent<T>()) return t;
        }
        for (const Transform* child : _transform.children()) {
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Engine;

    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Runs Awake/OnEnable or OnDisable on this subtree after an activation change.
    void PropagateActivation();

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (includeInactive || activeInHierarchy()) {
            for (const auto& c : _components) {
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyPending) found.push_back(t);
            }
        }
        for (const Transform* child : _transform.children()) {
            child->gameObject()->CollectInChildren(found, includeInactive);
        }
    }

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _destroyPending = false;
    int _scene = 0;
    Transform _transform{this};
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace gf
