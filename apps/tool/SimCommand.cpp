// SPDX-License-Identifier: MIT
#include "apps/tool/ToolCommands.h"
#include "engine/log/Log.h"
#include "game/app/Simulation.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/LevelFiles.h"

#include <CLI/CLI.hpp>
#include <spdlog/fmt/fmt.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace gf {
namespace {

// Every play ran, and at least one ended on a board that offered no move.
constexpr int kExitNoMovePossible = 3;

// Has a bot play one level, a range of built-in levels or a level file several times, then writes
// a result line per level and a closing speed line. The registered callback passes the parsed
// options to Simulate, which loads each level, hands it to SimulateLevel for its plays and sums
// the simulated time. The first level that cannot be played or breaks a board rule ends the run
// with exit code 1.
struct SimOptions {
    int level = 0;
    std::string levels;
    std::string levelFile;
    int plays = 10;
    uint32_t seed = 1;
    std::string policy = "hint";
    bool check = false;
};

// Plays a level `plays` times and writes its line; false after writing a broken board rule.
bool SimulateLevel(const LevelData& level, int number, const std::string& label, const SimOptions& options,
                   Simulation::Policy policy, ToolRun& run, Simulation::LevelStats& total) {
    for (int play = 0; play < options.plays; ++play) {
        std::optional<std::string> violation;
        // Seeds restart for each level: with seed 5 and three plays, every level is played with
        // seeds 5, 6 and 7. The unsigned sum wraps rather than overflowing.
        const auto stats = Simulation::PlayOnce(level, number, options.seed + static_cast<uint32_t>(play),
                                                policy, options.check, violation);
        // Returning here, before the play is added to the totals, means a level with a violation
        // gets no result line.
        if (violation) {
            run.err << label << ", play " << play + 1 << ", " << *violation << "\n";
            return false;
        }
        total.plays += stats.plays;
        total.wins += stats.wins;
        total.movesLeftOnWins += stats.movesLeftOnWins;
        total.noMovePossible += stats.noMovePossible;
        // Counts only plays that ended as ordinary losses, so the sum matches the divisor `losses`
        // below.
        if (!stats.wins && !stats.noMovePossible) total.goalsLeftOnLosses += stats.goalsLeftOnLosses;
        total.boostersCreated += stats.boostersCreated;
        total.mergesMade += stats.mergesMade;
        total.simulatedSeconds += stats.simulatedSeconds;
    }
    // Plays that ended with no move possible are neither wins nor losses: 10 plays with 6 wins and
    // 1 such play leave 3 losses, and 12 goals left over then print as 4.0.
    const int losses = total.plays - total.wins - total.noMovePossible;
    run.out << fmt::format(
        "{}: plays {}, wins {}, win rate {:.0f}%, moves left on wins {:.1f}, goals left on losses {:.1f}, "
        "boosters {}, merges {}",
        label, total.plays, total.wins, 100.0 * total.wins / std::max(1, total.plays),
        total.wins ? static_cast<double>(total.movesLeftOnWins) / total.wins : 0.0,
        losses ? static_cast<double>(total.goalsLeftOnLosses) / losses : 0.0, total.boostersCreated,
        total.mergesMade);
    if (total.noMovePossible) run.out << ", no move possible " << total.noMovePossible;
    run.out << "\n";
    // Makes each level's line appear as soon as it is done, not at the end of a long range.
    run.out.flush();
    return true;
}

int Simulate(const SimOptions& options, ToolRun& run) {
    Log::SetConsoleEnabled(false);
    const auto policy = Simulation::ParsePolicy(options.policy);
    const auto wallStart = std::chrono::steady_clock::now();
    double simulated = 0.0;
    bool stuck = false;
    auto simulate = [&](const LevelLoadResult& loaded, int number, const std::string& label) {
        // Must come before the dereference of loaded.level, and has already written the problems
        // when it returns false.
        if (!run.CheckPlayable(loaded, label)) return false;
        Simulation::LevelStats total;
        if (!SimulateLevel(*loaded.level, number, label, options, policy, run, total)) return false;
        simulated += total.simulatedSeconds;
        // A stuck play does not stop the run; the remaining levels are still played and only the
        // final exit code changes.
        stuck = stuck || total.noMovePossible > 0;
        return true;
    };
    if (!options.levelFile.empty()) {
        const LevelLoadResult loaded = LevelFiles::LoadFile(options.levelFile, ItemDatabaseSO::BuiltIn());
        if (!simulate(loaded, 0, loaded.file)) return 1;
    } else {
        // A single level becomes a range of one. An exception from LevelRange is caught by
        // ToolRun::Guarded and ends as exit code 1.
        const auto [first, last] =
            options.levels.empty() ? std::pair{options.level, options.level} : LevelRange(options.levels);
        for (int number = first; number <= last; ++number) {
            if (!simulate(LevelFiles::LoadBuiltIn(number, ItemDatabaseSO::BuiltIn()), number,
                          "level " + std::to_string(number)))
                return 1;
        }
    }
    // Wall time covers loading as well as playing, so 120 simulated seconds in 0.5 s prints 240 x.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    run.out << fmt::format("simulated {:.1f} s in {:.2f} s of wall time ({:.0f} x)\n", simulated, wall,
                           wall > 0 ? simulated / wall : 0.0);
    return stuck ? kExitNoMovePossible : 0;
}

}  // namespace

void RegisterSimCommand(CLI::App& tool, ToolRun& run) {
    // The options bind to these fields and the callback runs after this function has returned, so
    // the callback's copy of the pointer keeps them alive. `run` is held by reference and must
    // outlive the parsing.
    auto options = std::make_shared<SimOptions>();
    CLI::App* sim =
        tool.add_subcommand("sim", "A bot plays levels through the real input and reports the results");
    auto* level = sim->add_option("--level", options->level, "One built-in level");
    auto* levels = sim->add_option("--levels", options->levels, "A range of built-in levels, A-B");
    auto* file = sim->add_option("--level-file", options->levelFile, "A level file to play");
    level->excludes(levels);
    file->excludes(level, levels);
    sim->add_option("--plays", options->plays, "Plays per level")->check(CLI::Range(1, 100000));
    sim->add_option("--seed", options->seed, "Seed of the first play (each play adds one)");
    sim->add_option("--policy", options->policy, "hint, random or greedy")
        ->check(CLI::IsMember({"hint", "random", "greedy"}));
    sim->add_flag("--check", options->check, "Check the board's invariants after every move");
    sim->callback([&run, options, level, levels, file] {
        // Tests whether the options were given, not their values, because the default level 0
        // looks the same as an explicit `--level 0`.
        if (level->count() == 0 && levels->count() == 0 && file->count() == 0) {
            run.err << "sim: give --level N, --levels A-B or --level-file F\n";
            run.exitCode = 2;
            return;
        }
        run.Guarded("sim", [&] { return Simulate(*options, run); });
    });
}

}  // namespace gf
