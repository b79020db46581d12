// SPDX-License-Identifier: MIT
#include "game/level/TiledLevelExport.h"

#include "engine/resources/FileSystem.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/level/LevelFiles.h"
#include "game/level/TiledMapWriter.h"
#include "game/level/TiledTileset.h"

#include <exception>
#include <filesystem>

namespace gf {
namespace {

namespace fs = std::filesystem;

// `BuiltIn` can throw. The exception becomes a line on `err` and a null pointer, so callers test
// for null instead of catching. The pointer is borrowed and must not be deleted.
const ItemDatabaseSO* Database(std::ostream& err) {
    try {
        return &ItemDatabaseSO::BuiltIn();
    } catch (const std::exception& e) {
        err << "item database: " << e.what() << '\n';
        return nullptr;
    }
}

bool WriteText(const std::string& path, const std::string& text, std::ostream& err) {
    if (const IoResult written = FileSystem::WriteFileAtomic(path, text); !written) {
        err << path << ": " << written.error << '\n';
        return false;
    }
    return true;
}

}  // namespace

bool TiledLevelExport::Write(const LevelData& level, const std::string& mapPath,
                             const std::string& tilesetPath, std::ostream& err) {
    const ItemDatabaseSO* database = Database(err);
    if (!database) return false;
    // Made absolute first: a bare `level.tmx` has an empty parent path, and the relative path
    // worked out below needs both files to start from the same root.
    const fs::path mapDir = fs::absolute(fs::path(mapPath)).parent_path();
    const fs::path tileset = tilesetPath.empty() ? mapDir / (std::string(TiledTileset::kName) + ".tsx")
                                                 : fs::absolute(tilesetPath);
    // The map refers to its tileset relative to its own folder, with forward slashes on every
    // platform: `/w/maps/a.tmx` and `/w/sets/t.tsx` give `../sets/t.tsx`.
    const std::string source = tileset.lexically_relative(mapDir).generic_string();
    // The tileset goes first and `&&` stops at a failure, so no map is written when its tileset
    // could not be. If the map then fails, the new tileset stays on disk.
    return WriteText(tileset.string(), TiledTileset::Write(*database, tileset.string()), err) &&
           WriteText(mapPath, TiledMapWriter::Write(level, *database, source), err);
}

int TiledLevelExport::Run(const std::string& levelPath, const std::string& mapPath,
                          const std::string& tilesetPath, std::ostream& out, std::ostream& err) {
    const ItemDatabaseSO* database = Database(err);
    if (!database) return 1;
    const LevelLoadResult loaded = LevelFiles::LoadFile(levelPath, *database);
    if (!loaded.ok()) {
        for (const std::string& problem : loaded.problems) err << problem << '\n';
        return 1;
    }
    // `loaded.level` may be dereferenced only because `ok()` was checked above.
    if (!Write(*loaded.level, mapPath, tilesetPath, err)) return 1;
    out << mapPath << ": written from " << levelPath << '\n';
    return 0;
}

int TiledLevelExport::RunNew(int boardShape, const std::string& mapPath, const std::string& tilesetPath,
                             std::ostream& out, std::ostream& err) {
    const ItemDatabaseSO* database = Database(err);
    if (!database) return 1;
    const auto shape = database->Boards.find(boardShape);
    if (shape == database->Boards.end()) {
        err << "--board " << boardShape << ": no such board shape in the item database\n";
        return 1;
    }
    LevelData level;
    BoardData board;
    board.BoardSpriteID = boardShape;
    // The grid takes its size from the database shape and starts with `kNone` in each cell, which
    // is what makes the board empty.
    board.NormalItemIds = Grid2D<int>(shape->second.Width, shape->second.Height, ItemIds::kNone);
    level.Boards.push_back(std::move(board));
    level.SpawnAbleFillerItemIds = {0, 1, 2, 3, 4};
    level.MoveCount = 20;
    level.Difficulty = 1.f;
    if (!Write(level, mapPath, tilesetPath, err)) return 1;
    // `board` has been moved from by now, so the sizes come from `shape`, which still points into
    // the database.
    out << mapPath << ": written (board shape " << boardShape << ", " << shape->second.Width << " x "
        << shape->second.Height << ")\n";
    return 0;
}

}  // namespace gf
