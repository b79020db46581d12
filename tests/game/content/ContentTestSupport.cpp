// SPDX-License-Identifier: MIT
#include "ContentTestSupport.h"

#include "engine/resources/Resources.h"
#include "game/board/ItemKindRegistry.h"

#include <filesystem>
#include <stdexcept>

namespace gf::test {

// Helps content tests read the shipped item data without the game's real item classes. The static
// initialiser runs the registration once per process, and kinds that are already registered keep
// their factory. The added factories return null, so they satisfy lookups by name but cannot
// produce an item. Database() goes through this step before it asks for the built-in database.
void EnsureItemKinds() {
    static const bool registered = [] {
        ItemKindRegistry& registry = ItemKindRegistry::Instance();
        for (const char* kind :
             {"MatchItem", "HorizontalRocketBooster", "VerticalRocketBooster", "TNTBooster", "MissileBooster",
              "LightBallBooster", "ObstacleBoardItem", "StoneObstacleBoardItem", "EggObstacleBoardItem",
              "GoldbirdObstacleBoardItem", "OverlayBoardItem", "StoneOverlayBoardItem", "UnderlayBoardItem",
              "LightGrassUnderLayBoardItem", "DarkGrassUnderlayBoardItem", "GeneratorItem", "MailBoxItem",
              "DownWardItem"}) {
            if (!registry.HasItemKind(kind)) {
                registry.RegisterItem(kind,
                                      [](GameObject*, const ItemData&) -> IBoardItem* { return nullptr; });
            }
        }
        return true;
    }();
    (void)registered;
}

const ItemDatabaseSO& Database() {
    EnsureItemKinds();
    return ItemDatabaseSO::BuiltIn();
}

nlohmann::json ShippedItemsJson() {
    // A missing asset ends in an exception here, not in a parse error about empty text.
    const auto text = Resources::LoadText("data/items");
    if (!text) throw std::runtime_error("assets/data/items.json not found");
    return nlohmann::json::parse(*text);
}

std::string FixturePath(const std::string& name) {
    // Climbs from this source file's directory to the tests' parent, so the result does not depend
    // on the working directory.
    return (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "fixtures" / "levels" / name)
        .lexically_normal()
        .string();
}

}  // namespace gf::test
