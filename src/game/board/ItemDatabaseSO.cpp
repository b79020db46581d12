// SPDX-License-Identifier: MIT
#include "game/board/ItemDatabaseSO.h"

#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "engine/resources/Resources.h"
#include "game/board/ItemDatabaseReader.h"
#include "game/board/ItemIds.h"

#include <stdexcept>
#include <string>

namespace gf {
namespace {

// Gives the game its item data by id. BuiltIn loads the asset text once and Parse hands it through
// ParseJson to ItemDatabaseReader, which does the checking; the getters then read the filled maps.
// Those that must find an entry go through Lookup or throw std::out_of_range themselves, while the
// searches that may come up empty return null or nullopt. References and pointers returned point
// into the database, so they last only as long as it and the entry do.
template <class Map>
const typename Map::mapped_type& Lookup(const Map& map, int id, std::string_view mapName) {
    const auto found = map.find(id);
    if (found == map.end()) {
        throw std::out_of_range("ItemDatabaseSO." + std::string(mapName) + " has no entry for id " +
                                std::to_string(id));
    }
    return found->second;
}

}  // namespace

// The database is built on the first call and shared from then on; the language makes that
// initialisation run once even when threads arrive together.
const ItemDatabaseSO& ItemDatabaseSO::BuiltIn() {
    // A failed load throws out of the initialiser, so the next call tries again.
    static const ItemDatabaseSO database = [] {
        // The resource is asked for without its extension, while Parse gets the full file name,
        // which is what its error messages show.
        constexpr std::string_view kPath = "data/items";
        const std::optional<std::string> text = Resources::LoadText(kPath);
        if (!text) {
            // The field is empty because the problem concerns the whole file.
            throw JsonError(std::string(kPath), "",
                            "the built-in item database is missing (expected assets/data/items.json)");
        }
        return Parse(*text, "data/items.json");
    }();
    return database;
}

// The file name is used twice, so that syntax errors and failed checks name the same file.
ItemDatabaseSO ItemDatabaseSO::Parse(std::string_view text, std::string_view fileName) {
    return ItemDatabaseReader::Read(ParseJson(text, fileName), fileName);
}

const ItemData& ItemDatabaseSO::GetNormalItem(int id) const { return Lookup(NormalItems, id, "NormalItems"); }
const ItemData& ItemDatabaseSO::GetBooster(int id) const { return Lookup(Boosters, id, "Boosters"); }

const std::string& ItemDatabaseSO::GetNormalItemParticleEffect(int id) const {
    return GetNormalItem(id).ItemParticleEffect;
}
const std::string& ItemDatabaseSO::GetBoosterParticleEffect(int id) const {
    return GetBooster(id).ItemParticleEffect;
}
const std::string& ItemDatabaseSO::GetItemSprite(int id) const { return GetNormalItem(id).ItemSprite; }
const std::string& ItemDatabaseSO::GetBoosterSprite(int id) const { return GetBooster(id).ItemSprite; }

// Never throws: an id in neither map and an entry with an empty action both give null, so callers
// need a single test. GetBoosterItemAction differs, returning the empty string and throwing for an
// unknown id.
const std::string* ItemDatabaseSO::GetNormalItemAction(int id) const {
    const ItemData* entry = nullptr;
    if (const auto normal = NormalItems.find(id); normal != NormalItems.end()) {
        entry = &normal->second;
    } else if (const auto booster = Boosters.find(id); booster != Boosters.end()) {
        entry = &booster->second;
    }
    return entry && !entry->ItemAction.empty() ? &entry->ItemAction : nullptr;
}

const std::string& ItemDatabaseSO::GetBoosterItemAction(int id) const { return GetBooster(id).ItemAction; }

const BoardSpriteSaveData& ItemDatabaseSO::GetBoardSpriteData(int id) const {
    return Lookup(Boards, id, "Boards");
}

// Returns a copy, so changing the shape does not touch the database. A plain board takes its size
// from the level's own NormalItemIds grid.
std::optional<BoardSpriteSaveData> ItemDatabaseSO::BoardShapeOf(const BoardData& board) const {
    if (board.BoardSpriteID != BoardData::kPlainShape) {
        const auto found = Boards.find(board.BoardSpriteID);
        if (found == Boards.end()) return std::nullopt;
        return found->second;
    }
    return PlainShape(board.NormalItemIds.width(), board.NormalItemIds.height());
}

// For 3 x 2 the rows read "SSS" and "...". The sprite is left unset, as a plain shape has no entry
// in Boards to take one from.
BoardSpriteSaveData ItemDatabaseSO::PlainShape(int width, int height) {
    BoardSpriteSaveData shape;
    shape.Width = width;
    shape.Height = height;
    // Drawn top row first, like the shapes of the database.
    shape.CellTypeMatrix = Grid2D<CellType>(width, height, CellType::NORMAL);
    for (int x = 0; x < width; ++x) shape.CellTypeMatrix.At(x, 0) = CellType::SPAWNER;
    return shape;
}

// A database made by ItemDatabaseReader has this entry, so the throw concerns one filled by other
// means.
const std::string& ItemDatabaseSO::GetBoosterCreationEffect() const {
    const auto found = Effects.find("boosterCreationEffect");
    if (found == Effects.end())
        throw std::out_of_range("ItemDatabaseSO.Effects has no boosterCreationEffect");
    return found->second;
}

// The order counts: an entry (100, 101) is not found for (101, 100). The pointer leads into the
// vector and becomes invalid if BoosterMergeAction grows and reallocates.
const BoosterMergeEntry* ItemDatabaseSO::FindMerge(int firstId, int secondId) const {
    for (const BoosterMergeEntry& entry : BoosterMergeAction) {
        if (entry.firstId == firstId && entry.secondId == secondId) return &entry;
    }
    return nullptr;
}

}  // namespace gf
