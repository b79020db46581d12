// SPDX-License-Identifier: MIT
#include "apps/tool/ToolCommands.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/FileSystem.h"
#include "game/app/Simulation.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/LevelFiles.h"
#include "game/level/LevelRating.h"
#include "game/level/LevelRatingPlot.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gf {
namespace {

// Rates built-in levels by letting two bots play each one many times. Rate loads the whole range
// first, RateInWorkers splits it over forked processes, and each worker turns its plays into
// figures that travel back as JSON lines. The parent merges and sorts them, prints them as text or
// JSON, and may write a chart as well. Levels must be loaded and console logging switched off
// before the fork, since the workers inherit that state.
struct RateOptions {
    std::string levels;
    int plays = 100;
    uint32_t seed = 1;
    int jobs = 6;
    bool json = false;
    std::string plot;
};

// Play number n uses the first seed plus n, so seed 1 with 3 plays uses 1, 2 and 3. The results
// depend on the seeds and not on which worker runs them.
std::vector<LevelRating::Play> Plays(const LevelData& level, int number, const RateOptions& options,
                                     Simulation::Policy policy) {
    std::vector<LevelRating::Play> plays;
    for (int play = 0; play < options.plays; ++play) {
        std::optional<std::string> violation;
        const Simulation::LevelStats stats = Simulation::PlayOnce(
            level, number, options.seed + static_cast<uint32_t>(play), policy, false, violation);
        // One play is one game, so `wins` is 0 or 1 and the two other figures belong to this
        // single play.
        plays.push_back({stats.wins == 1, static_cast<int>(stats.movesLeftOnWins),
                         static_cast<int>(stats.goalsLeftOnLosses)});
    }
    return plays;
}

// Both bots get the same seeds, so their win rates are compared over the same starts.
LevelRating::Figures RateLevel(const LevelData& level, int number, const RateOptions& options) {
    return LevelRating::Rate(number, Plays(level, number, options, Simulation::Policy::Hint),
                             Plays(level, number, options, Simulation::Policy::Greedy));
}

// The bots share the game's singletons, so the levels are shared out between worker processes; each
// sends one JSON line per level back through a pipe.
std::vector<LevelRating::Figures> RateInWorkers(const std::vector<std::pair<int, LevelData>>& levels,
                                                const RateOptions& options) {
    // No more workers than levels, and at least one: 6 jobs for 3 levels start 3 workers. The
    // lower bound also keeps the stride below from being zero.
    const int jobs = std::max(1, std::min<int>(options.jobs, static_cast<int>(levels.size())));
    std::vector<std::pair<pid_t, int>> workers;
    for (int job = 0; job < jobs; ++job) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot open a pipe to a worker");
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker");
        if (pid == 0) {
            close(pipeEnds[0]);
            // Levels are dealt out in turn: with 10 levels and 3 jobs, worker 1 takes indexes 1,
            // 4, 7. Each index belongs to exactly one worker, and neighbouring levels are spread
            // out.
            for (size_t i = static_cast<size_t>(job); i < levels.size(); i += static_cast<size_t>(jobs)) {
                const std::string line =
                    WriteJson(RateLevel(levels[i].second, levels[i].first, options)).dump() + "\n";
                // A short write counts as a failure, since the parent would see a cut line. The
                // child leaves through _exit, so it does not flush output buffers or run exit
                // handlers copied from the parent.
                if (write(pipeEnds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                    _exit(1);
            }
            close(pipeEnds[1]);
            _exit(0);
        }
        // The parent must drop its write end, or the read loop below would never see the end of
        // the data. Doing it before the next fork also keeps later workers from inheriting it.
        close(pipeEnds[1]);
        workers.emplace_back(pid, pipeEnds[0]);
    }
    std::vector<LevelRating::Figures> results;
    bool failed = false;
    // Each pipe is emptied before its worker is waited for: a worker blocked on a full pipe could
    // not exit, and the wait would never return.
    for (const auto& [pid, fd] : workers) {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
        // The failure is only noted here, so the remaining workers are still read and reaped
        // before the throw.
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        // Takes complete lines only; text after the last newline is left out.
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            results.push_back(
                ParseJson<LevelRating::Figures>(text.substr(start, end - start), "level rate worker"));
    }
    if (failed) throw std::runtime_error("a worker stopped before it had rated its levels");
    // Results arrive grouped by worker: levels 1 to 5 over 2 jobs come as 1, 3, 5, 2, 4.
    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
    return results;
}

int Rate(const RateOptions& options, ToolRun& run) {
    Log::SetConsoleEnabled(false);
    const auto [first, last] = LevelRange(options.levels);
    std::vector<std::pair<int, LevelData>> levels;
    // One level that cannot be played ends the command with 1 before any worker has started.
    for (int number = first; number <= last; ++number) {
        const LevelLoadResult loaded = LevelFiles::LoadBuiltIn(number, ItemDatabaseSO::BuiltIn());
        if (!run.CheckPlayable(loaded, "level " + std::to_string(number))) return 1;
        levels.emplace_back(number, *loaded.level);
    }
    const std::vector<LevelRating::Figures> figures = RateInWorkers(levels, options);
    if (options.json) {
        run.out << LevelRating::Json(figures).dump(2) << "\n";
    } else {
        for (const LevelRating::Figures& f : figures) run.out << LevelRating::Line(f) << "\n";
    }
    // The figures are already printed at this point, so a failed chart costs the exit code but not
    // the results.
    if (!options.plot.empty()) {
        if (const IoResult written = FileSystem::WriteFileAtomic(options.plot, LevelRatingPlot::Svg(figures));
            !written) {
            run.err << options.plot << ": " << written.error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

// The options live in a shared block because the callback reads them after this function has
// returned. The limits on plays and jobs are checked while parsing, so Rate relies on both being
// at least 1.
void RegisterLevelRateCommand(CLI::App& level, ToolRun& run) {
    auto options = std::make_shared<RateOptions>();
    CLI::App* rate = level.add_subcommand(
        "rate", "Play built-in levels with the hint and greedy bots and report how hard they are");
    rate->add_option("--levels", options->levels, "Built-in levels, A-B")->required();
    rate->add_option("--plays", options->plays, "Plays per level and bot")->check(CLI::Range(1, 100000));
    rate->add_option("--seed", options->seed, "Seed of the first play (each play adds one)");
    rate->add_option("--jobs", options->jobs, "Worker processes")->check(CLI::Range(1, 64));
    rate->add_flag("--json", options->json, "Print a JSON list, one object per level");
    rate->add_option("--plot", options->plot, "Also write the win rates by level as an SVG chart");
    rate->callback([&run, options] { run.Guarded("level rate", [&] { return Rate(*options, run); }); });
}

}  // namespace gf
