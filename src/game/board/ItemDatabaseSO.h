// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/ItemData.h"
#include "game/data/BoardData.h"
#include "game/data/BoardSpriteSaveData.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// One pair of boosters that merge when swapped together, and the merge action's class.
struct BoosterMergeEntry {
    int firstId = -1;
    int secondId = -1;
    std::string actionKind;
};

// Everything that can stand on a board or be owned by the player, keyed by item id, with the
// board shapes, backgrounds and the booster merge table. Loaded from assets/data/items.json.
class ItemDatabaseSO {
public:
    // The built-in database ("data/items"); throws JsonError naming file, field and expectation.
    static const ItemDatabaseSO& BuiltIn();
    static ItemDatabaseSO Parse(std::string_view text, std::string_view fileName);

    std::map<int, ItemData> NormalItems;
    std::map<int, ItemData> Boosters;
    std::vector<BoosterMergeEntry> BoosterMergeAction;
    std::map<int, BoardSpriteSaveData> Boards;
    // Background id -> sprite name.
    std::map<int, std::string> Backgrounds;
    // Named effects used by the pool and the actions ("boosterCreationEffect" -> effect name).
    std::map<std::string, std::string> Effects;
    int coinID = 8;

    // Lookups by id; each throws std::out_of_range naming the map and the id when it is missing.
    const ItemData& GetNormalItem(int id) const;
    const ItemData& GetBooster(int id) const;
    const std::string& GetNormalItemParticleEffect(int id) const;
    const std::string& GetBoosterParticleEffect(int id) const;
    const std::string& GetItemSprite(int id) const;
    const std::string& GetBoosterSprite(int id) const;
    // The action kind of NormalItems[id], else of Boosters[id]; null when neither has the id.
    const std::string* GetNormalItemAction(int id) const;
    const std::string& GetBoosterItemAction(int id) const;
    const BoardSpriteSaveData& GetBoardSpriteData(int id) const;
    // The shape a level's board is read against: the one its BoardSpriteID names, a plain one for
    // BoardData::kPlainShape, none for an unknown id.
    std::optional<BoardSpriteSaveData> BoardShapeOf(const BoardData& board) const;
    // The shape of a plain board: spawners along the top row, normal cells below.
    static BoardSpriteSaveData PlainShape(int width, int height);
    const std::string& GetBoosterCreationEffect() const;
    // The merge entry for exactly (first, second); null when there is none.
    const BoosterMergeEntry* FindMerge(int firstId, int secondId) const;
};

}  // namespace gf
