// SPDX-License-Identifier: MIT
#include "apps/tool/ToolCommands.h"
#include "engine/log/Log.h"
#include "game/app/PlaySession.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/LevelFiles.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace gf {
namespace {

// Plays one level without a window and prints the resulting board as JSON. The command's callback
// makes sure a level was named, then Play loads it, starts a PlaySession with the seed, feeds it
// the gestures and dumps its state. The same level, seed and gestures describe one run, which
// suits scripted checks.
struct PlayOptions {
    int level = 0;
    std::string levelFile;
    uint32_t seed = 1;
    std::vector<std::string> moves;
    std::vector<std::string> taps;
    std::string dump;
};

int Play(const PlayOptions& options, ToolRun& run) {
    const ItemDatabaseSO& database = ItemDatabaseSO::BuiltIn();
    // A level file wins when one is named; the session then still receives options.level, which
    // keeps its default 0.
    const LevelLoadResult loaded = options.levelFile.empty()
                                       ? LevelFiles::LoadBuiltIn(options.level, database)
                                       : LevelFiles::LoadFile(options.levelFile, database);
    if (!run.CheckPlayable(loaded, loaded.file)) return 1;
    Log::SetConsoleEnabled(false);  // stdout carries the JSON
    PlaySession session(*loaded.level, options.level, options.seed);
    // All swipes come before all taps, in the order given within each kind, even when the two were
    // mixed on the command line.
    for (const std::string& text : options.moves) {
        const PlaySession::Move move = PlaySession::ParseMove(text);
        session.Swipe(move.cell, move.direction);
    }
    for (const std::string& tap : options.taps) session.Tap(PlaySession::ParseCell(tap));
    run.out << session.Dump().dump(2) << "\n";
    // The board is printed first, so a session that reports restlessness still shows its state;
    // the message goes to `err` and the exit code is 1.
    if (!session.restlessness().empty()) {
        run.err << session.restlessness() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

void RegisterPlayCommand(CLI::App& tool, ToolRun& run) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* play =
        tool.add_subcommand("play", "Play a level headless through the real input and dump the board");
    auto* level = play->add_option("--level", options->level, "Built-in level number");
    auto* file = play->add_option("--level-file", options->levelFile, "Level file to play");
    // Naming both sources is refused by the parser; naming neither has to be caught in the
    // callback.
    level->excludes(file);
    play->add_option("--seed", options->seed, "Seed of the game's random source");
    play->add_option("--move", options->moves,
                     "A swipe X,Y,DIR (up, down, left, right), cells from the bottom left");
    play->add_option("--tap", options->taps, "A tap X,Y");
    // "json" is the one accepted value and must be spelled out, so Play prints JSON without
    // looking at it.
    play->add_option("--dump", options->dump, "Output format")->check(CLI::IsMember({"json"}))->required();
    play->callback([&run, options, level, file] {
        // Tests whether the options were given, not their values, since a level of 0 is also the
        // default. It ends with 2, the same code as options that fail to parse.
        if (level->count() == 0 && file->count() == 0) {
            run.err << "play: give --level N or --level-file F\n";
            run.exitCode = 2;
            return;
        }
        run.Guarded("play", [&] { return Play(*options, run); });
    });
}

}  // namespace gf
