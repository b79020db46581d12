// SPDX-License-Identifier: MIT
#include "apps/GameApp.h"
#include "apps/tool/ToolCommands.h"
#include "engine/core/Engine.h"
#include "engine/localization/LanguageChoice.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/app/LevelPanel.h"
#include "game/app/MenuSession.h"
#include "game/app/PlaySession.h"
#include "game/board/Board.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/LevelFiles.h"
#include "game/meta/StringI18n.h"
#include "game/turn/LevelManager.h"

#include <CLI/CLI.hpp>
#include <SDL2/SDL_error.h>
#include <climits>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace gf {
namespace {

// Larger outputs would need gigabytes of surface and sprite memory.
constexpr int kMaxSide = 8192;

// Writes a PNG of a level after some moves, or of the menu, drawn by the software renderer. The
// callback checks which options fit the scene, then Screenshot handles a level itself and passes
// other scenes to MenuScreenshot. Both check the size and output path before the slow part, choose
// the language before the session is built, draw once at the end and save through Write. Problems
// found on the way are thrown as exceptions or end with exit code 1.
struct ScreenshotOptions {
    std::string scene = "game";
    int level = 0;
    uint32_t seed = 1;
    std::vector<std::string> moves;
    std::string output;
    std::string size = "1080x1920";
    std::optional<std::string> language;
};

// The pattern allows at most five digits a side, so std::stoi cannot overflow. It still matches
// "0x100" and "99999x10", which the range check then refuses.
Vector2Int ParseSize(const std::string& text) {
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    std::smatch match;
    if (std::regex_match(text, match, pattern)) {
        const Vector2Int size{std::stoi(match[1]), std::stoi(match[2])};
        if (size.x >= 1 && size.y >= 1 && size.x <= kMaxSide && size.y <= kMaxSide) return size;
    }
    throw std::invalid_argument("--size '" + text + "': expected WxH, each from 1 to " +
                                std::to_string(kMaxSide));
}

// Fails before the level is played when the file could never be written.
void CheckWritable(const std::string& output) {
    // Made absolute first, because a bare name such as "shot.png" has an empty parent path; this
    // way the current directory is the one checked.
    const std::filesystem::path parent = std::filesystem::absolute(output).parent_path();
    if (!std::filesystem::is_directory(parent))
        throw std::runtime_error("cannot write " + output + ": no directory " + parent.string());
    if (std::filesystem::is_directory(output))
        throw std::runtime_error("cannot write " + output + ": it is a directory");
}

// English unless asked: the same arguments give the same picture on every machine.
void ChooseLanguage(const ScreenshotOptions& options) {
    // Console logging is switched off along with the choice, before the session starts, which
    // leaves the terminal to the command's own lines.
    Log::SetConsoleEnabled(false);
    Localization::SetLanguage(options.language.value_or(std::string(LanguageChoice::kEnglish)));
    StringI18n::FollowChosenLanguage();
}

// The reason comes from SDL_GetError, so it has to be read right after the failed save, before
// another SDL call can replace it.
void Write(SoftwareRenderer& renderer, const ScreenshotOptions& options, ToolRun& run) {
    if (!renderer.SaveScreenshot(options.output))
        throw std::runtime_error("cannot write " + options.output + ": " + SDL_GetError());
    const Vector2Int size = renderer.outputSize();
    run.out << "wrote " << options.output << " (" << size.x << "x" << size.y << ")\n";
}

// The menu a first launch shows (its level card open, when asked): the real scenes from the start scene
// on, on a fresh data folder.
int MenuScreenshot(const ScreenshotOptions& options, ToolRun& run) {
    // Size and path are checked before the session starts the menu, so a mistyped option fails
    // quickly.
    const Vector2Int size = ParseSize(options.size);
    CheckWritable(options.output);
    ChooseLanguage(options);
    SoftwareRenderer renderer(size);
    const MenuSession menu(size);
    if (options.scene == "level-panel") {
        // The panel is searched for in the running scenes; if it is missing or refuses to open,
        // the command fails instead of saving a picture of the plain menu.
        LevelPanel* panel = menu.engine().FindObjectOfType<LevelPanel>();
        if (!panel || !panel->Open()) throw std::runtime_error("the level panel did not open");
        // Gives the engine two frames to process the opened card before it is drawn.
        menu.engine().RunFrames(2);
    }
    menu.Draw(renderer);
    Write(renderer, options, run);
    return 0;
}

int Screenshot(const ScreenshotOptions& options, ToolRun& run) {
    if (options.scene != "game") return MenuScreenshot(options, run);
    const Vector2Int size = ParseSize(options.size);
    // All moves are parsed before the level is loaded, so a malformed one fails before anything is
    // played.
    std::vector<PlaySession::Move> moves;
    for (const std::string& text : options.moves) moves.push_back(PlaySession::ParseMove(text));
    CheckWritable(options.output);

    const ItemDatabaseSO& database = ItemDatabaseSO::BuiltIn();
    const LevelLoadResult loaded = LevelFiles::LoadBuiltIn(options.level, database);
    // CheckPlayable has already printed the problems, so only the exit code is left to return.
    if (!run.CheckPlayable(loaded, "screenshot: level " + std::to_string(options.level))) return 1;
    ChooseLanguage(options);
    SoftwareRenderer renderer(size);
    PlaySession session(*loaded.level, options.level, options.seed);
    // The whole game then runs at the output's size: the camera fit and the safe area follow it, and
    // the gestures are placed with it.
    Screen::SetSize(size);
    // The level has to settle before the board is read and the first swipe is made.
    session.RunUntilIdle();
    const Board& board = *session.level().boards().front();
    // Each cell is checked just before its swipe, against a board whose cells count from 0: on a
    // board 9 wide, x runs from 0 to 8. A cell outside throws, and no picture is written even if
    // earlier moves were played.
    for (const PlaySession::Move& move : moves) {
        if (move.cell.x < 0 || move.cell.y < 0 || move.cell.x >= board.Width() ||
            move.cell.y >= board.Height())
            throw std::invalid_argument("cell " + std::to_string(move.cell.x) + "," +
                                        std::to_string(move.cell.y) + " is outside the " +
                                        std::to_string(board.Width()) + "x" + std::to_string(board.Height()) +
                                        " board");
        session.Swipe(move.cell, move.direction);
    }

    // The scene is drawn once, after the last move, so the states in between never reach the
    // renderer.
    SceneRenderer scene(renderer);
    scene.Draw(*Engine::Current());
    Write(renderer, options, run);
    return 0;
}

}  // namespace

// The options are shared with the callback, which outlives this function. The raw `shot` pointer
// it also holds stays valid because the tool's parser owns the subcommand.
void RegisterScreenshotCommand(CLI::App& tool, ToolRun& run) {
    auto options = std::make_shared<ScreenshotOptions>();
    CLI::App* shot = tool.add_subcommand("screenshot",
                                         "Play a level headless, make moves, and write a PNG drawn by the "
                                         "software renderer (or draw the menu)");
    shot->add_option(
            "--scene", options->scene,
            "What to draw: game (a level, after moves), menu, or level-panel (the menu with its level "
            "card open)")
        ->check(CLI::IsMember({"game", "menu", "level-panel"}))
        ->capture_default_str();
    shot->add_option("--level", options->level, "Built-in level number (game)")
        ->check(CLI::Range(1, INT_MAX));
    shot->add_option("--seed", options->seed, "Seed of the game's random source");
    shot->add_option("--after-moves", options->moves,
                     "Swipes X,Y,DIR (up, down, left, right) made first, cells from the bottom left");
    shot->add_option("-o,--output", options->output, "PNG file to write")->required();
    shot->add_option("--size", options->size, "Output size in pixels")->capture_default_str();
    AddLanguageOption(*shot, options->language, "en");
    shot->callback([&run, options, shot] {
        // A parse error, so a wrong combination exits like any other bad option.
        const bool game = options->scene == "game";
        // The level is needed for a game only, so it cannot be marked as required above. Its
        // presence is tested by count, because the default of 0 would look the same as no level.
        if (game && shot->count("--level") == 0) throw CLI::RequiredError("--level");
        // Options that matter only for a level are refused for the menu scenes instead of being
        // ignored without a word.
        for (const char* levelOnly : {"--level", "--after-moves"}) {
            if (!game && shot->count(levelOnly) > 0)
                throw CLI::ValidationError(levelOnly, "only with --scene game");
        }
        // Runs only once the combination has passed, so the checks above stay outside the guard
        // and their errors reach the parser's caller.
        run.Guarded("screenshot", [&] { return Screenshot(*options, run); });
    });
}

}  // namespace gf
