// SPDX-License-Identifier: MIT
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace gf {
namespace {

// Turns pointer events into calls on UI handlers. Update passes the current Input's events to
// Process, which routes them by phase to Down, Move or Up. Down raycasts and records the hit node,
// the node that takes the press and the position; Move and Up work from that record and return
// early when no press is held. Move may turn the press into a drag, which rules out the click, and
// Up sends the closing calls before Cancel clears the record.
template <typename Handler>
bool HasHandler(const GameObject& node) {
    for (const auto& c : node.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    }
    return false;
}

// The nearest node from `start` up the tree with a handler of the kind, or null.
template <typename Handler>
GameObject* HandlerNode(GameObject* start) {
    // The walk starts at the node itself, and a null start gives null, so a raycast that missed
    // needs no check.
    for (GameObject* node = start; node; node = node->parent()) {
        if (HasHandler<Handler>(*node)) return node;
    }
    return nullptr;
}

// Calls every enabled handler of the kind on `node`, unless a Button there is off.
template <typename Handler, typename Call>
void Execute(GameObject* node, Call call) {
    if (!node || !node->activeInHierarchy()) return;
    // HandlerNode does not look at the Button, so a node whose Button is off still claims the
    // press; its handlers stay silent and the press does not pass to an ancestor.
    if (const Button* button = node->GetComponent<Button>(); button && !button->IsInteractable()) return;
    const auto& components = node->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(c)) call(*handler);
    }
}

}  // namespace

void EventSystem::Awake() {
    _previous = _current;
    _current = this;
}

void EventSystem::OnDestroy() {
    if (_current == this) _current = _previous;
}

// Ends a press in progress without OnPointerUp, OnEndDrag or a click.
void EventSystem::OnDisable() { Cancel(); }

Graphic* EventSystem::RaycastAll(Vector2 screen) {
    Graphic* best = nullptr;
    int bestOrder = 0;
    // Later canvases of one order draw later, so they win ties.
    for (Canvas* canvas : Canvas::active()) {
        // The first hit is taken whatever its order, even a negative one. With orders 0, 5, 5 a
        // hit on the last canvas replaces one on the second.
        if (best && canvas->sortingOrder < bestOrder) continue;
        if (Graphic* hit = canvas->Raycast(screen)) {
            best = hit;
            bestOrder = canvas->sortingOrder;
        }
    }
    return best;
}

bool EventSystem::IsPointerOverRaycastTarget(Vector2 screen) const {
    return isActiveAndEnabled() && RaycastAll(screen) != nullptr;
}

void EventSystem::Update() {
    const Input* input = Input::Current();
    if (!input) return;
    for (const PointerEvent& e : input->pointerEvents()) Process(e);
}

void EventSystem::Process(const PointerEvent& event) {
    // Checked for each event, so a handler that switches the system off also stops the frame's
    // remaining events.
    if (!isActiveAndEnabled()) return;
    switch (event.phase) {
        case PointerPhase::Down:
            Down(event.position);
            break;
        case PointerPhase::Move:
            Move(event.position);
            break;
        case PointerPhase::Up:
            Up(event.position);
            break;
    }
}

void EventSystem::Down(Vector2 position) {
    Cancel();
    Graphic* hit = RaycastAll(position);
    _pressed = true;
    _pressPosition = position;
    _lastPosition = position;
    _eligibleForClick = true;
    _hit = hit ? hit->gameObject() : nullptr;
    GameObject* down = HandlerNode<IPointerDownHandler>(_hit.Get());
    // A node that only handles clicks can still take the press; `down` is then null and Execute
    // does nothing.
    _press = down ? down : HandlerNode<IPointerClickHandler>(_hit.Get());
    const PointerEventData data{position, position, {}, _press.Get()};
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(Vector2 position) {
    if (!_pressed) return;
    const PointerEventData data{position, _pressPosition, position - _lastPosition, _press.Get()};
    _lastPosition = position;
    // Distance counts from the press, not the last event: pressed at x 100, a move to 108 is no
    // drag, and one to 113 starts it with a delta of 5.
    if (!_drag.Get() && Vector2::Distance(position, _pressPosition) > kDragThreshold) {
        // Searched from the hit node rather than the press node, so an ancestor can scroll while a
        // button inside it holds the press.
        GameObject* dragNode = HandlerNode<IDragHandler>(_hit.Get());
        // With no drag handler the click stays possible, however far the pointer travels.
        if (!dragNode) return;
        _drag = dragNode;
        _eligibleForClick = false;
        Execute<IDragHandler>(dragNode, [&](IDragHandler& h) { h.OnBeginDrag(data); });
    }
    // The event that starts a drag also gets here, so OnBeginDrag is followed at once by OnDrag
    // with the same data.
    Execute<IDragHandler>(_drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(Vector2 position) {
    if (!_pressed) return;
    GameObject* press = _press.Get();
    const PointerEventData data{position, _pressPosition, position - _lastPosition, press};
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Cast after OnPointerUp, so the click test sees what that handler changed.
    Graphic* over = RaycastAll(position);
    GameObject* clickNode = over ? HandlerNode<IPointerClickHandler>(over->gameObject()) : nullptr;
    if (_eligibleForClick && press && clickNode == press) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    Execute<IDragHandler>(_drag.Get(), [&](IDragHandler& h) { h.OnEndDrag(data); });
    Cancel();
}

void EventSystem::Cancel() {
    _pressed = false;
    _press = nullptr;
    _hit = nullptr;
    _drag = nullptr;
    _eligibleForClick = false;
}

}  // namespace gf
