// SPDX-License-Identifier: MIT
#include "game/level/LevelFiles.h"

#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "engine/json/ObjectSerializer.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/Resources.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/core/LogUtil.h"
#include "game/level/LevelValidator.h"

#include <exception>

namespace gf {
namespace {

// The reader would refuse a grid whose value count differs from its dims anyway; this stops a
// hostile file earlier, with a message that says what is wrong.
void CheckBoardDims(const nlohmann::json& document, std::string_view fileName) {
    // A document that is not laid out as expected is passed over here and in the checks below, not
    // reported: the deserializer runs next on the same document.
    if (!document.is_object()) return;
    const auto boards = document.find("Boards");
    if (boards == document.end() || !boards->is_array()) return;
    for (size_t b = 0; b < boards->size(); ++b) {
        const nlohmann::json& board = (*boards)[b];
        if (!board.is_object()) continue;
        const auto grid = board.find("NormalItemIds");
        if (grid == board.end() || !grid->is_object()) continue;
        const auto dims = grid->find("dims");
        if (dims == grid->end() || !dims->is_array() || dims->size() != 2) continue;
        const nlohmann::json& width = (*dims)[0];
        const nlohmann::json& height = (*dims)[1];
        // The sides are compared as doubles because a huge number could wrap when narrowed to int:
        // 4294967297 would become 1 and slip under the limit.
        if (!width.is_number() || !height.is_number()) continue;
        const double max = LevelFiles::kMaxBoardSide;
        if (width.get<double>() > max || height.get<double>() > max) {
            // Load catches this and turns it into a problem line, so callers of Load see no
            // exception from it.
            throw JsonError(std::string(fileName), "Boards[" + std::to_string(b) + "].NormalItemIds.dims",
                            "expected at most " + std::to_string(LevelFiles::kMaxBoardSide) + " x " +
                                std::to_string(LevelFiles::kMaxBoardSide) + " cells, got " +
                                dims->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
    }
}

}  // namespace

// The other loaders end up here. Parsing, the size check and deserializing stop at the first
// JsonError, which gives one problem; validation runs only on a complete record and can give many.
LevelLoadResult LevelFiles::Load(std::string_view text, std::string_view fileName,
                                 const ItemDatabaseSO& database) {
    LevelLoadResult result;
    result.file = std::string(fileName);
    try {
        const nlohmann::json document = ParseJson(text, fileName);
        // Must come before FromJson, which is the step that builds the boards from these dims.
        CheckBoardDims(document, fileName);
        LevelData level = ObjectSerializer::FromJson<LevelData>(document, fileName);
        result.problems = LevelValidator::Validate(level, database, fileName);
        // The level is handed over only with an empty problem list, so ok() also means that there
        // is nothing to report.
        if (result.problems.empty()) result.level = std::move(level);
    } catch (const JsonError& e) {
        result.problems.push_back(e.what());
    }
    return result;
}

LevelLoadResult LevelFiles::Load(std::span<const uint8_t> bytes, std::string_view fileName,
                                 const ItemDatabaseSO& database) {
    // Views the caller's bytes as characters without copying them, so they must stay alive until
    // the call returns.
    return Load(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), fileName,
                database);
}

LevelLoadResult LevelFiles::LoadFile(const std::string& path, const ItemDatabaseSO& database) {
    // Asked before reading so that an absent file sets `missing`, while a file that exists but
    // cannot be read leaves it false and counts as a real failure.
    if (!FileSystem::Exists(path)) {
        LevelLoadResult result;
        result.file = path;
        result.missing = true;
        result.problems.push_back(path + ": no such file");
        return result;
    }
    std::string error;
    const std::optional<std::string> text = FileSystem::ReadText(path, &error);
    if (!text) {
        LevelLoadResult result;
        result.file = path;
        result.problems.push_back(path + ": cannot be read: " + error);
        return result;
    }
    return Load(std::string_view(*text), path, database);
}

LevelLoadResult LevelFiles::LoadBuiltIn(int levelNumber, const ItemDatabaseSO& database) {
    const std::string resource = "levels/" + std::to_string(levelNumber);
    // Level 3 is looked up as "levels/3"; the ".json" form is used only to name the level in
    // messages.
    const std::string name = resource + ".json";
    const std::optional<std::string> text = Resources::LoadText(resource);
    if (!text) {
        LevelLoadResult result;
        result.file = name;
        result.missing = true;
        result.problems.push_back(name + ": no such built-in level");
        return result;
    }
    return Load(std::string_view(*text), name, database);
}

void LevelFiles::LogProblems(const LevelLoadResult& result) {
    for (const std::string& problem : result.problems) LogUtil::LogError("level not used: " + problem);
}

int LevelFiles::ValidateFiles(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err) {
    // A pointer, because a reference could not be declared here and bound inside the try block.
    const ItemDatabaseSO* database = nullptr;
    try {
        database = &ItemDatabaseSO::BuiltIn();
    } catch (const std::exception& e) {
        err << "item database: " << e.what() << '\n';
        // Without the database no level can be checked, so this returns before any file is opened.
        return 1;
    }
    int exitCode = 0;
    for (const std::string& path : paths) {
        const LevelLoadResult result = LoadFile(path, *database);
        if (result.ok()) {
            out << path << ": ok\n";
            continue;
        }
        // One bad file decides the exit code, but the loop goes on so that a single run reports on
        // all paths. A missing file counts as bad here too.
        exitCode = 1;
        for (const std::string& problem : result.problems) err << problem << '\n';
    }
    return exitCode;
}

}  // namespace gf
