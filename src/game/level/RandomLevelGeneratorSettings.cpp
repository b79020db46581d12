// SPDX-License-Identifier: MIT
#include "game/level/RandomLevelGeneratorSettings.h"

#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "engine/resources/Resources.h"
#include "game/board/ItemDatabaseSO.h"

#include <algorithm>
#include <set>
#include <string>

namespace gf {
namespace {

// Loads the random level settings from JSON and refuses those the generator could not turn into a
// playable level. LoadBuiltIn fetches the text and passes it to Parse, which fills the struct and
// runs Validate on it before returning. Validate stops at the first problem, and its helpers put
// the source, the field and, for list entries, the index into the JsonError. It can also be called
// on settings that never came from a file, with a descriptive source in place of a file name.
std::string Indexed(std::string_view field, size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

// Takes an empty list as valid; whether a list may be empty is checked separately. Underlay and
// overlay ids are looked up in NormalItems just like colours.
void CheckKnownIds(const std::vector<int>& ids, std::string_view field, const ItemDatabaseSO& database,
                   std::string_view source) {
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!database.NormalItems.contains(ids[i])) {
            throw JsonError(
                std::string(source), Indexed(field, i),
                "item id " + std::to_string(ids[i]) + " is not a normal item of the item database");
        }
    }
}

// A count of 0 with no ids is fine and means the layer stays empty. When ids are missing, the
// error names the id field, as that is the one to fill in.
void CheckCount(int count, const std::vector<int>& ids, std::string_view countField,
                std::string_view idsField, std::string_view source) {
    if (count < 0) {
        throw JsonError(std::string(source), std::string(countField),
                        "expected a count >= 0, got " + std::to_string(count));
    }
    if (count > 0 && ids.empty()) {
        throw JsonError(std::string(source), std::string(idsField),
                        "expected at least one id to place " + std::to_string(count) + " items, got none");
    }
}

}  // namespace

void RandomLevelGeneratorSettings::Validate(const ItemDatabaseSO& database, std::string_view source) const {
    // The set drops repeats, so {1, 1, 2} counts as two colours and is refused, while {1, 1, 2, 3}
    // passes.
    const std::set<int> colours(normalItemTypesToSpawn.begin(), normalItemTypesToSpawn.end());
    if (static_cast<int>(colours.size()) < kMinimumColourCount) {
        throw JsonError(std::string(source), "normalItemTypesToSpawn",
                        "expected at least " + std::to_string(kMinimumColourCount) +
                            " distinct colour ids, got " + std::to_string(colours.size()));
    }
    CheckKnownIds(normalItemTypesToSpawn, "normalItemTypesToSpawn", database, source);
    CheckCount(totalUnderlayItemCount, underlayItemTypesToSpawn, "totalUnderlayItemCount",
               "underlayItemTypesToSpawn", source);
    CheckKnownIds(underlayItemTypesToSpawn, "underlayItemTypesToSpawn", database, source);
    CheckCount(totalOverlayItemCount, overlayItemTypesToSpawn, "totalOverlayItemCount",
               "overlayItemTypesToSpawn", source);
    CheckKnownIds(overlayItemTypesToSpawn, "overlayItemTypesToSpawn", database, source);

    if (goalIds.empty()) {
        throw JsonError(std::string(source), "goalIds",
                        "expected at least one goal id, got none (a level without goals would get 0 moves)");
    }
    CheckKnownIds(goalIds, "goalIds", database, source);
    // An underlay or overlay id counts only if its layer has a count above 0, since otherwise
    // nothing is drawn from that list. This shows that a goal can be placed, not that a random
    // draw will place it.
    const auto placed = [&](int id) {
        const auto in = [id](const std::vector<int>& ids) { return std::ranges::find(ids, id) != ids.end(); };
        return in(normalItemTypesToSpawn) || (totalUnderlayItemCount > 0 && in(underlayItemTypesToSpawn)) ||
               (totalOverlayItemCount > 0 && in(overlayItemTypesToSpawn));
    };
    for (size_t i = 0; i < goalIds.size(); ++i) {
        // Searches only the entries before i, so the error points at the repeat: in {3, 5, 3} it
        // is index 2. The generator adds up amounts goal by goal, so a repeated id would be
        // counted twice towards the moves.
        if (std::find(goalIds.begin(), goalIds.begin() + static_cast<std::ptrdiff_t>(i), goalIds[i]) !=
            goalIds.begin() + static_cast<std::ptrdiff_t>(i)) {
            throw JsonError(std::string(source), Indexed("goalIds", i),
                            "goal id " + std::to_string(goalIds[i]) + " is listed twice");
        }
        if (!placed(goalIds[i])) {
            throw JsonError(
                std::string(source), Indexed("goalIds", i),
                "goal id " + std::to_string(goalIds[i]) +
                    " is never placed (not a colour, nor an underlay or overlay with a count > 0)");
        }
    }

    // Repeated filler ids are accepted here, unlike repeated goals.
    if (spawnAbleFillerItemIds.empty()) {
        throw JsonError(std::string(source), "spawnAbleFillerItemIds",
                        "expected at least one filler id, got none");
    }
    CheckKnownIds(spawnAbleFillerItemIds, "spawnAbleFillerItemIds", database, source);
}

RandomLevelGeneratorSettings RandomLevelGeneratorSettings::Parse(std::string_view text,
                                                                 std::string_view fileName,
                                                                 const ItemDatabaseSO& database) {
    auto settings = ParseJson<RandomLevelGeneratorSettings>(text, fileName);
    settings.Validate(database, fileName);
    return settings;
}

RandomLevelGeneratorSettings RandomLevelGeneratorSettings::LoadBuiltIn(const ItemDatabaseSO& database) {
    const std::string name = std::string(kResourcePath) + ".json";
    const auto text = Resources::LoadText(kResourcePath);
    // The resource path has no extension, so errors use the name with .json added. The field is
    // left empty because the problem concerns the whole resource.
    if (!text) throw JsonError(name, "", "built-in resource not found");
    return Parse(*text, name, database);
}

}  // namespace gf
