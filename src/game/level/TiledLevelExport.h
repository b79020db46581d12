// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>

namespace gf {

struct LevelData;

// `gleamfall-tool level export-tiled` and `level new-tiled`: a level (or an empty board) as a Tiled map,
// with the tileset generated from the item database beside it.
class TiledLevelExport {
public:
    // `tilesetPath` empty: gleamfall.tsx in the map's folder. Returns the tool's exit code.
    static int Run(const std::string& levelPath, const std::string& mapPath, const std::string& tilesetPath,
                   std::ostream& out, std::ostream& err);
    // A map of board shape `boardShape` with nothing painted on it yet.
    static int RunNew(int boardShape, const std::string& mapPath, const std::string& tilesetPath,
                      std::ostream& out, std::ostream& err);

    // Writes the map and the tileset; false with the reason on `err`.
    static bool Write(const LevelData& level, const std::string& mapPath, const std::string& tilesetPath,
                      std::ostream& err);
};

}  // namespace gf
