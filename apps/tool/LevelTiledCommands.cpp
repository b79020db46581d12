// SPDX-License-Identifier: MIT
#include "apps/tool/ToolCommands.h"
#include "game/level/TiledLevelExport.h"
#include "game/level/TiledLevelImport.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace gf {

// Connects level files with the Tiled map editor through three subcommands: one exports a level,
// one starts an empty map from a board shape, one imports a map back. Each callback hands its
// options to TiledLevelExport or TiledLevelImport and stores the returned value as the tool's exit
// code.
void RegisterLevelTiledCommands(CLI::App& level, ToolRun& run) {
    // One block serves all three commands, which works because the parent "level" command accepts
    // a single subcommand per run. `input` is a level file for the export and a map for the
    // import; `board` is used only for a new map and `keepExisting` only for the import.
    struct Options {
        std::string input;
        std::string output;
        std::string tileset;
        bool keepExisting = false;
        int board = 0;
    };
    // Each callback holds a share of the block, which keeps the option targets alive until the
    // parse fills them.
    auto options = std::make_shared<Options>();

    CLI::App* exporter =
        level.add_subcommand("export-tiled", "Write a level file as a Tiled map (and its tileset)");
    exporter->add_option("level", options->input, "Level file (.json)")->required();
    exporter->add_option("-o,--output", options->output, "Map to write (.tmx)")->required();
    exporter->add_option("--tileset", options->tileset,
                         "Tileset to write (default: gleamfall.tsx beside the map)");
    // The tileset path is passed on even when empty; an empty path stands for the default named in
    // the help.
    exporter->callback([&run, options] {
        run.exitCode =
            TiledLevelExport::Run(options->input, options->output, options->tileset, run.out, run.err);
    });

    CLI::App* creator = level.add_subcommand("new-tiled", "Write an empty Tiled map of a board shape");
    creator->add_option("--board", options->board, "Board shape id of the item database")->required();
    creator->add_option("-o,--output", options->output, "Map to write (.tmx)")->required();
    creator->add_option("--tileset", options->tileset,
                        "Tileset to write (default: gleamfall.tsx beside the map)");
    creator->callback([&run, options] {
        run.exitCode =
            TiledLevelExport::RunNew(options->board, options->output, options->tileset, run.out, run.err);
    });

    CLI::App* importer =
        level.add_subcommand("import-tiled", "Check a Tiled map and write it as a level file");
    importer->add_option("map", options->input, "Tiled map (.tmx)")->required();
    importer->add_option("-o,--output", options->output, "Level file to write (.json)")->required();
    importer->add_flag("--keep-existing", options->keepExisting, "Leave an existing level file alone");
    // Reads the options only when it runs, after the parse has filled them in.
    importer->callback([&run, options] {
        run.exitCode =
            TiledLevelImport::Run(options->input, options->output, options->keepExisting, run.out, run.err);
    });
}

}  // namespace gf
