// SPDX-License-Identifier: MIT
// Compiled, not run (tests/event_catalogue/CMakeLists.txt). The right uses must build cleanly; with
// WRONG_TYPES, every line marked "wrong" must stop at one of the bus's type checks.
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

[[maybe_unused]] void Right(EventManager& bus, Listener& l) {
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::Moves);
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::MovesByReference);
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::MovesConst);
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&FreeMoves);
    bus.AddHandler<GameEvents::OnClick>(&l, &Listener::Point);
    bus.AddHandler<GameEvents::OnBoardShake>(&l, &Listener::Plain);
    bus.AddHandler<GameEvents::AddLevelActionToHandle>(&l, &Listener::LevelAction);
    bus.RemoveHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::MovesByReference);
    bus.RemoveHandler<GameEvents::OnMoveCountChanged>(&FreeMoves);

    const int delta = -1;
    bus.Broadcast<GameEvents::OnMoveCountChanged>(delta);
    bus.Broadcast<GameEvents::OnMoveCountChanged>(-1);
    bus.Broadcast<GameEvents::OnClick>(Vector2{1.f, 2.f});
    bus.Broadcast<GameEvents::OnBoardShake>();
    bus.Broadcast<GameEvents::AddActionToHandle>(Vector2Int{1, 2}, 100, 0);
    Transform* node = nullptr;
    bus.Broadcast<GameEvents::AddLevelActionToHandle>(node, 3, 100);
}

#if defined(WRONG_TYPES)
// Each wrong line is a check of its own: the compiler reports a failed check once per event and
// type list, so no two lines share both.
[[maybe_unused]] void Wrong(EventManager& bus, Listener& l) {
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::MovesUnsigned);  // wrong: another type
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::Plain);          // wrong: too few
    bus.AddHandler<GameEvents::OnBoardShake>(&l, &Listener::Moves);                // wrong: too many
    bus.AddHandler<GameEvents::OnClick>(&l, &Listener::MovesConst);                // wrong: const member
    bus.AddHandler<GameEvents::OnTouch>(&FreeMoves);                               // wrong: free function
    bus.RemoveHandler<GameEvents::OnScreenTouch>(&l, &Listener::Moves);            // wrong: removal
    bus.AddHandler<GameEvents::OnMoveCountChanged>(&l, &Listener::MovesByMutableReference);  // wrong: int&

    bus.Broadcast<GameEvents::OnMoveCountChanged>(size_t{1});             // wrong: size_t for int
    bus.Broadcast<GameEvents::OnClick>(7.0);                              // wrong: double for a point
    bus.Broadcast<GameEvents::OnClick>(7);                                // wrong: int for a point
    bus.Broadcast<GameEvents::OnMoveCountChanged>();                      // wrong: too few
    bus.Broadcast<GameEvents::AddActionToHandle>(Vector2Int{1, 2}, 100);  // wrong: one missing
    bus.Broadcast<GameEvents::AddLevelActionToHandle>(nullptr, 3, 100);   // wrong: nullptr for a node
}
#endif

}  // namespace
}  // namespace gf
