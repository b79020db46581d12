// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/ItemDatabaseReader.h"
#include "game/data/LevelData.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

class ItemDatabaseSO;

// The outcome of reading one level file: the level when it can be played, else why not.
struct LevelLoadResult {
    // Names the file in messages ("levels/3.json", a path on disk).
    std::string file;
    std::optional<LevelData> level;
    // The file does not exist. Not an error: the caller goes on to its next source.
    bool missing = false;
    // Every reason the level cannot be used, each "<file>: <field>: expected ..., got ...".
    std::vector<std::string> problems;

    bool ok() const { return level.has_value(); }
};

// Reads level files (the object serializer's format) and checks them against the item database.
// A broken level is never handed out: the caller logs the problems with LogProblems and falls
// back to its next source (downloaded file, built-in file, generated level).
class LevelFiles {
public:
    // Boards larger than this are refused before their cells are read (the bound of board shapes).
    static constexpr int kMaxBoardSide = ItemDatabaseReader::kMaxBoardSide;

    static LevelLoadResult Load(std::span<const uint8_t> bytes, std::string_view fileName,
                                const ItemDatabaseSO& database);
    static LevelLoadResult Load(std::string_view text, std::string_view fileName,
                                const ItemDatabaseSO& database);
    // A file on disk; `missing` when it does not exist.
    static LevelLoadResult LoadFile(const std::string& path, const ItemDatabaseSO& database);
    // The built-in resource "levels/<number>"; `missing` when the game has none.
    static LevelLoadResult LoadBuiltIn(int levelNumber, const ItemDatabaseSO& database);

    // Writes every problem of a failed load through LogUtil::LogError.
    static void LogProblems(const LevelLoadResult& result);

    // `gleamfall-tool level validate`: "<file>: ok" per good file on `out`, every problem on `err`;
    // 0 when all files are good, 1 otherwise (also when the item database itself is broken).
    static int ValidateFiles(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err);
};

}  // namespace gf
