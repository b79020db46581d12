// SPDX-License-Identifier: MIT
#include "game/turn/MatchHandler.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/audio/Sfx.h"
#include "game/board/Board.h"
#include "game/board/HelperMethods.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemIds.h"
#include "game/board/LevelGrid.h"
#include "game/core/EventManager.h"
#include "game/turn/MatchChecker.h"

#include <utility>

namespace gf {

// Takes found matches from the event bus, copies them into reusable records and works them off
// each time HandleMatches is called. A plain line is resolved within one call. A booster shape may
// stay for many calls while Converge draws its items together, after which it is removed and a
// booster is requested over the bus. Matches that arrive during handling go to a second list and
// join the first at the end of the call. TearDown drops the board pointer, so the entry points
// test _isDisabled before anything reaches the board.
MatchHandler::MatchHandler(Board* board) : _board(board) {
    // A match takes at least three cells: rarely more than a third of the board's cells' worth wait at once;
    // the records and their cell lists are made now, so a busy board does not add any.
    const size_t records = static_cast<size_t>(board->Width()) * static_cast<size_t>(board->Height()) / 3 + 1;
    for (std::vector<MatchData>* list : {&_matchesToHandle, &_matchesFoundWhileHandling}) {
        list->resize(records);
        for (MatchData& record : *list) record.Matches.reserve(MatchChecker::MatchCapacity(*board));
    }
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::AddMatchToHandle>(this, &MatchHandler::AddMatchToHandle);
        _subscribed = true;
    }
}

MatchHandler::~MatchHandler() { TearDown(); }

void MatchHandler::TearDown() {
    _isDisabled = true;
    _board = nullptr;
    _matchCount = 0;
    _foundCount = 0;
    // The destructor calls this again after an explicit TearDown; the flag makes the bus removal
    // happen once.
    if (!_subscribed) return;
    _subscribed = false;
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::AddMatchToHandle>(this, &MatchHandler::AddMatchToHandle);
    }
}

void MatchHandler::AddMatchToHandle(const MatchData& matchData) {
    if (_isDisabled) {
        Log::Warning("MatchHandler is disabled");
        return;
    }
    // HandleMatches holds a reference into _matchesToHandle while it works. Growing that list at
    // such a moment could move its records, so matches reported by the reactions it sets off are
    // kept apart.
    if (_handling) {
        Keep(_matchesFoundWhileHandling, _foundCount, matchData);
    } else {
        Keep(_matchesToHandle, _matchCount, matchData);
    }
}

void MatchHandler::Keep(std::vector<MatchData>& records, size_t& count, const MatchData& match) {
    if (count == records.size()) records.emplace_back();
    MatchData& record = records[count++];
    record.Matches.assign(match.Matches.begin(), match.Matches.end());
    record.MatchType = match.MatchType;
    record.matchID = match.matchID;
    record.IsInitialized = match.IsInitialized;
}

bool MatchHandler::HandleMatches() {
    if (_isDisabled) {
        Log::Warning("MatchHandler is disabled");
        return false;
    }
    // Handled oldest first; the unfinished ones move up in order, the finished ones become spares.
    _handling = true;
    // Counts the unfinished matches and is also the slot the next one moves to. If the first of
    // three finishes and the others do not, the second swaps into slot 0 and the third into slot
    // 1, leaving the finished record in slot 2 as a spare.
    size_t unfinished = 0;
    for (size_t i = 0; i < _matchCount; ++i) {
        MatchData& match = _matchesToHandle[i];
        // Stays true for a plain line and for MatchType::None, so both leave the list in this
        // call.
        bool finished = true;
        if (match.MatchType == MatchType::Normal) {
            ResolvePlainMatch(match);
        } else if (match.MatchType != MatchType::None) {
            finished = Converge(match);
        }
        if (!finished) std::swap(_matchesToHandle[unfinished++], match);
    }
    _handling = false;
    // Must be set before the new matches are appended: Keep writes at this count, so they land
    // right behind the unfinished ones and age order holds.
    _matchCount = unfinished;
    for (size_t i = 0; i < _foundCount; ++i)
        Keep(_matchesToHandle, _matchCount, _matchesFoundWhileHandling[i]);
    _foundCount = 0;
    return _matchCount > 0;
}

// Cells whose item is gone or no longer flagged as matching are passed over, but the goal
// broadcast still counts every cell of the match.
void MatchHandler::ResolvePlainMatch(const MatchData& match) {
    for (const Vector2Int cell : match.Matches) {
        IBoardItem* item = HelperMethods::GetItem(*_board, cell);
        if (!item || !item->IsMatching()) continue;
        HitNeighbours(cell);
        item->OnMatch();
    }
    Sfx::Play(SFXClips::MatchItemExplodeSound);
    BroadcastMainEventGoalMatch(match);
}

// Runs once per HandleMatches call on the same record until it returns true. The match needs at
// least one cell, since the first is the origin.
bool MatchHandler::Converge(MatchData& match) {
    const Vector2Int origin = match.Matches.front();
    // The flag lives in the record, so the items are marked in the first call only, even when the
    // record changes slots.
    if (!match.IsInitialized) {
        for (const Vector2Int cell : match.Matches) {
            if (IBoardItem* item = HelperMethods::GetItem(*_board, cell)) {
                item->SetIsMatching(true);
                // A covered item stays in its cell; the booster forms without it.
                if (!HelperMethods::IsCovered(*_board, cell) || cell == origin) item->SetIsActive(false);
            }
        }
        match.IsInitialized = true;
    }
    const Vector3 target(LevelGrid::GetCellCenterLocalVector2(origin));
    bool gathered = true;
    for (const Vector2Int cell : match.Matches) {
        IBoardItem* item = HelperMethods::GetItem(*_board, cell);
        if (!item || HelperMethods::IsCovered(*_board, cell)) continue;
        Transform* node = item->transform();
        // An item 1 unit away moves 0.09 per call: after ten calls 0.10 remains, after the
        // eleventh 0.01, which counts as gathered. Within one step it is set on the target, which
        // prevents overshooting and a division by zero.
        const Vector3 offset = target - node->localPosition;
        const float distance = offset.Length();
        node->localPosition =
            distance <= kConvergeStep ? target : node->localPosition + offset * (kConvergeStep / distance);
        if (Vector3::Distance(node->localPosition, target) > kGatheredDistance) gathered = false;
    }
    if (!gathered) return false;

    for (const Vector2Int cell : match.Matches) {
        if (IBoardItem* item = HelperMethods::GetItem(*_board, cell)) {
            HitNeighbours(cell);
            // The removal breaks a cover and leaves its item; a covered origin's item then makes way for
            // the booster.
            if (HelperMethods::IsCovered(*_board, cell) && cell != origin) item->SetIsMatching(false);
            item->OnRemove();
        }
    }
    Sfx::Play(SFXClips::MatchSound);
    BroadcastMainEventGoalMatch(match);
    if (EventManager* bus = EventManager::Instance()) {
        // The shape's number travels as the item id. SpawnHandler queues it and later asks the
        // pool for that booster, so the MatchType values must agree with the booster ids.
        bus->Broadcast<GameEvents::AddItemToAddToBoard>(origin, static_cast<int>(match.MatchType));
    }
    return true;
}

void MatchHandler::HitNeighbours(Vector2Int cell) {
    for (const Vector2Int neighbour : HelperMethods::GetFourDirections(cell)) {
        IBoardItem* item = HelperMethods::GetItem(*_board, neighbour);
        // Items flagged as matching are left out, so a line does not blast its own flagged cells.
        if (item && !item->IsExploding() && !item->IsMatching() && item->IsExplodeAbleByNearMatches()) {
            item->OnExplode(ItemIds::kNone);
        }
    }
}

void MatchHandler::BroadcastMainEventGoalMatch(const MatchData& match) {
    IBoardItem* item = HelperMethods::GetItem(*_board, match.Matches.front());
    EventManager* bus = EventManager::Instance();
    if (!item || !bus) return;
    bus->Broadcast<GameEvents::OnMainEventGoalMatch>(item->transform()->position(), item->ItemID(),
                                                     static_cast<int>(match.Matches.size()));
}

}  // namespace gf
