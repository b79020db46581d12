// SPDX-License-Identifier: MIT
#pragma once

#include "engine/json/Grid2D.h"
#include "engine/json/JsonFields.h"

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf::test {

// Supplies the records that the serializer tests write and read. Each struct names its fields once
// in Fields, which hands every name and a reference to its member to a visitor, so one list can
// serve both writing and reading. kTypeName is the tag expected under "$type". SampleSave nests
// the other records in a vector, a map and an optional, and SampleBoard adds an enum, a grid and a
// map with struct keys.
enum class Tint { Red = 0, Green = 1, Blue = 2 };

// A cell address used as a map key (struct keys only exist in the envelope).
struct Cell {
    static constexpr std::string_view kTypeName = "Cell";
    int x = 0;
    int y = 0;
    template <class V>
    void Fields(V& v) {
        v("x", x);
        v("y", y);
    }
    // std::map needs this ordering for its keys. It compares x first and then y, so {0, 1} comes
    // before {2, 0}, and the default also provides ==.
    auto operator<=>(const Cell&) const = default;
};

struct Reward {
    static constexpr std::string_view kTypeName = "Reward";
    std::string item;
    int64_t amount = 0;
    float chance = 1.f;
    template <class V>
    void Fields(V& v) {
        v("item", item);
        v("amount", amount);
        v("chance", chance);
    }
    bool operator==(const Reward&) const = default;
};

struct SampleBoard {
    static constexpr std::string_view kTypeName = "SampleBoard";
    int moveCount = 20;
    Tint tint = Tint::Red;
    Grid2D<int> cells;
    std::map<Cell, int> locks;
    std::optional<std::string> note;
    template <class V>
    void Fields(V& v) {
        // A board without this field is refused instead of silently keeping the default of 20.
        v("moveCount", moveCount, kRequired);
        v("tint", tint);
        v("cells", cells);
        v("locks", locks);
        v("note", note);
    }
    // Each check names the field, the condition that must hold and the wording of what was
    // expected. The enum needs one because its underlying int can hold numbers that match no
    // enumerator.
    template <class C>
    void Validate(C& check) const {
        check("moveCount", moveCount >= 1, "at least 1 move");
        check("tint", tint >= Tint::Red && tint <= Tint::Blue, "a tint from 0 to 2");
    }
    bool operator==(const SampleBoard&) const = default;
};

struct SampleSave {
    static constexpr std::string_view kTypeName = "SampleSave";
    int currentLevel = 1;
    int64_t coins = 0;
    float volume = 0.8f;
    bool tutorialDone = false;
    std::string playerName = "player";
    std::vector<SampleBoard> boards;
    std::map<int, Reward> rewardsByLevel;
    std::map<std::string, int> counters;
    std::optional<Reward> pendingReward;
    // std::vector<bool> hands out proxy objects instead of bool&, so code that binds references to
    // elements needs a separate path for it.
    std::vector<bool> flags;
    template <class V>
    void Fields(V& v) {
        v("currentLevel", currentLevel);
        v("coins", coins);
        v("volume", volume);
        v("tutorialDone", tutorialDone);
        v("playerName", playerName);
        v("boards", boards);
        v("rewardsByLevel", rewardsByLevel);
        v("counters", counters);
        v("pendingReward", pendingReward);
        v("flags", flags);
    }
    bool operator==(const SampleSave&) const = default;
};

inline SampleSave MakeSampleSave() {
    SampleSave save;
    save.currentLevel = 17;
    // Too large for 32 bits, so a narrowing on the way would break the round trip.
    save.coins = 5'000'000'000;
    save.volume = 0.25f;
    save.tutorialDone = true;
    // A non-ASCII letter and embedded quotes put UTF-8 and escaping to the test.
    save.playerName = "Zoë \"the\" player";
    SampleBoard board;
    board.moveCount = 12;
    board.tint = Tint::Blue;
    board.note = "try the corner";
    board.cells = Grid2D<int>(3, 2, std::vector<int>{1, 2, 3, 4, 5, 6});
    board.locks = {{{0, 1}, 2}, {{2, 0}, 1}};
    // The second board keeps its defaults, so an empty grid, an empty map and an unset note are
    // covered inside a vector too.
    save.boards = {board, SampleBoard{}};
    save.rewardsByLevel = {{3, {"coins", 100, 0.5f}}, {-1, {"bomb", 1, 0.125f}}};
    save.counters = {{"wins", 4}, {"losses", 2}};
    save.pendingReward = Reward{"heart", 2, 1.f};
    save.flags = {true, false, true};
    return save;
}

}  // namespace gf::test
