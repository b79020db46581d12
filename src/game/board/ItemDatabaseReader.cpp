// SPDX-License-Identifier: MIT
#include "game/board/ItemDatabaseReader.h"

#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/board/ItemKindRegistry.h"

#include <map>
#include <set>
#include <utility>

namespace gf {
namespace {

// Turns the parsed item JSON into an ItemDatabaseSO in two stages. The structs below mirror the
// document and list their fields for ReadJson; Read then goes through the result section by
// section, and Checker turns the first broken rule into a JsonError that carries the path of the
// offending field. The sections depend on their order: items and boosters are registered first,
// because the grass pairing looks up ids and paths recorded by then. The text-row helpers convert
// board shapes both ways, and Read uses them on the board section. A failure leaves no partial
// database, since the result is returned only at the end.
constexpr std::string_view kLightGrassKind = "LightGrassUnderLayBoardItem";
constexpr std::string_view kDarkGrassKind = "DarkGrassUnderlayBoardItem";

// The effects the pool and the actions take by name.
constexpr std::string_view kRequiredEffects[] = {
    "boosterCreationEffect",
    "missileHitEffect",
    "missileExplosionEffect",
    "LightBallLightBallExplosionEffect",
    "TntRocketMergeParticleEffect",
    "TntTntExplosionEffect",
    "starParticleEffect",
    "mainEventUIEffect",
    "leftMoveRayEffect",
};

// Wraps ItemTemplateFlags to give it the Fields list that ReadJson walks. No flag is marked
// required, so an entry may preset just a few; the optionals keep "not given" apart from an
// explicit false or 0.
struct FlagsFile {
    ItemTemplateFlags flags;

    template <class V>
    void Fields(V& v) {
        v("isFallAble", flags.isFallAble);
        v("isMatchable", flags.isMatchable);
        v("isSwappable", flags.isSwappable);
        v("isExploding", flags.isExploding);
        v("isActive", flags.isActive);
        v("fallSpeed", flags.fallSpeed);
        v("isHighlightAble", flags.isHighlightAble);
        v("isExplodeAbleByNearMatches", flags.isExplodeAbleByNearMatches);
        v("isGeneratorItem", flags.isGeneratorItem);
        v("isShuffleAble", flags.isShuffleAble);
        v("isMoving", flags.isMoving);
    }
};

// Shared by normalItems and boosters. Only id, name and sprite are required by the format; kind is
// not, because whether it may be absent depends on the id, which Checker::Entry decides.
struct EntryFile {
    int id = -1;
    std::string name;
    std::string kind;
    std::string sprite;
    std::string secondSprite;
    std::string flightSprite;
    std::string effect;
    std::string trailEffect;
    std::string action;
    FlagsFile flags;

    template <class V>
    void Fields(V& v) {
        v("id", id, kRequired);
        v("name", name, kRequired);
        v("kind", kind);
        v("sprite", sprite, kRequired);
        v("secondSprite", secondSprite);
        v("flightSprite", flightSprite);
        v("effect", effect);
        v("trailEffect", trailEffect);
        v("action", action);
        v("flags", flags);
    }
};

// The -1 defaults match ItemIds::kNone and lie outside the booster range, so they could not pass
// the id check in Read.
struct MergeFile {
    int first = -1;
    int second = -1;
    std::string action;

    template <class V>
    void Fields(V& v) {
        v("first", first, kRequired);
        v("second", second, kRequired);
        v("action", action, kRequired);
    }
};

// A board as drawn in the file. The rows stay plain text here, so that Read can name the exact row
// and column of a bad cell before converting them.
struct BoardFile {
    std::string name;
    std::string sprite;
    std::vector<std::string> rows;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("sprite", sprite, kRequired);
        v("rows", rows, kRequired);
    }
};

// The whole document. Boards sit in an ordered map, so Read checks them by ascending id and
// reports the problem of the lowest faulty id first.
struct DatabaseFile {
    int coinID = -1;
    std::vector<EntryFile> normalItems;
    std::vector<EntryFile> boosters;
    std::vector<MergeFile> merges;
    std::map<int, BoardFile> boards;
    std::map<int, std::string> backgrounds;
    std::map<std::string, std::string> effects;

    template <class V>
    void Fields(V& v) {
        v("coinID", coinID, kRequired);
        v("normalItems", normalItems, kRequired);
        v("boosters", boosters, kRequired);
        v("merges", merges, kRequired);
        v("boards", boards, kRequired);
        v("backgrounds", backgrounds, kRequired);
        v("effects", effects, kRequired);
    }
};

// Dumping the text as a JSON string adds the surrounding quotes and escapes inner quotes and
// control characters, so an odd value stays readable in a message.
std::string Quote(std::string_view text) { return nlohmann::json(std::string(text)).dump(); }

// Holds what the checks of one Read share: the file name for errors and the ids seen so far. One
// instance has to serve both item lists, or PathOf and the duplicate check would miss entries.
class Checker {
public:
    explicit Checker(std::string_view fileName) : _file(fileName) {}

    // Never returns, so code after a failed check may rely on the condition that was tested.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw JsonError(_file, field, problem);
    }

    // Checks one entry and converts it to ItemData. The path, such as "boosters[2]", is the prefix
    // of the error field and is remembered under the id for later checks. The booster flag only
    // selects the id range.
    ItemData Entry(const EntryFile& in, const std::string& path, bool booster) {
        // The two lists split the ids at 100: 99 passes only as a normal item, 100 only as a
        // booster. The booster list has no upper limit, because power-ups from 105 on live in it
        // too.
        if (booster ? in.id < ItemIds::kTnt : (in.id < 0 || in.id >= ItemIds::kTnt)) {
            Fail(path + ".id", booster ? "expected a booster id from 100 or a power-up id from 105, got " +
                                             std::to_string(in.id)
                                       : "expected an id from 0 to 99 (ids from 100 are boosters and "
                                         "power-ups), got " +
                                             std::to_string(in.id));
        }
        // emplace leaves an existing entry alone, so on a duplicate the iterator points at the
        // first user of the id and the message can name both places.
        if (const auto [it, fresh] = _ids.emplace(in.id, path); !fresh) {
            Fail(path + ".id", "expected an id not used before, got " + std::to_string(in.id) +
                                   " (already used by " + it->second + ")");
        }
        // Power-ups are never placed on a board, so they need no board item kind.
        const bool needsKind = !ItemIds::IsPowerUp(in.id);
        if (in.kind.empty() && needsKind) Fail(path + ".kind", "expected a board item kind, got nothing");
        // Tested apart from the empty case, so a power-up that does name a kind is still held to
        // the registry.
        if (!in.kind.empty() && !ItemKindRegistry::Instance().HasItemKind(in.kind)) {
            Fail(path + ".kind", "expected a board item kind known to the game, got " + Quote(in.kind));
        }
        if (in.sprite.empty()) Fail(path + ".sprite", "expected a sprite name, got an empty string");
        ItemData out;
        out.id = in.id;
        out.name = in.name;
        out.kind = in.kind;
        out.ItemSprite = in.sprite;
        out.secondSprite = in.secondSprite;
        // Without a picture of its own for the flight, the item flies to the goal counter as its
        // normal sprite.
        out.FlightSprite = in.flightSprite.empty() ? in.sprite : in.flightSprite;
        out.ItemParticleEffect = in.effect;
        out.UITrailEffect = in.trailEffect;
        out.ItemAction = in.action;
        // The outer flags is the FlagsFile wrapper, the inner one the ItemTemplateFlags that
        // ItemData stores.
        out.flags = in.flags.flags;
        return out;
    }

    // Throws std::out_of_range for an id that Entry has not accepted; Read calls it with keys of
    // NormalItems, which have passed through Entry.
    const std::string& PathOf(int id) const { return _ids.at(id); }

private:
    std::string _file;
    std::map<int, std::string> _ids;
};

}  // namespace

// The match is exact, so a lower-case 's' or a space gives nullopt. Read relies on that to report
// unknown characters.
std::optional<CellType> ItemDatabaseReader::CellTypeOf(char c) {
    switch (c) {
        case kSpawner:
            return CellType::SPAWNER;
        case kNormal:
            return CellType::NORMAL;
        case kBlank:
            return CellType::BLANK;
        case kShifter:
            return CellType::SHIFTER;
        default:
            return std::nullopt;
    }
}

// The inverse of CellTypeOf. There is no default case, so a compiler that warns about unhandled
// enumerators points here when CellType grows; until then such a value would be drawn as a normal
// cell.
char ItemDatabaseReader::CharOf(CellType type) {
    switch (type) {
        case CellType::SPAWNER:
            return kSpawner;
        case CellType::BLANK:
            return kBlank;
        case CellType::SHIFTER:
            return kShifter;
        case CellType::NORMAL:
            break;
    }
    return kNormal;
}

// The first row sets the width and the others must match it. The cells are collected row by row,
// so {"S.", "#|"} gives a 2 x 2 shape with the blank cell at (0, 1). Sprite is not set here; Read
// fills it in afterwards.
std::optional<BoardSpriteSaveData> ItemDatabaseReader::ShapeFromRows(const std::vector<std::string>& rows) {
    if (rows.empty() || rows[0].empty()) return std::nullopt;
    BoardSpriteSaveData shape;
    shape.Width = static_cast<int>(rows[0].size());
    shape.Height = static_cast<int>(rows.size());
    std::vector<CellType> types;
    types.reserve(static_cast<size_t>(shape.Width) * rows.size());
    for (const std::string& row : rows) {
        if (row.size() != rows[0].size()) return std::nullopt;
        for (char c : row) {
            const std::optional<CellType> type = CellTypeOf(c);
            if (!type) return std::nullopt;
            types.push_back(*type);
        }
    }
    // Row r of the text is the matrix's second index r: both count from the top.
    shape.CellTypeMatrix = Grid2D<CellType>(shape.Width, shape.Height, std::move(types));
    return shape;
}

// Walks the second index outside and the first inside, mirroring ShapeFromRows, so a shape made
// from rows gives the same rows back.
std::vector<std::string> ItemDatabaseReader::RowsOf(const BoardSpriteSaveData& shape) {
    std::vector<std::string> rows;
    for (int r = 0; r < shape.CellTypeMatrix.height(); ++r) {
        std::string row;
        for (int x = 0; x < shape.CellTypeMatrix.width(); ++x) row += CharOf(shape.CellTypeMatrix.At(x, r));
        rows.push_back(std::move(row));
    }
    return rows;
}

ItemDatabaseSO ItemDatabaseReader::Read(const nlohmann::json& document, std::string_view fileName) {
    // Settles the form of the document first; the checks below deal with values and with how
    // entries refer to one another.
    const auto in = ReadJson<DatabaseFile>(document, fileName);
    Checker check(fileName);
    ItemDatabaseSO db;

    for (size_t i = 0; i < in.normalItems.size(); ++i) {
        ItemData item = check.Entry(in.normalItems[i], "normalItems[" + std::to_string(i) + "]", false);
        // Entry has already refused repeated ids, so emplace does insert here. Moving the item
        // copies its int id, which leaves the key intact.
        db.NormalItems.emplace(item.id, std::move(item));
    }
    for (size_t i = 0; i < in.boosters.size(); ++i) {
        ItemData item = check.Entry(in.boosters[i], "boosters[" + std::to_string(i) + "]", true);
        db.Boosters.emplace(item.id, std::move(item));
    }
    for (int id = ItemIds::kFirstColour; id <= ItemIds::kLastColour; ++id) {
        if (!db.NormalItems.contains(id)) {
            check.Fail("normalItems", "expected the colour items 0 to 4, got no item " + std::to_string(id));
        }
    }
    // The coin id is a constant in the code, so the file can only confirm it; another number would
    // make the database and ItemIds disagree.
    if (in.coinID != ItemIds::kCoin) {
        check.Fail("coinID",
                   "expected " + std::to_string(ItemIds::kCoin) + ", got " + std::to_string(in.coinID));
    }
    if (!db.NormalItems.contains(ItemIds::kCoin)) {
        check.Fail("normalItems", "expected the coin item 8, got no item 8");
    }
    db.coinID = in.coinID;
    for (int id = ItemIds::kTnt; id <= ItemIds::kMissile; ++id) {
        if (!db.Boosters.contains(id)) {
            check.Fail("boosters", "expected the boosters 100 to 104, got no booster " + std::to_string(id));
        }
    }

    // The dark grass, destroyed in its second stage, hands on to the item one id below it.
    for (auto& [id, item] : db.NormalItems) {
        if (item.kind != kDarkGrassKind) continue;
        // With a dark grass at id 21, for example, id 20 must be a light grass. For id 0 the
        // search is for -1, which Entry never admits, so it ends in the error below.
        const auto light = db.NormalItems.find(id - 1);
        if (light == db.NormalItems.end() || light->second.kind != kLightGrassKind) {
            check.Fail(check.PathOf(id) + ".id", "expected a dark grass id one above a light grass (" +
                                                     std::string(kLightGrassKind) + ") id, got " +
                                                     std::to_string(id));
        }
        // Has to come before the comparison: an omitted second sprite takes the light grass
        // picture and then passes, while a different one that was written out fails.
        if (item.secondSprite.empty()) item.secondSprite = light->second.ItemSprite;
        if (item.secondSprite != light->second.ItemSprite) {
            check.Fail(check.PathOf(id) + ".secondSprite", "expected the light grass sprite " +
                                                               Quote(light->second.ItemSprite) + ", got " +
                                                               Quote(item.secondSprite));
        }
    }

    // Pairs already seen, smaller id first, so that order does not matter when looking for
    // repeats.
    std::set<std::pair<int, int>> pairs;
    for (size_t i = 0; i < in.merges.size(); ++i) {
        const MergeFile& merge = in.merges[i];
        const std::string path = "merges[" + std::to_string(i) + "]";
        for (const auto& [member, id] :
             {std::pair{"first", merge.first}, std::pair{"second", merge.second}}) {
            if (!ItemIds::IsBooster(id)) {
                check.Fail(path + "." + member,
                           "expected a booster id from 100 to 104, got " + std::to_string(id));
            }
        }
        if (merge.action.empty()) check.Fail(path + ".action", "expected a merge action kind, got nothing");
        // minmax returns references to the two ids in merge, which outlive the key; insert then
        // copies them. Entries (101, 100) and (100, 101) both become (100, 101), so the second is
        // refused. A booster paired with itself is a valid key.
        const auto key = std::minmax(merge.first, merge.second);
        if (!pairs.insert(key).second) {
            check.Fail(path, "expected one entry per booster pair, got a second entry for (" +
                                 std::to_string(key.first) + ", " + std::to_string(key.second) + ")");
        }
        // Stored in the order of the file, not of the sorted key, and FindMerge compares in that
        // order.
        db.BoosterMergeAction.push_back({merge.first, merge.second, merge.action});
    }

    for (const auto& [id, board] : in.boards) {
        const std::string path = "boards[\"" + std::to_string(id) + "\"]";
        if (id < 0) check.Fail(path, "expected a board id of at least 0, got " + std::to_string(id));
        if (board.rows.empty()) check.Fail(path + ".rows", "expected at least one row, got none");
        for (size_t r = 0; r < board.rows.size(); ++r) {
            const std::string& row = board.rows[r];
            const std::string rowPath = path + ".rows[" + std::to_string(r) + "]";
            // Once this loop is through, the rows are known to be non-empty and equally long,
            // which is why the size limit below needs to look only at rows[0].
            if (row.size() != board.rows[0].size() || row.empty()) {
                check.Fail(rowPath, "expected a row of " + std::to_string(board.rows[0].size()) +
                                        " cells like the first row, got " + std::to_string(row.size()));
            }
            for (size_t x = 0; x < row.size(); ++x) {
                if (!CellTypeOf(row[x])) {
                    check.Fail(rowPath, "expected only the cell characters 'S' '.' '#' '|', got " +
                                            Quote(std::string(1, row[x])) + " at column " +
                                            std::to_string(x));
                }
            }
        }
        // Either side may reach the limit: 64 x 64 passes, 65 x 1 does not.
        if (static_cast<int>(board.rows.size()) > kMaxBoardSide ||
            static_cast<int>(board.rows[0].size()) > kMaxBoardSide) {
            check.Fail(path + ".rows", "expected at most " + std::to_string(kMaxBoardSide) + " x " +
                                           std::to_string(kMaxBoardSide) + " cells");
        }
        // Dereferenced without a test because the checks above have ruled out the cases in which
        // ShapeFromRows returns nullopt: no rows, an empty or ragged row, an unknown character. A
        // new reason for nullopt there needs a matching check here.
        BoardSpriteSaveData shape = *ShapeFromRows(board.rows);
        if (board.sprite.empty()) check.Fail(path + ".sprite", "expected a sprite name, got an empty string");
        shape.Sprite = board.sprite;
        bool hasSpawner = false;
        for (CellType type : shape.CellTypeMatrix.values())
            hasSpawner = hasSpawner || type == CellType::SPAWNER;
        if (!hasSpawner) check.Fail(path + ".rows", "expected at least one spawner cell 'S', got none");
        db.Boards.emplace(id, std::move(shape));
    }
    if (!db.Boards.contains(0)) check.Fail("boards", "expected the default board 0, got no board 0");

    for (const auto& [id, sprite] : in.backgrounds) {
        if (sprite.empty()) {
            check.Fail("backgrounds[\"" + std::to_string(id) + "\"]",
                       "expected a sprite name, got an empty string");
        }
    }
    if (in.backgrounds.empty()) check.Fail("backgrounds", "expected at least one background, got none");
    db.Backgrounds = in.backgrounds;

    // The required names must be present and non-empty. Further effects are allowed and are kept,
    // since the whole map is copied.
    for (std::string_view name : kRequiredEffects) {
        const auto found = in.effects.find(std::string(name));
        if (found == in.effects.end() || found->second.empty()) {
            check.Fail("effects[\"" + std::string(name) + "\"]", "expected an effect name, got nothing");
        }
    }
    db.Effects = in.effects;
    return db;
}

}  // namespace gf
