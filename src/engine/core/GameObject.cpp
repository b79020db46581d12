// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

#include <cassert>

namespace gf {

// Turns changes of an object's active flag, parent or components into Awake, OnEnable and
// OnDisable calls. SetActive and SetParent compare activeInHierarchy before and after the change,
// and only a difference sends PropagateActivation down the subtree; Attach does the same work for
// one new component. The flags _awoken and _enabledCalled, shared with the engine, keep Awake to a
// single run and pair OnEnable with OnDisable. Creation, destruction and persistence are passed to
// the current engine, which must exist by then.
GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Engine* engine = Engine::Current();
    assert(engine && "GameObject::Create needs a running engine");
    return engine->CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
    if (object && object->IsAlive()) Engine::Current()->RequestDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    // The object goes at the end of the frame (leaving its parent is a change then); a component stops
    // counting at once.
    component->gameObject()->transform()->NoteChange();
    Engine::Current()->RequestDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) Engine::Current()->MarkPersistent(object);
}

GameObject* GameObject::parent() const {
    Transform* p = _transform.parent();
    return p ? p->gameObject() : nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    const bool wasActive = activeInHierarchy();
    _transform.SetParent(parent ? parent->transform() : nullptr, worldPositionStays);
    // Joining a parent also means sharing its fate on scene loads; an object moved to the root
    // keeps the index it had.
    if (parent) _scene = parent->_scene;
    if (wasActive != activeInHierarchy()) PropagateActivation();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent()) {
        if (!o->_activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _transform.NoteChange();
    const bool wasActive = activeInHierarchy();
    _activeSelf = value;
    if (wasActive != activeInHierarchy()) PropagateActivation();
}

void GameObject::PropagateActivation() {
    const bool active = activeInHierarchy() && !_destroyPending;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyPending) continue;
        if (active) {
            if (!c->_awoken) {
                c->_awoken = true;
                c->Awake();
            }
            // Asked again because Awake may have deactivated the object or one of its ancestors.
            if (c->_enabled && !c->_enabledCalled && activeInHierarchy()) {
                c->_enabledCalled = true;
                Engine::Current()->NoteEnabled(c);
                c->OnEnable();
            }
        } else if (c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
    }
    const auto& children = _transform.children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i]->gameObject();
        // A child switched off by its own flag was inactive before and still is, so nothing below
        // it changes.
        if (child->_activeSelf) child->PropagateActivation();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    _transform.NoteChange();
    _components.push_back(std::move(component));
    Engine::Current()->RegisterComponent(c);
    if (activeInHierarchy() && !_destroyPending) {
        // On an active object Awake runs before AddComponent returns; on an inactive one it waits
        // for PropagateActivation.
        c->_awoken = true;
        c->Awake();
        // Awake may have toggled the object, in which case a nested PropagateActivation has
        // already run OnEnable and _enabledCalled prevents a second call.
        if (c->_enabled && !c->_enabledCalled && !c->_destroyPending && activeInHierarchy()) {
            c->_enabledCalled = true;
            Engine::Current()->NoteEnabled(c);
            c->OnEnable();
        }
    }
}

}  // namespace gf
