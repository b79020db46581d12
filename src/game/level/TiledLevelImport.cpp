// SPDX-License-Identifier: MIT
#include "game/level/TiledLevelImport.h"

#include "engine/resources/FileSystem.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/LevelAuthoring.h"
#include "game/level/LevelFileText.h"
#include "game/level/LevelValidator.h"
#include "game/level/TiledLayout.h"
#include "game/level/TiledMapReader.h"

#include <exception>
#include <regex>

namespace gf {
namespace {

std::string PropertyEntry(std::string_view property, const std::string& index) {
    return "map property '" + std::string(property) + "', entry " + std::to_string(std::stoi(index) + 1);
}

// The validator names record fields; a designer needs the layer, tile and cell of the map.
std::string InMapTerms(const std::string& field, const TiledMapReader::Result& map) {
    static const std::regex items(R"(Boards\[(\d+)\]\.NormalItemIds\[(-?\d+), (-?\d+)\])");
    static const std::regex layer(R"(Boards\[(\d+)\]\.(Underlay|Overlay)ItemIds\[\((-?\d+), (-?\d+)\)\])");
    static const std::regex shape(R"(Boards\[(\d+)\]\.BoardSpriteID)");
    static const std::regex list(
        R"((GoalSaveData\.GoalIDs|GoalSaveData\.GoalAmounts|SpawnAbleFillerItemIds)\[(\d+)\])");
    std::smatch m;
    const auto board = [&](int group) { return static_cast<size_t>(std::stoul(m[group].str())); };
    if (std::regex_match(field, m, items))
        return TiledMapReader::Where(map, board(1), TiledLayout::kItemsLayer, std::stoi(m[2]),
                                     std::stoi(m[3]));
    if (std::regex_match(field, m, layer)) {
        return TiledMapReader::Where(
            map, board(1), m[2] == "Underlay" ? TiledLayout::kUnderlaysLayer : TiledLayout::kOverlaysLayer,
            std::stoi(m[3]), std::stoi(m[4]));
    }
    if (std::regex_match(field, m, shape))
        return TiledLayout::BoardName(board(1)) + " property 'boardSpriteID'";
    if (std::regex_match(field, m, list)) {
        if (m[1] == "GoalSaveData.GoalIDs") return PropertyEntry(TiledLayout::kGoalIds, m[2]);
        if (m[1] == "GoalSaveData.GoalAmounts") return PropertyEntry(TiledLayout::kGoalCounts, m[2]);
        return "filler " + std::to_string(std::stoi(m[2]) + 1) + " of map property '" +
               std::string(TiledLayout::kFillerIds) + "'";
    }
    if (field == "MoveCount") return "map property '" + std::string(TiledLayout::kMoveCount) + "'";
    if (field == "backgroundID") return "map property '" + std::string(TiledLayout::kBackground) + "'";
    if (field == "GoalSaveData.GoalIDs") return "map property '" + std::string(TiledLayout::kGoalIds) + "'";
    if (field == "GoalSaveData.GoalAmounts")
        return "map property '" + std::string(TiledLayout::kGoalCounts) + "'";
    if (field == "SpawnAbleFillerItemIds")
        return "map property '" + std::string(TiledLayout::kFillerIds) + "'";
    return field;
}

// "<map>: <field>: <what>" with the field put in the map's terms.
std::string Located(const std::string& problem, const std::string& mapPath,
                    const TiledMapReader::Result& map) {
    const std::string prefix = mapPath + ": ";
    if (problem.rfind(prefix, 0) != 0) return problem;
    const size_t fieldEnd = problem.find(": ", prefix.size());
    if (fieldEnd == std::string::npos) return problem;
    const std::string field = problem.substr(prefix.size(), fieldEnd - prefix.size());
    return prefix + InMapTerms(field, map) + problem.substr(fieldEnd);
}

std::vector<std::string> ValidateInMapTerms(const LevelData& level, const TiledMapReader::Result& map,
                                            const std::string& mapPath, const ItemDatabaseSO& database) {
    std::vector<std::string> problems;
    for (const std::string& problem : LevelValidator::Validate(level, database, mapPath))
        problems.push_back(Located(problem, mapPath, map));
    return problems;
}

}  // namespace

TiledLevelImport::Result TiledLevelImport::Read(const std::string& mapPath, const ItemDatabaseSO& database) {
    Result result;
    const TiledMapReader::Result map = TiledMapReader::Read(mapPath, database);
    if (!map.problems.empty()) {
        result.problems = map.problems;
        return result;
    }
    LevelAuthoring::Result created = LevelAuthoring::CreateLevelData(map.level, database);
    if (!created.level) {
        result.problems.push_back(mapPath + ": " + created.error);
        return result;
    }
    result.problems = ValidateInMapTerms(*created.level, map, mapPath, database);
    if (result.problems.empty()) result.level = std::move(created.level);
    return result;
}

int TiledLevelImport::Run(const std::string& mapPath, const std::string& outputPath, bool keepExisting,
                          std::ostream& out, std::ostream& err) {
    const ItemDatabaseSO* database = nullptr;
    try {
        database = &ItemDatabaseSO::BuiltIn();
    } catch (const std::exception& e) {
        err << "item database: " << e.what() << '\n';
        return 1;
    }
    if (!FileSystem::Exists(mapPath)) {
        err << mapPath << ": no such file\n";
        return 1;
    }
    const auto fail = [&err](const std::vector<std::string>& problems) {
        for (const std::string& problem : problems) err << problem << '\n';
        return 1;
    };
    const TiledMapReader::Result map = TiledMapReader::Read(mapPath, *database);
    if (!map.problems.empty()) return fail(map.problems);
    // The lists are checked first, then whether the file may be made at all, then the level itself.
    const LevelAuthoring::Result created = LevelAuthoring::CreateLevelData(map.level, *database);
    if (!created.level) return fail({mapPath + ": " + created.error});
    if (keepExisting && FileSystem::Exists(outputPath)) {
        out << outputPath << ": " << LevelAuthoring::kAlreadyExists << '\n';
        return 0;
    }
    if (auto problems = ValidateInMapTerms(*created.level, map, mapPath, *database); !problems.empty())
        return fail(problems);
    const std::string text = LevelFileText::Write(*created.level);
    if (const IoResult written = FileSystem::WriteFileAtomic(outputPath, text); !written) {
        err << outputPath << ": " << written.error << '\n';
        return 1;
    }
    out << outputPath << ": written from " << mapPath << '\n';
    return 0;
}

}  // namespace gf
