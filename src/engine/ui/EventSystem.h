// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/platform/PointerEvent.h"

namespace gf {

class GameObject;
class Graphic;

// Routes the frame's pointer events to the UI: a press goes to the topmost raycast target of the
// highest canvas under it, and from there to the nearest node up the tree (itself included) with a
// handler. Up goes to the node that took the down; click only when the release is over that same node.
// Disabling the component (SetEnabled(false): the guide, the input locks) silences the whole UI.
class EventSystem : public Component {
public:
    // Pixels a press must travel before it becomes a drag (a drag handler takes it, the click is off).
    static constexpr float kDragThreshold = 12.f;

    // The live event system, or null.
    static EventSystem* current() { return _current; }

    // Whether a press at `screen` lands on a UI raycast target and so is the UI's, not the board's.
    // False while the event system is off.
    bool IsPointerOverRaycastTarget(Vector2 screen) const;
    // The topmost raycast target under a point over every canvas (whatever the switch says).
    static Graphic* RaycastAll(Vector2 screen);
    // The node that took the current press, or null.
    GameObject* pressedObject() const { return _press.Get(); }
    // One pointer change; Update feeds the frame's events through it (tests may call it directly).
    void Process(const PointerEvent& event);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Down(Vector2 position);
    void Move(Vector2 position);
    void Up(Vector2 position);
    void Cancel();

    static inline EventSystem* _current = nullptr;
    EventSystem* _previous = nullptr;

    bool _pressed = false;
    Handle<GameObject> _press;  // took the down (or the click)
    Handle<GameObject> _hit;    // the raycast target under the down
    Handle<GameObject> _drag;   // the drag handler's node once dragging
    Vector2 _pressPosition;
    Vector2 _lastPosition;
    bool _eligibleForClick = false;
};

}  // namespace gf
