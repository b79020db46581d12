// SPDX-License-Identifier: MIT
#include "engine/math/Vector.h"
#include "game/core/EventManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace gf::test {
namespace {

using ::testing::ElementsAre;

// Writes every call it receives into a shared journal, tagged with its own name.
struct Listener {
    std::string name;
    // Not owned. All listeners of a test write to the same journal, which is what makes the order
    // of calls between them visible.
    std::vector<std::string>* journal;

    void Plain() { journal->push_back(name); }
    void WithInt(int value) { journal->push_back(name + ":" + std::to_string(value)); }
    // Takes the cell by const reference where WithThree takes it by value, so both kinds of
    // parameter are used with the bus.
    void WithCell(const Vector2Int& cell, int id) {
        journal->push_back(name + ":" + std::to_string(cell.x) + "," + std::to_string(cell.y) + "/" +
                           std::to_string(id));
    }
    // Writes only the x of the cell: (5, 6), 100 and 1 from listener a become a:5/100/1.
    void WithThree(Vector2Int cell, int id, int value) {
        journal->push_back(name + ":" + std::to_string(cell.x) + "/" + std::to_string(id) + "/" +
                           std::to_string(value));
    }
    // Throws before it writes anything, so a failing call leaves no entry in the journal.
    void Fails() { throw std::runtime_error(name + " failed"); }
};

// A free function has no receiver that could carry a journal pointer, so it finds the journal
// here. The pointer is valid only while the fixture that set it is alive.
std::vector<std::string>* freeJournal = nullptr;
void FreeHandler(int value) { freeJournal->push_back("free:" + std::to_string(value)); }

class EventManagerTest : public EngineFixture {
protected:
    EventManagerTest() {
        bus = GameObject::Create("EventManager")->AddComponent<EventManager>();
        // Every test has its own fixture and journal, so the pointer has to be set again each
        // time.
        freeJournal = &journal;
    }

    // The listener is returned by value and the bus is given its address. Keep it in a local
    // variable that stays in place for as long as broadcasts can reach it.
    Listener Make(const std::string& name) { return Listener{name, &journal}; }

    EventManager* bus;
    std::vector<std::string> journal;
};

TEST_F(EventManagerTest, BroadcastWithoutHandlersDoesNothingAndSaysNothing) {
    LogCapture log;
    // Covers events with no, one and three arguments, as none of them may fail or log when nobody
    // listens.
    bus->Broadcast<GameEvents::OnBoardShake>();
    bus->Broadcast<GameEvents::OnMoveCountChanged>(-1);
    bus->Broadcast<GameEvents::AddActionToHandle>(Vector2Int{1, 2}, 100, 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(EventManagerTest, SameReceiverAndOperationIsOneHandler) {
    Listener a = Make("a");
    bus->AddHandler<GameEvents::OnBoardShake>(&a, &Listener::Plain);
    bus->AddHandler<GameEvents::OnBoardShake>(&a, &Listener::Plain);
    bus->Broadcast<GameEvents::OnBoardShake>();
    EXPECT_THAT(journal, ElementsAre("a"));

    // One removal is enough after two additions, so the repeated add did not leave a second entry
    // or a count behind. The journal still holds the single a from the first broadcast.
    bus->RemoveHandler<GameEvents::OnBoardShake>(&a, &Listener::Plain);
    bus->Broadcast<GameEvents::OnBoardShake>();
    EXPECT_THAT(journal, ElementsAre("a"));
}

TEST_F(EventManagerTest, HandlersOfOtherReceiversStayWhenOneIsRemoved) {
    Listener a = Make("a");
    Listener b = Make("b");
    bus->AddHandler<GameEvents::OnBoardShake>(&a, &Listener::Plain);
    bus->AddHandler<GameEvents::OnBoardShake>(&b, &Listener::Plain);
    // Both handlers use the same method, so the receiver must be part of what identifies a
    // handler.
    bus->RemoveHandler<GameEvents::OnBoardShake>(&a, &Listener::Plain);
    bus->Broadcast<GameEvents::OnBoardShake>();
    EXPECT_THAT(journal, ElementsAre("b"));
}

TEST_F(EventManagerTest, RemovingUnknownHandlersIsSilent) {
    LogCapture log;
    Listener a = Make("a");
    bus->RemoveHandler<GameEvents::OnBoardShake>(&a, &Listener::Plain);  // event never had handlers
    bus->AddHandler<GameEvents::OnBoardShake>(&a, &Listener::Plain);
    bus->RemoveHandler<GameEvents::OnBoardShake>(&a, &Listener::Fails);  // never added
    // Another event without handlers, this time one that carries an argument.
    bus->RemoveHandler<GameEvents::OnMoveCountChanged>(&a, &Listener::WithInt);
    bus->Broadcast<GameEvents::OnBoardShake>();
    EXPECT_THAT(journal, ElementsAre("a"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(EventManagerTest, TwoAndThreeArgumentsArriveInOrderAndFreeFunctionsWork) {
    Listener a = Make("a");
    bus->AddHandler<GameEvents::OnItemExplosion>(&a, &Listener::WithCell);
    bus->AddHandler<GameEvents::AddActionToHandle>(&a, &Listener::WithThree);
    bus->AddHandler<GameEvents::OnMoveCountChanged>(&FreeHandler);
    // The rule against duplicates holds for free functions too: the first broadcast below adds
    // free:-1 once.
    bus->AddHandler<GameEvents::OnMoveCountChanged>(&FreeHandler);

    bus->Broadcast<GameEvents::OnItemExplosion>(Vector2Int{3, 4}, 2);
    bus->Broadcast<GameEvents::AddActionToHandle>(Vector2Int{5, 6}, 100, 1);
    bus->Broadcast<GameEvents::OnMoveCountChanged>(-1);
    bus->RemoveHandler<GameEvents::OnMoveCountChanged>(&FreeHandler);
    bus->Broadcast<GameEvents::OnMoveCountChanged>(-1);
    EXPECT_THAT(journal, ElementsAre("a:3,4/2", "a:5/100/1", "free:-1"));
}

TEST_F(EventManagerTest, FailingHandlerEndsTheBroadcastAndLeavesTheSetIntact) {
    Listener a = Make("a");
    Listener b = Make("b");
    Listener c = Make("c");
    bus->AddHandler<GameEvents::OnBoardShake>(&a, &Listener::Plain);
    bus->AddHandler<GameEvents::OnBoardShake>(&b, &Listener::Fails);
    bus->AddHandler<GameEvents::OnBoardShake>(&c, &Listener::Plain);

    // Handlers run in the order they were added: a writes its name, b throws, and c is not
    // reached. The exception comes through to the caller of Broadcast.
    EXPECT_THROW(bus->Broadcast<GameEvents::OnBoardShake>(), std::runtime_error);
    EXPECT_THAT(journal, ElementsAre("a"));

    // The set must still accept changes after the failure. Removing b and adding it again moves it
    // to the end, so the second broadcast gives a, c, b after the a from the first.
    bus->RemoveHandler<GameEvents::OnBoardShake>(&b, &Listener::Fails);
    bus->AddHandler<GameEvents::OnBoardShake>(&b, &Listener::Plain);
    bus->Broadcast<GameEvents::OnBoardShake>();
    EXPECT_THAT(journal, ElementsAre("a", "a", "c", "b"));
}

// Subscribes another listener to event Target from inside a handler.
template <GameEvents Target>
struct Meddler {
    EventManager* bus;
    Listener* other;
    // Target decides which set is changed: the one being broadcast, or that of another event.
    void AddOther() { bus->AddHandler<Target>(other, &Listener::Plain); }
};

TEST_F(EventManagerTest, ChangingTheWalkedSetFromItsHandlerFails) {
    Listener late = Make("late");
    Meddler<GameEvents::OnBoardShake> meddler{bus, &late};
    bus->AddHandler<GameEvents::OnBoardShake>(&meddler, &decltype(meddler)::AddOther);
    // The meddler is the only handler when the broadcast starts, so a change made by the last
    // handler is noticed as well.
    EXPECT_THROW(bus->Broadcast<GameEvents::OnBoardShake>(), InvalidOperationException);
}

TEST_F(EventManagerTest, HandlersMayChangeOtherEventsAndOtherArgumentCounts) {
    Listener late = Make("late");
    // Here the handler runs for OnBoardShake but adds to OnBoardLock, so the set being walked
    // stays unchanged and no exception is expected. The single late comes from the second
    // broadcast.
    Meddler<GameEvents::OnBoardLock> meddler{bus, &late};
    bus->AddHandler<GameEvents::OnBoardShake>(&meddler, &decltype(meddler)::AddOther);
    bus->Broadcast<GameEvents::OnBoardShake>();
    bus->Broadcast<GameEvents::OnBoardLock>();
    EXPECT_THAT(journal, ElementsAre("late"));
}

}  // namespace
}  // namespace gf::test
