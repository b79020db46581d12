// SPDX-License-Identifier: MIT
#pragma once

#include "game/data/LevelData.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gf {

class ItemDatabaseSO;

// `gleamfall-tool level import-tiled`: a Tiled map becomes a level file, checked like any level file,
// with every problem placed on its layer, tile and cell.
class TiledLevelImport {
public:
    struct Result {
        std::optional<LevelData> level;
        std::vector<std::string> problems;
    };

    // Reads and checks the map; nothing is written.
    static Result Read(const std::string& mapPath, const ItemDatabaseSO& database);

    // Writes the level file; with `keepExisting` an existing file is left alone. 0 on success or when the
    // file was kept, 1 when the map cannot become a level (nothing is written then).
    static int Run(const std::string& mapPath, const std::string& outputPath, bool keepExisting,
                   std::ostream& out, std::ostream& err);
};

}  // namespace gf
