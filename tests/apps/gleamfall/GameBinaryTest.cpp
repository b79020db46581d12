// SPDX-License-Identifier: MIT
#include "Subprocess.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/app/MenuSession.h"
#include "game/app/PlaySession.h"
#include "game/board/Board.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/level/LevelFiles.h"
#include "game/turn/BoardManager.h"
#include "game/turn/LevelManager.h"
#include "game/turn/MatchChecker.h"
#include "support/Pixels.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace gf::test {
namespace {

// Runs the built game and tool as child processes and judges them by exit code, printed text and
// the files they write. Two tests also use the game's code in this process: one draws the menu to
// compare with a screenshot, the other plays a level to work out the moves that the tool is then
// told to make. Tests that need files of their own work in a fresh temporary folder.
const std::string kGame = GLEAMFALL_GAME_BINARY;
const std::string kTool = GLEAMFALL_TOOL_BINARY;
// No display reachable: a run that wrongly opens a window fails at once instead of showing one.
const Subprocess::Environment kNoDisplay{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};

TEST(GameBinary, HelpListsEveryOptionAndSucceeds) {
    const ProcessResult run = RunProcess({kGame, "--help"}, kNoDisplay);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* option : {"--headless", "--frames", "--data-dir", "--seed", "--screenshot", "--version",
                               "--lang", "--autoplay", "--policy", "--verbose"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option << " missing from:\n" << run.out;
    }
}

TEST(GameBinary, VersionPrintsTheProjectVersion) {
    const ProcessResult run = RunProcess({kGame, "--version"}, kNoDisplay);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string("gleamfall ") + GLEAMFALL_VERSION + "\n");
}

TEST(GameBinary, HeadlessRunsTheAskedFramesAndExitsCleanly) {
    const std::string dir = MakeTempDir();
    // The tester's log marker (shared storage is the data folder on the desktop) shows the game's own lines.
    std::ofstream(dir + "/xxpebbleton_logxx").put('\n');
    const ProcessResult run =
        RunProcess({kGame, "--headless", "--frames", "30", "--seed", "7", "--data-dir", dir}, kNoDisplay);
    // Removed before the checks, because a failed ASSERT returns from the test at once and would
    // leave the folder behind.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The start-up hooks run around the first scene, in this order; the start scene opens the menu.
    const std::string log = run.out + run.err;
    // Each search starts one character past the start of the previous match, which enforces the
    // order. The last two entries need two separate lines: if only the "RuntimeMethodLoad:" line
    // existed, the shorter text would match inside it and the final search would start too late.
    // Standard output is placed before standard error, so the order follows time only within one
    // stream.
    size_t at = 0;
    for (const char* line : {"random seed 7", "Before first Scene loaded", "enter_game in ",
                             "analytics event: enter_game ", "analytics event: screen_size 960_540",
                             "After first Scene loaded", "RuntimeMethodLoad: After first Scene loaded"}) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " missing or out of order in:\n" << log;
        at = found + 1;
    }
}

// The level behind the menu is opened without errors in SceneFlowEndToEndTest and WindowTest.
TEST(GameBinary, APlainStartAndExitLogNoErrors) {
    const std::string dir = MakeTempDir();
    const ProcessResult run =
        RunProcess({kGame, "--headless", "--frames", "400", "--seed", "7", "--data-dir", dir}, kNoDisplay);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string log = run.out + run.err;
    // The newline ties the match to the start of a line, so the same characters in the middle of a
    // message do not count.
    EXPECT_EQ(log.find("\nE ["), std::string::npos) << log;
    EXPECT_EQ(log.find("Event Manager is null"), std::string::npos) << log;
}

TEST(GameBinary, BadOptionsExitWithTwoAndSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // The message must name the option or stray word at fault, not just the value: "--frames many"
    // has to mention --frames. Zero frames is refused although 0 is the option's default, where it
    // means no limit.
    const Case cases[] = {
        {{"--no-such-option"}, "--no-such-option"},
        {{"--frames", "many"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--seed", "-3"}, "--seed"},
        {{"--headless", "stray"}, "stray"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{kGame};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProcessResult run = RunProcess(argv, kNoDisplay);
        EXPECT_EQ(run.exitCode, 2) << c.args[0];
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << "stderr for " << c.args[0] << ":\n"
                                                               << run.err;
    }
}

// The game opens on the menu; the level behind it is shot in SceneFlowEndToEndTest, which can press a key.
TEST(GameBinary, HeadlessScreenshotShowsTheMenuTheGameOpensOn) {
    const std::string dir = MakeTempDir();
    const std::string png = dir + "/out.png";
    const ProcessResult run = RunProcess(
        {kGame, "--headless", "--frames", "240", "--screenshot", png, "--data-dir", dir}, kNoDisplay);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // IMG_Load keeps a pixel format that depends on the file, so both pictures go through ToArgb
    // before they are compared.
    SurfacePtr shot = ToArgb(IMG_Load(png.c_str()));
    ASSERT_TRUE(shot) << IMG_GetError();
    ASSERT_EQ(shot->w, 540);
    ASSERT_EQ(shot->h, 960);
    // The same menu built in this process: a first launch's, pixel for pixel but for the odd edge.
    SoftwareRenderer renderer({540, 960});
    // Declared outside the block because the menu is gone after it, while the button's place is
    // still needed for the colour check below. The picture has the same 540x960 size, so the
    // rectangle applies to it unscaled.
    RectF play;
    {
        const MenuSession menu({540, 960});
        menu.Draw(renderer);
        play = menu.levelButtonRect();
    }
    // Works on a duplicate, so the renderer's own surface is neither converted nor handed over.
    SurfacePtr expected = ToArgb(SDL_DuplicateSurface(renderer.surface()));
    ASSERT_TRUE(expected);
    int same = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) same += PixelAt(*shot, x, y).DistanceTo(PixelAt(*expected, x, y)) < 24;
    }
    // The picture has 518,400 pixels and 98 per cent of them is 508,032, so at most 10,367 may be
    // further off than the colour distance allows. Multiplying before dividing keeps the integer
    // arithmetic from rounding the share down to 0.
    EXPECT_GT(same, 540 * 960 * 98 / 100);
    // The play button is green below the middle.
    const Rgba button = PixelAt(*shot, static_cast<int>(play.x + 40), static_cast<int>(play.y + play.h / 2));
    EXPECT_TRUE(button.g > button.r + 40 && button.g > button.b + 40) << button;
    EXPECT_GT(play.y, 480.f);
    std::filesystem::remove_all(dir);
}

TEST(GameBinary, ScreenshotToAnUnwritablePathFails) {
    const ProcessResult run = RunProcess(
        {kGame, "--headless", "--frames", "2", "--screenshot", "/nonexistent-dir/out.png"}, kNoDisplay);
    // The command line is well formed and only the write fails, hence 1 and not the 2 of a bad
    // option.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("screenshot"), std::string::npos) << run.err;
}

TEST(ToolBinary, VersionSubcommandPrintsTheVersion) {
    const ProcessResult run = RunProcess({kTool, "version"}, kNoDisplay);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string("gleamfall-tool ") + GLEAMFALL_VERSION + "\n");
}

TEST(ToolBinary, MissingOrUnknownSubcommandExitsWithTwo) {
    for (const std::vector<std::string>& argv :
         {std::vector<std::string>{kTool}, std::vector<std::string>{kTool, "fly"}}) {
        const ProcessResult run = RunProcess(argv, kNoDisplay);
        // The size labels the failing case: 1 is the bare tool, 2 is the unknown "fly".
        EXPECT_EQ(run.exitCode, 2) << argv.size();
        EXPECT_FALSE(run.err.empty());
    }
}

TEST(ToolBinary, GeneratedLevelsRepeatForASeedAndValidate) {
    const std::string dir = MakeTempDir();
    const std::string first = dir + "/a.json", second = dir + "/b.json";
    ASSERT_EQ(RunProcess({kTool, "level", "generate", "--seed", "7", "-o", first}, kNoDisplay).exitCode, 0);
    ASSERT_EQ(RunProcess({kTool, "level", "generate", "--seed", "7", "-o", second}, kNoDisplay).exitCode, 0);
    const ProcessResult check = RunProcess({kTool, "level", "validate", first, second}, kNoDisplay);
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_NE(check.out.find(first + ": ok"), std::string::npos);

    // Without -o the level goes to standard output, which must equal the first file byte for byte.
    // The runs are separate processes, so nothing but the seed can carry over between them.
    const ProcessResult printed = RunProcess({kTool, "level", "generate", "--seed", "7"}, kNoDisplay);
    std::ifstream written(first);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed.out, text) << "the same seed gives the same level";

    const ProcessResult broken =
        RunProcess({kTool, "level", "validate",
                    std::string(GLEAMFALL_SOURCE_DIR) + "/tests/fixtures/levels/truncated.json"},
                   kNoDisplay);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_FALSE(broken.err.empty());
    std::filesystem::remove_all(dir);
}

// The hint's moves of a headless play, as the tool takes them ("X,Y,DIR").
std::vector<std::string> HintMoves(const LevelData& level, int maxMoves) {
    // Indexed by the numeric value of the swipe direction, so the order has to follow that enum: 0
    // is "up" and 3 is "right".
    static const char* const kNames[] = {"up", "down", "left", "right"};
    std::vector<std::string> moves;
    // The recorded swaps only fit a board that starts and refills the same way, so this session
    // must match the game that PlayWithTool starts with --seed 1.
    PlaySession session(level, 1, 1);
    while (static_cast<int>(moves.size()) < maxMoves && !session.level().LevelCompleted &&
           !session.outOfMoves()) {
        BoardManager* manager =
            session.level().boards().front()->boardInstance()->GetComponent<BoardManager>();
        MatchData match;
        const auto hint = manager->matchChecker()->FindMatchableSwap(match);
        // With no matchable swap left the list simply ends early, shorter than maxMoves.
        if (!hint) break;
        const auto direction = PlaySession::DirectionOf(hint->direction);
        moves.push_back(std::to_string(hint->x) + "," + std::to_string(hint->y) + "," +
                        kNames[static_cast<int>(direction)]);
        // The swap is really played, since the next hint has to be found on the board that this
        // one leaves behind.
        session.Swipe({hint->x, hint->y}, direction);
    }
    return moves;
}

// Gives every move its own --move option, in playing order, between the caller's arguments and the
// dump request. The whole of standard output is parsed, so the tool may print nothing there but
// the JSON. A failed run does not stop at the exit code check; if its output is not JSON, parse
// throws and the calling test fails.
nlohmann::json PlayWithTool(std::vector<std::string> args, const std::vector<std::string>& moves) {
    std::vector<std::string> argv{kTool, "play", "--seed", "1"};
    argv.insert(argv.end(), args.begin(), args.end());
    for (const std::string& move : moves) argv.insert(argv.end(), {"--move", move});
    argv.insert(argv.end(), {"--dump", "json"});
    const ProcessResult run = RunProcess(argv, kNoDisplay);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

TEST(ToolBinary, PlayWinsLevelOneWithTheHintsAndRunsOutOfMovesOnAShortCopy) {
    LevelData level = *LevelFiles::LoadBuiltIn(1, ItemDatabaseSO::BuiltIn()).level;
    // The cap of 60 only bounds the loop; HintMoves stops sooner once the level is completed or
    // its moves run out.
    const auto winning = HintMoves(level, 60);
    const nlohmann::json won = PlayWithTool({"--level", "1"}, winning);
    EXPECT_TRUE(won["level_completed"].get<bool>());
    EXPECT_FALSE(won["out_of_moves"].get<bool>());
    // Goals count down: 0 means nothing is left to collect, and the lost game below must still
    // show more than 0.
    EXPECT_EQ(won["goals"]["0"], 0);

    const std::string dir = MakeTempDir();
    const std::string file = dir + "/short.json";
    {
        std::ifstream in(std::string(GLEAMFALL_SOURCE_DIR) + "/assets/levels/1.json");
        nlohmann::json record = nlohmann::json::parse(in);
        record["MoveCount"] = 2;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the tool opens it.
        std::ofstream(file) << record.dump(2);
    }
    // The copy in memory gets the same limit as the file, so the hints are worked out for the very
    // game the tool will play.
    level.MoveCount = 2;
    const nlohmann::json lost = PlayWithTool({"--level-file", file}, HintMoves(level, 2));
    EXPECT_FALSE(lost["level_completed"].get<bool>());
    EXPECT_TRUE(lost["out_of_moves"].get<bool>());
    EXPECT_EQ(lost["moves_left"], 0);
    EXPECT_GT(lost["goals"]["0"].get<int>(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gf::test
