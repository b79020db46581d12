// SPDX-License-Identifier: MIT
#include "game/level/TiledLevelImport.h"

#include "engine/resources/FileSystem.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/LevelAuthoring.h"
#include "game/level/LevelFileText.h"
#include "game/level/LevelValidator.h"
#include "game/level/TiledLayout.h"
#include "game/level/TiledMapReader.h"

#include <cstdio>
#include <exception>

namespace gf {
namespace {

// Reads `field` as `pattern` (scanf conversions, all of it); the numbers in order.
bool Matches(const std::string& field, const char* pattern, int (&numbers)[3]) {
    // Starts at -1, a value no field length can equal, so a field that stops fitting part of the
    // way through is rejected.
    int used = -1;
    // `%n` stores how many characters were read and is reached only if all before it fitted.
    // `Boards[0].NormalItemIds[3, 5]` against the items pattern gives 0, 3, 5 and a count of 29,
    // the length of the whole field; with extra text behind it the lengths would differ.
    const std::string format = std::string(pattern) + "%n";
    std::sscanf(field.c_str(), format.c_str(), &numbers[0], &numbers[1], &numbers[2], &used);
    return used == static_cast<int>(field.size());
}

std::string MapProperty(std::string_view property) { return "map property '" + std::string(property) + "'"; }

// `index` counts from 0 and the text from 1, so index 2 reads "entry 3".
std::string PropertyEntry(std::string_view property, int index) {
    return MapProperty(property) + ", entry " + std::to_string(index + 1);
}

// The validator names record fields; a designer needs the layer, tile and cell of the map.
std::string InMapTerms(const std::string& field, const TiledMapReader::Result& map) {
    int n[3] = {0, 0, 0};
    // Captures `n` by reference because it is called after `Matches` has filled in the board
    // number.
    const auto board = [&n] { return static_cast<size_t>(n[0]); };
    if (Matches(field, "Boards[%d].NormalItemIds[%d, %d]", n))
        return TiledMapReader::Where(map, board(), TiledLayout::kItemsLayer, n[1], n[2]);
    if (Matches(field, "Boards[%d].UnderlayItemIds[(%d, %d)]", n))
        return TiledMapReader::Where(map, board(), TiledLayout::kUnderlaysLayer, n[1], n[2]);
    if (Matches(field, "Boards[%d].OverlayItemIds[(%d, %d)]", n))
        return TiledMapReader::Where(map, board(), TiledLayout::kOverlaysLayer, n[1], n[2]);
    if (Matches(field, "Boards[%d].BoardSpriteID", n))
        return TiledLayout::BoardName(board()) + " property '" + std::string(TiledLayout::kBoardShape) + "'";
    if (Matches(field, "GoalSaveData.GoalIDs[%d]", n)) return PropertyEntry(TiledLayout::kGoalIds, n[0]);
    if (Matches(field, "GoalSaveData.GoalAmounts[%d]", n))
        return PropertyEntry(TiledLayout::kGoalCounts, n[0]);
    if (Matches(field, "SpawnAbleFillerItemIds[%d]", n))
        return "filler " + std::to_string(n[0] + 1) + " of " + MapProperty(TiledLayout::kFillerIds);
    // Problems about a whole field carry no index, so these names are compared exactly.
    if (field == "MoveCount") return MapProperty(TiledLayout::kMoveCount);
    if (field == "backgroundID") return MapProperty(TiledLayout::kBackground);
    if (field == "GoalSaveData.GoalIDs") return MapProperty(TiledLayout::kGoalIds);
    if (field == "GoalSaveData.GoalAmounts") return MapProperty(TiledLayout::kGoalCounts);
    if (field == "SpawnAbleFillerItemIds") return MapProperty(TiledLayout::kFillerIds);
    // A field that fits nothing above keeps the validator's name, so the problem is still
    // reported.
    return field;
}

// "<map>: <field>: <what>" with the field put in the map's terms.
std::string Located(const std::string& problem, const std::string& mapPath,
                    const TiledMapReader::Result& map) {
    const std::string prefix = mapPath + ": ";
    // `rfind` from position 0 can match only at the start, which makes this a "starts with" test.
    // Text without the map's path in front is passed on unchanged.
    if (problem.rfind(prefix, 0) != 0) return problem;
    // The search starts behind the prefix, so a ": " inside the map's path is not taken for the
    // end of the field.
    const size_t fieldEnd = problem.find(": ", prefix.size());
    if (fieldEnd == std::string::npos) return problem;
    const std::string field = problem.substr(prefix.size(), fieldEnd - prefix.size());
    // The rest is copied from the separator on, so only the field changes: in `a.tmx: MoveCount:
    // <what>` just `MoveCount` is replaced.
    return prefix + InMapTerms(field, map) + problem.substr(fieldEnd);
}

// `mapPath` goes to the validator as the name of the level, and `Located` then looks for that same
// path at the front of each problem. The two must stay identical for the rewording to work.
std::vector<std::string> ValidateInMapTerms(const LevelData& level, const TiledMapReader::Result& map,
                                            const std::string& mapPath, const ItemDatabaseSO& database) {
    std::vector<std::string> problems;
    for (const std::string& problem : LevelValidator::Validate(level, database, mapPath))
        problems.push_back(Located(problem, mapPath, map));
    return problems;
}

}  // namespace

// Runs reader, conversion and validator in turn and stops at the first stage that reports
// something. The result holds either a level or at least one problem, not both.
TiledLevelImport::Result TiledLevelImport::Read(const std::string& mapPath, const ItemDatabaseSO& database) {
    Result result;
    const TiledMapReader::Result map = TiledMapReader::Read(mapPath, database);
    // The reader fills in what it can even after a problem, so its level may be incomplete and
    // must not go on to the conversion.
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

// Goes through the same stages as `Read` but does not call it, because the `keepExisting` test has
// to sit between the conversion and the validator.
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
    // Returning here skips the validator: with an existing output file, a map that only the
    // validator would reject still gives 0, while unreadable XML or lists that cannot be converted
    // have already given 1.
    if (keepExisting && FileSystem::Exists(outputPath)) {
        out << outputPath << ": " << LevelAuthoring::kAlreadyExists << '\n';
        return 0;
    }
    if (auto problems = ValidateInMapTerms(*created.level, map, mapPath, *database); !problems.empty())
        return fail(problems);
    // The whole text is built in memory before the output file is touched.
    const std::string text = LevelFileText::Write(*created.level);
    if (const IoResult written = FileSystem::WriteFileAtomic(outputPath, text); !written) {
        err << outputPath << ": " << written.error << '\n';
        return 1;
    }
    out << outputPath << ": written from " << mapPath << '\n';
    return 0;
}

}  // namespace gf
