// SPDX-License-Identifier: MIT
#include <algorithm>
#include <functional>
#include <optional>

#include "ItemsFixture.h"

namespace gf::test {
namespace {

using ::testing::ElementsAreArray;

// Runs a table of small cases against board items of every listed kind. Each row builds one item
// on kCell and a colour item beside it, puts the first into a chosen state, makes a single call on
// it and compares what was recorded with the row's journal. Recorded entries are compared in
// order, so a row fixes the sequence of removal, sound, action and goal as well as their presence.
// The exploding and clicked flags are read afterwards, where the row asks for them. Building and
// setup must come before the journal is cleared, and the call after it.
constexpr Vector2Int kCell{1, 2};
// Differs from kCell so that a row shows which cell an item works with: the rocket's click row
// expects Remove(kCell), the light ball's expects Remove(kClicked).
constexpr Vector2Int kClicked{3, 4};
// Passed to OnExplode. It differs from the -1 and 0 found in other expected actions, so a row
// ending in kGen proves that the argument was handed on: HRocketExplode expects 7, while
// MatchExplode expects -1 for the same argument.
constexpr int kGen = 7;

// Each value needs its own case in the switch of the test body. A value without one would call
// nothing, and a row expecting an empty journal could then pass without testing anything.
enum class Call { Click, Swap, Explode, Match, Remove };

// Rows fill this aggregate by position, so reordering the fields or inserting one shifts the
// meaning of the rows. Trailing fields may be left out; an inner {} skips one optional to reach
// the next field.
struct ReactionCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Names the class for Make, and its spelling also decides the layer through LayerOf.
    const char* kind;
    // The same number has to be repeated in the row's expected Action and Goal entries.
    int id;
    Call call;
    // The complete expected record in order. An empty list is a real expectation: the row fails as
    // soon as the call records anything.
    std::vector<std::string> journal;
    // Empty means the flag is not looked at, which is different from false: false demands that the
    // item is not exploding after the call.
    std::optional<bool> exploding = std::nullopt;
    std::optional<bool> clicked = std::nullopt;
    // State before the call; may also prepare the board and the level.
    std::function<void(ItemsFixture&, BoardItemBase&)> setup = nullptr;
};

// Rows with this state expect an empty journal and a flag that stays true, so an item already
// exploding must not react twice.
void Exploding(ItemsFixture&, BoardItemBase& item) { item.SetIsExploding(true); }
// Works both ways: a colour item needs this flag before OnMatch does anything, yet the same flag
// stops its OnExplode and the missile's click.
void Matching(ItemsFixture&, BoardItemBase& item) { item.SetIsMatching(true); }
void Inactive(ItemsFixture&, BoardItemBase& item) { item.SetIsActive(false); }
void Moving(ItemsFixture&, BoardItemBase& item) { item.SetIsMoving(true); }
// Tells the kinds apart: a click still sets off the vertical rocket and the TNT in this state, but
// not the horizontal rocket, the missile or the light ball.
void Swapping(ItemsFixture&, BoardItemBase& item) { item.SetIsSwapping(true); }
// Stands for an earlier click. The horizontal rocket then refuses another click but accepts a
// swap, whereas the vertical rocket and the TNT refuse the swap too.
void Clicked(ItemsFixture&, BoardItemBase& item) { item.SetIsClicked(true); }
// Both flags are needed: without the matching flag OnMatch records nothing anyway, and the row
// could not show that exploding is what stops it.
void MatchingAndExploding(ItemsFixture&, BoardItemBase& item) {
    item.SetIsMatching(true);
    item.SetIsExploding(true);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReactionCase. Failure output then shows the row's name instead of raw bytes.
void PrintTo(const ReactionCase& c, std::ostream* os) { *os << c.name; }

// The setup helpers are static so that they fit the plain signature of ReactionCase::setup and can
// be named in the table before a fixture object exists. They cast the fixture back to Reactions to
// work on the running test.
class Reactions : public ItemsFixture, public ::testing::WithParamInterface<ReactionCase> {
public:
    // A stone cover on the item's cell.
    static void Covered(ItemsFixture& f, BoardItemBase&) {
        // The cast holds because the test body passes its own *this, which is a Reactions. Calling
        // the helper with another fixture would be undefined behaviour.
        static_cast<Reactions&>(f).Make("StoneOverlayBoardItem", 301, kCell, Layer::Overlay);
    }
    // Ids and counts pair up by position: for item 500 this sets goal 500 with 3 still to go.
    static void GoalOpen(ItemsFixture& f, BoardItemBase& item) {
        static_cast<Reactions&>(f).level->SetGoals({item.ItemID()}, {3});
    }
    // The goal is listed but its count is 0, which separates a finished goal from a missing one.
    static void GoalReached(ItemsFixture& f, BoardItemBase& item) {
        static_cast<Reactions&>(f).level->SetGoals({item.ItemID()}, {0});
    }
    // Leaves a goal open for a different id, 501 for item 500, so a generator that merely checked
    // for some open goal would be caught.
    static void OtherGoal(ItemsFixture& f, BoardItemBase& item) {
        static_cast<Reactions&>(f).level->SetGoals({item.ItemID() + 1}, {3});
    }
};

// GoogleTest evaluates this while registering the tests, before a fixture exists. Rows can
// therefore hold only values and functions; anything that touches the board or level has to wait
// in setup.
std::vector<ReactionCase> Cases() {
    const std::vector<std::string> none;
    return {
        // Colour items.
        {"MatchClick", "MatchItem", 2, Call::Click, none, false},
        {"MatchSwap", "MatchItem", 2, Call::Swap, none, false},
        {"MatchExplode", "MatchItem", 2, Call::Explode, {Action(kCell, 2, -1)}, true},
        {"MatchExplodeWhileExploding", "MatchItem", 2, Call::Explode, none, true, {}, Exploding},
        {"MatchExplodeWhileMatching", "MatchItem", 2, Call::Explode, none, false, {}, Matching},
        {"MatchExplodeWhileInactive", "MatchItem", 2, Call::Explode, none, false, {}, Inactive},
        {"MatchMatch", "MatchItem", 2, Call::Match, {Action(kCell, 2, 0)}, true, {}, Matching},
        {"MatchMatchNotMatching", "MatchItem", 2, Call::Match, none, false},
        {"MatchMatchWhileExploding", "MatchItem", 2, Call::Match, none, true, {}, MatchingAndExploding},
        {"MatchRemove", "MatchItem", 2, Call::Remove, {Remove(kCell)}, false},
        // Horizontal rocket: removal, sound, then its action.
        {"HRocketClick", "HorizontalRocketBooster", 101, Call::Click,
         {Remove(kCell), Sound(SFXClips::Rocket), Action(kCell, 101, -1)}, true, true},
        {"HRocketClickWhileMoving", "HorizontalRocketBooster", 101, Call::Click, none, false, false, Moving},
        {"HRocketClickWhileExploding", "HorizontalRocketBooster", 101, Call::Click, none, true, false,
         Exploding},
        {"HRocketClickWhileSwapping", "HorizontalRocketBooster", 101, Call::Click, none, false, false,
         Swapping},
        {"HRocketClickWhenClicked", "HorizontalRocketBooster", 101, Call::Click, none, false, true, Clicked},
        {"HRocketSwapWhenClicked", "HorizontalRocketBooster", 101, Call::Swap,
         {Remove(kCell), Sound(SFXClips::Rocket), Action(kCell, 101, -1)}, true, true, Clicked},
        {"HRocketExplode", "HorizontalRocketBooster", 101, Call::Explode,
         {Remove(kCell), Sound(SFXClips::Rocket), Action(kCell, 101, kGen)}, true, false},
        {"HRocketExplodeWhileInactive", "HorizontalRocketBooster", 101, Call::Explode, none, false, {},
         Inactive},
        {"HRocketMatch", "HorizontalRocketBooster", 101, Call::Match, none, false, {}, Matching},
        {"HRocketRemove", "HorizontalRocketBooster", 101, Call::Remove, {Remove(kCell)}, false},
        // Vertical rocket: swapping does not block it, a click does, also for the swap.
        {"VRocketClickWhileSwapping", "VerticalRocketBooster", 102, Call::Click,
         {Remove(kCell), Sound(SFXClips::Rocket), Action(kCell, 102, -1)}, true, true, Swapping},
        {"VRocketClickWhileMoving", "VerticalRocketBooster", 102, Call::Click, none, false, false, Moving},
        {"VRocketSwap", "VerticalRocketBooster", 102, Call::Swap,
         {Remove(kCell), Sound(SFXClips::Rocket), Action(kCell, 102, -1)}, true, true},
        {"VRocketSwapWhenClicked", "VerticalRocketBooster", 102, Call::Swap, none, false, true, Clicked},
        {"VRocketExplode", "VerticalRocketBooster", 102, Call::Explode,
         {Remove(kCell), Sound(SFXClips::Rocket), Action(kCell, 102, kGen)}, true},
        {"VRocketExplodeWhileExploding", "VerticalRocketBooster", 102, Call::Explode, none, true, {},
         Exploding},
        // Missile: no sound of its own.
        {"MissileClick", "MissileBooster", 104, Call::Click, {Remove(kCell), Action(kCell, 104, -1)}, true,
         true},
        {"MissileClickWhileMatching", "MissileBooster", 104, Call::Click, none, false, false, Matching},
        {"MissileClickWhileSwapping", "MissileBooster", 104, Call::Click, none, false, false, Swapping},
        {"MissileSwapWhenClicked", "MissileBooster", 104, Call::Swap, {Remove(kCell), Action(kCell, 104, -1)},
         true, true, Clicked},
        {"MissileSwapWhileInactive", "MissileBooster", 104, Call::Swap, none, false, {}, Inactive},
        {"MissileSwapWhileExploding", "MissileBooster", 104, Call::Swap, none, true, {}, Exploding},
        {"MissileExplode", "MissileBooster", 104, Call::Explode, {Remove(kCell), Action(kCell, 104, kGen)},
         true},
        // TNT: sound, action, then removal.
        {"TntClick", "TNTBooster", 100, Call::Click,
         {Sound(SFXClips::TNTSound), Action(kCell, 100, -1), Remove(kCell)}, true, true},
        {"TntClickWhileSwapping", "TNTBooster", 100, Call::Click,
         {Sound(SFXClips::TNTSound), Action(kCell, 100, -1), Remove(kCell)}, true, true, Swapping},
        {"TntClickWhileMoving", "TNTBooster", 100, Call::Click, none, false, false, Moving},
        {"TntSwapWhenClicked", "TNTBooster", 100, Call::Swap, none, false, true, Clicked},
        {"TntSwap", "TNTBooster", 100, Call::Swap,
         {Sound(SFXClips::TNTSound), Action(kCell, 100, -1), Remove(kCell)}, true, true},
        {"TntExplode", "TNTBooster", 100, Call::Explode,
         {Sound(SFXClips::TNTSound), Action(kCell, 100, kGen), Remove(kCell)}, true},
        {"TntExplodeWhileInactive", "TNTBooster", 100, Call::Explode, none, false, {}, Inactive},
        {"TntRemove", "TNTBooster", 100, Call::Remove, {Remove(kCell)}},
        // Light ball (the board holds no colour item here): a click moves it to the clicked cell.
        {"LightBallClick", "LightBallBooster", 103, Call::Click, {Remove(kClicked), Action(kClicked, 103, 3)},
         true, true},
        {"LightBallClickWhileSwapping", "LightBallBooster", 103, Call::Click, none, false, false, Swapping},
        {"LightBallSwap", "LightBallBooster", 103, Call::Swap, {Remove(kCell), Action(kCell, 103, 3)}, true},
        {"LightBallSwapWhenClicked", "LightBallBooster", 103, Call::Swap,
         {Remove(kCell), Action(kCell, 103, 3)}, true, true, Clicked},
        {"LightBallSwapWhileMoving", "LightBallBooster", 103, Call::Swap, none, false, {}, Moving},
        {"LightBallExplodeWhileInactive", "LightBallBooster", 103, Call::Explode, none, false, {}, Inactive},
        {"LightBallMatch", "LightBallBooster", 103, Call::Match, none, false},
        // Obstacles.
        {"ObstacleClick", "ObstacleBoardItem", 200, Call::Click, none, false, true},
        {"ObstacleExplode", "ObstacleBoardItem", 200, Call::Explode, {Action(kCell, 200, 0)}, true},
        {"ObstacleExplodeUnderCover", "ObstacleBoardItem", 200, Call::Explode, {Action(kCell, 200, 0)}, true,
         {}, Reactions::Covered},
        {"ObstacleExplodeWhileExploding", "ObstacleBoardItem", 200, Call::Explode, none, true, {}, Exploding},
        {"ObstacleRemove", "ObstacleBoardItem", 200, Call::Remove, {Remove(kCell), Goal(kCell, 200)}},
        {"ObstacleRemoveUnderCover", "ObstacleBoardItem", 200, Call::Remove, {Remove(kCell)}, {}, {},
         Reactions::Covered},
        {"ObstacleSwap", "ObstacleBoardItem", 200, Call::Swap, none},
        {"StoneExplode", "StoneObstacleBoardItem", 201, Call::Explode,
         {Sound(SFXClips::StoneBreakingSound), Action(kCell, 201, 0)}, true},
        {"StoneExplodeUnderCover", "StoneObstacleBoardItem", 201, Call::Explode, {Action(kCell, 201, 0)},
         false, {}, Reactions::Covered},
        {"StoneExplodeWhileExploding", "StoneObstacleBoardItem", 201, Call::Explode, none, true, {},
         Exploding},
        {"StoneRemoveUnderCover", "StoneObstacleBoardItem", 201, Call::Remove, {Remove(kCell)}, {}, {},
         Reactions::Covered},
        {"EggExplode", "EggObstacleBoardItem", 202, Call::Explode,
         {Sound(SFXClips::StoneBreakingSound), Action(kCell, 202, 0)}, true},
        {"EggExplodeUnderCover", "EggObstacleBoardItem", 202, Call::Explode, {Action(kCell, 202, 0)}, false,
         {}, Reactions::Covered},
        {"EggRemove", "EggObstacleBoardItem", 202, Call::Remove, {Remove(kCell), Goal(kCell, 202)}},
        {"EggClick", "EggObstacleBoardItem", 202, Call::Click, none, false, true},
        {"GoldbirdExplode", "GoldbirdObstacleBoardItem", 203, Call::Explode,
         {Sound(SFXClips::StoneBreakingSound), Action(kCell, 203, 0)}, true},
        {"GoldbirdExplodeUnderCover", "GoldbirdObstacleBoardItem", 203, Call::Explode,
         {Action(kCell, 203, 0)}, false, {}, Reactions::Covered},
        {"GoldbirdRemoveUnderCover", "GoldbirdObstacleBoardItem", 203, Call::Remove, {Remove(kCell)}, {}, {},
         Reactions::Covered},
        // Overlays: the plain one shows its burst itself, the stone cover leaves it to its action.
        {"OverlayExplode", "OverlayBoardItem", 300, Call::Explode, none, true},
        {"OverlayRemove", "OverlayBoardItem", 300, Call::Remove, none},
        {"OverlayClick", "OverlayBoardItem", 300, Call::Click, none, {}, false},
        {"StoneOverlayExplode", "StoneOverlayBoardItem", 301, Call::Explode,
         {Sound(SFXClips::StoneBreakingSound), Action(kCell, 301, 0)}, true},
        {"StoneOverlayExplodeWhileExploding", "StoneOverlayBoardItem", 301, Call::Explode, none, true, {},
         Exploding},
        {"StoneOverlayRemove", "StoneOverlayBoardItem", 301, Call::Remove, none},
        // Underlays.
        {"UnderlayExplode", "UnderlayBoardItem", 400, Call::Explode,
         {Action(kCell, 400, 0), Goal(kCell, 400)}, true},
        {"UnderlayExplodeWhileExploding", "UnderlayBoardItem", 400, Call::Explode, none, true, {}, Exploding},
        {"UnderlayRemove", "UnderlayBoardItem", 400, Call::Remove, {Goal(kCell, 400)}},
        {"LightGrassExplode", "LightGrassUnderLayBoardItem", 401, Call::Explode,
         {Action(kCell, 401, 0), GrassOrBush(), Goal(kCell, 401)}, true},
        {"DarkGrassFirstHit", "DarkGrassUnderlayBoardItem", 402, Call::Explode,
         {Action(kCell, 402, 0), Sound(SFXClips::BushSound)}, false},
        // Generators react only while their goal is open.
        {"GeneratorExplode", "GeneratorItem", 500, Call::Explode,
         {Action(kCell, 500, kGen), Sound(SFXClips::MailBoxSound)}, false, {}, Reactions::GoalOpen},
        {"GeneratorExplodeNoGoal", "GeneratorItem", 500, Call::Explode, none, false, {},
         Reactions::OtherGoal},
        {"GeneratorExplodeGoalReached", "GeneratorItem", 500, Call::Explode, none, false, {},
         Reactions::GoalReached},
        {"GeneratorClick", "GeneratorItem", 500, Call::Click, none, false, true},
        {"GeneratorRemove", "GeneratorItem", 500, Call::Remove, none, false, {}, Reactions::GoalOpen},
        {"MailBoxExplode", "MailBoxItem", 501, Call::Explode,
         {Action(kCell, 501, kGen), Sound(SFXClips::MailBoxSound)}, false, {}, Reactions::GoalOpen},
        // Downward items never react.
        {"DownWardClick", "DownWardItem", 600, Call::Click, none, false, false},
        {"DownWardSwap", "DownWardItem", 600, Call::Swap, none},
        {"DownWardExplode", "DownWardItem", 600, Call::Explode, none, false},
        {"DownWardMatch", "DownWardItem", 600, Call::Match, none, false, {}, Matching},
        {"DownWardRemove", "DownWardItem", 600, Call::Remove, none},
    };
}

// The searches are case-sensitive. "Under" is the common part of UnderlayBoardItem and
// LightGrassUnderLayBoardItem, which spell the rest differently; searching for "Underlay" would
// put the second on the item layer. A name with neither part, such as MailBoxItem, gets the item
// layer.
Layer LayerOf(const std::string& kind) {
    if (kind.find("Overlay") != std::string::npos) return Layer::Overlay;
    if (kind.find("Under") != std::string::npos) return Layer::Underlay;
    return Layer::Item;
}

TEST_P(Reactions, BroadcastsSoundsAndFlags) {
    const ReactionCase& c = GetParam();
    BoardItemBase* item = Make(c.kind, c.id, kCell, LayerOf(c.kind));
    // The swap partner of the swap cases.
    BoardItemBase* other = Make("MatchItem", 3, {2, 2});
    // Runs once both items exist, because the goal helpers read the item's id and Covered adds a
    // cover to its cell.
    if (c.setup) c.setup(*this, *item);
    // Drops whatever building and setup may have recorded, so that the comparison sees the call
    // alone.
    journal.clear();
    // Only the random grass sounds are written loosely.
    mergeGrassSounds = std::find(c.journal.begin(), c.journal.end(), GrassOrBush()) != c.journal.end();

    switch (c.call) {
        case Call::Click:
            item->OnClick(&board, kClicked);
            break;
        case Call::Swap:
            // The light ball's swap rows expect 3 as the last number of their action, which is the
            // partner's id.
            item->OnSwap(item, other);
            break;
        case Call::Explode:
            item->OnExplode(kGen);
            break;
        case Call::Match:
            item->OnMatch();
            break;
        case Call::Remove:
            item->OnRemove();
            break;
    }

    EXPECT_THAT(journal, ElementsAreArray(c.journal));
    // Tests whether the row holds a value, not whether that value is true. MatchClick holds false,
    // so the check runs and requires false; ObstacleSwap holds nothing and skips it.
    if (c.exploding) {
        EXPECT_EQ(item->IsExploding(), *c.exploding);
    }
    if (c.clicked) {
        EXPECT_EQ(item->IsClicked(), *c.clicked);
    }
}

// The generator turns row names into test names such as
// EveryKind/Reactions.BroadcastsSoundsAndFlags/TntClick, which lets a single row be run with a
// filter.
INSTANTIATE_TEST_SUITE_P(EveryKind, Reactions, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gf::test
