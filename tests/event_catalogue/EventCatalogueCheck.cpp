// SPDX-License-Identifier: MIT
// Compiled, not run, once per case (tests/event_catalogue/CMakeLists.txt): without a WRONG_* definition
// everything here must build; each WRONG_* case must stop at the bus's type check.
#include "engine/math/Vector.h"
#include "game/core/EventManager.h"

#include <cstddef>

namespace gf {
namespace {

struct Listener {
    void Moves(int) {}
    void MovesByReference(const int&) {}
    void MovesConst(int) const {}
    void MovesUnsigned(size_t) {}
    void MovesByMutableReference(int&) {}
    void Point(Vector2) {}
    void Plain() {}
    void LevelAction(Transform*, int, int) {}
};

void FreeMoves(int) {}

[[maybe_unused]] void Subscribe(EventManager& bus, Listener& l) {
#if defined(WRONG_HANDLER_TYPE)
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::MovesUnsigned);
#elif defined(WRONG_HANDLER_WITHOUT_ARGUMENTS)
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::Plain);
#elif defined(WRONG_HANDLER_WITH_AN_ARGUMENT_TOO_MANY)
    bus.AddHandler<GameEvents::OnBoardShake>(&l, &Listener::Moves);
#elif defined(WRONG_CONST_HANDLER_TYPE)
    bus.AddHandler<GameEvents::OnClick>(&l, &Listener::MovesConst);
#elif defined(WRONG_FREE_HANDLER_TYPE)
    bus.AddHandler<GameEvents::OnClick>(&FreeMoves);
#elif defined(WRONG_REMOVED_HANDLER_TYPE)
    bus.RemoveHandler<GameEvents::OnClick>(&l, &Listener::Moves);
#elif defined(WRONG_HANDLER_BY_MUTABLE_REFERENCE)
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::MovesByMutableReference);
#else
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::Moves);
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::MovesByReference);
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::MovesConst);
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&FreeMoves);
    bus.AddHandler<GameEvents::OnClick>(&l, &Listener::Point);
    bus.AddHandler<GameEvents::OnBoardShake>(&l, &Listener::Plain);
    bus.AddHandler<GameEvents::AddLevelActionToHandle>(&l, &Listener::LevelAction);
    bus.RemoveHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::MovesByReference);
    bus.RemoveHandler<GameEvents::OnMoveCountChanged>(&FreeMoves);
#endif
}

[[maybe_unused]] void Send(EventManager& bus) {
#if defined(WRONG_BROADCAST_TYPE)
    bus.Broadcast<GameEvents::OnMoveCountChanged>(size_t{1});
#elif defined(WRONG_BROADCAST_OF_A_DOUBLE)
    bus.Broadcast<GameEvents::OnClick>(7.0);
#elif defined(WRONG_BROADCAST_WITHOUT_ARGUMENTS)
    bus.Broadcast<GameEvents::OnMoveCountChanged>();
#elif defined(WRONG_BROADCAST_WITH_AN_ARGUMENT_MISSING)
    bus.Broadcast<GameEvents::AddActionToHandle>(Vector2Int{1, 2}, 100);
#elif defined(WRONG_BROADCAST_OF_A_NULL_NODE)
    bus.Broadcast<GameEvents::AddLevelActionToHandle>(nullptr, 3, 100);
#else
    const int delta = -1;
    bus.Broadcast<GameEvents::OnMoveCountChanged>(delta);
    bus.Broadcast<GameEvents::OnMoveCountChanged>(-1);
    bus.Broadcast<GameEvents::OnClick>(Vector2{1.f, 2.f});
    bus.Broadcast<GameEvents::OnBoardShake>();
    bus.Broadcast<GameEvents::AddActionToHandle>(Vector2Int{1, 2}, 100, 0);
    Transform* node = nullptr;
    bus.Broadcast<GameEvents::AddLevelActionToHandle>(node, 3, 100);
#endif
}

}  // namespace
}  // namespace gf
