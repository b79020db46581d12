// SPDX-License-Identifier: MIT
#include "apps/GameApp.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/LanguageChoice.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePresenter.h"
#include "engine/platform/Input.h"
#include "engine/platform/RendererChoice.h"
#include "engine/platform/SdlSystem.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/Paths.h"
#include "game/app/AutoPlayer.h"
#include "game/app/GameScenes.h"
#include "game/audio/AudioManager.h"
#include "game/core/MyApp.h"
#include "game/kinds/BuiltInKinds.h"
#include "game/meta/NetSettings.h"
#include "game/meta/StringI18n.h"
#include "game/meta/ads/AdManager.h"
#include "game/meta/ads/HouseAdNetwork.h"
#include "game/meta/ads/HouseAdSettings.h"

#include <CLI/CLI.hpp>
#include <climits>

#include <exception>
#include <iostream>
#include <memory>

namespace gf {
namespace {

// Turns the command line into options and runs the game once with them. GameMain parses first and
// leaves early when parsing already gave an exit code. Otherwise RunGame builds SDL, the window,
// renderer, input, audio and engine, applies the seed, data folder and language, loads scene 0 and
// then runs the bot, a set number of frames or the open loop. These pieces are locals of RunGame,
// torn down in reverse order on a return or an exception. The engine's callbacks hold references
// to them, so a new piece must be declared where it outlives its users.
constexpr Vector2Int kHeadlessOutput{540, 960};

// CLI11 keeps references to `options` and `seed` and fills them during the parse, so both must
// stay alive until then. The seed has its own variable because the caller stores it only when the
// option was given.
void AddGameOptions(CLI::App& app, AppOptions& options, uint64_t& seed) {
    app.set_version_flag("--version", std::string("gleamfall ") + GLEAMFALL_VERSION);
    app.add_flag("--headless", options.headless, "Run without a window or sound, on a virtual clock");
    app.add_option("--frames", options.frames, "Run this many frames, then exit")
        ->check(CLI::Range(1, INT_MAX))
        ->type_name("N");
    app.add_option("--data-dir", options.dataDir, "Directory for saves and settings")->type_name("DIR");
    app.add_option("--seed", seed, "Seed of the game's random source")
        ->check(CLI::NonNegativeNumber)
        ->type_name("S");
    app.add_option("--screenshot", options.screenshotPath, "Write a PNG of the last frame")
        ->type_name("FILE");
    app.add_option_function<std::string>(
           "--renderer",
           [&options](const std::string& name) {
               // A name that does not parse is raised as a CLI11 validation error, so it ends like
               // any other bad option instead of leaving a half-set renderer.
               const std::optional<RendererMode> mode = RendererChoice::Parse(name);
               if (!mode)
                   throw CLI::ValidationError("--renderer", "expected auto, gpu or software, got " + name);
               options.renderer = *mode;
           },
           "Window renderer: auto (software when OpenGL runs on the CPU), gpu or software")
        ->type_name("auto|gpu|software");
    AddLanguageOption(app, options.language, "the device's");
    // The names given to needs and excludes are looked up at once, so --headless, --frames and
    // --screenshot have to be registered before this option. The range starts at 1, which lets
    // RunGame read a count above zero as "the bot was asked for".
    CLI::Option* autoplay = app.add_option("--autoplay", options.autoplay,
                                           "Let a bot play N levels through the screens, then exit")
                                ->check(CLI::Range(1, INT_MAX))
                                ->type_name("N")
                                ->needs("--headless")
                                ->excludes("--frames")
                                ->excludes("--screenshot");
    app.add_option("--policy", options.autoplayPolicy, "How the bot picks its moves (default: hint)")
        ->check(CLI::IsMember({"hint", "greedy"}))
        ->type_name("hint|greedy")
        ->needs(autoplay);
    app.add_flag("--verbose", options.verbose, "With --autoplay: a line per level played")->needs(autoplay);
}

// The window decides first: a windowed run draws through SDL even when a screenshot is asked for.
// Without a window, real pixels are needed only for a screenshot, so other headless runs get the
// null renderer.
std::unique_ptr<Renderer> MakeRenderer(const AppOptions& options, Window* window) {
    if (window) return std::make_unique<SdlRenderer>(window->sdlWindow());
    if (!options.screenshotPath.empty()) return std::make_unique<SoftwareRenderer>(kHeadlessOutput);
    return std::make_unique<NullRenderer>(kHeadlessOutput);
}

// The data directory and the one random source, before anything reads them; the seed.
uint32_t ApplyDataOptions(const AppOptions& options) {
    if (!options.dataDir.empty()) Paths::SetDataDirectory(options.dataDir);
    // Without --seed the clock supplies one. Either way only the low 32 bits are kept, so
    // 4294967297 runs as seed 1; the logged and returned value is the one after this cut.
    const auto seed =
        static_cast<uint32_t>(options.seed.value_or(static_cast<uint64_t>(Time::UnixMilliseconds())));
    Random::Global().InitState(seed);
    // Logged so that any run can be replayed with --seed.
    Log::Info(fmt::format("random seed {}", seed));
    return seed;
}

// The string tables' language, and the configuration's texts with it.
void ApplyLanguage(const AppOptions& options) {
    // The language is selected before StringI18n follows it; the other way round the
    // configuration's texts would follow the earlier choice.
    Localization::Select(options.language);
    StringI18n::FollowChosenLanguage();
}

}  // namespace

void AddLanguageOption(CLI::App& app, std::optional<std::string>& language, const std::string& fallback) {
    // Joins the names for the help and the error text: the separator is added only once something
    // is in the string, so "en" and "de" would give "en, de".
    std::string shipped;
    for (std::string_view name : LanguageChoice::kShipped)
        shipped += (shipped.empty() ? "" : ", ") + std::string(name);
    // The callback runs during the parse, after this function has returned. It therefore holds its
    // own copy of `shipped`, while `language` is a reference that the caller must keep alive.
    app.add_option_function<std::string>(
           "--lang",
           [&language, shipped](const std::string& tag) {
               const std::optional<std::string_view> match = LanguageChoice::Match(tag);
               if (!match)
                   throw CLI::ValidationError("--lang", "expected one of " + shipped + ", got " + tag);
               language = std::string(*match);
           },
           "Language of the texts: " + shipped + " (default: " + fallback + ")")
        ->type_name("LANG");
}

ParsedCommandLine ParseGameCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err) {
    ParsedCommandLine parsed;
    CLI::App app{"Gleamfall, a match-3 puzzle game", "gleamfall"};
    uint64_t seed = 0;
    AddGameOptions(app, parsed.options, seed);
    std::string apiHost;
    app.add_option("--api-host", apiHost, "Address of the configuration service (empty: no requests)")
        ->type_name("URL");
    // Success, which help and version raise, derives from ParseError in CLI11, so it must be
    // caught first; otherwise asking for help would end as a bad option.
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 parses a reversed list
        app.parse(reversed);
    } catch (const CLI::Success& e) {
        parsed.exitCode = app.exit(e, out, err);
        return parsed;
    } catch (const CLI::ParseError& e) {
        // Both streams are `err`, so nothing of a failed parse reaches `out`. CLI11's own exit
        // code is dropped in favour of kExitBadOptions.
        app.exit(e, err, err);
        parsed.exitCode = kExitBadOptions;
        return parsed;
    }
    // The count tells "not given" from a given value that equals the default: --seed 0 is stored
    // as 0, and an empty --api-host is stored as an empty string, while leaving them out keeps
    // both optionals unset.
    if (app.count("--seed") > 0) parsed.options.seed = seed;
    if (app.count("--api-host") > 0) parsed.apiHost = apiHost;
    return parsed;
}

int RunGame(const AppOptions& options) {
    try {
        if (!options.headless) RendererChoice::Apply(options.renderer);
        SdlSystem sdl(options.headless);
        std::unique_ptr<Window> window;
        if (!options.headless) window = std::make_unique<Window>();
        std::unique_ptr<Renderer> renderer = MakeRenderer(options, window.get());
        Input input;
        EventPump pump(input, window.get());
        // The window's starting size is reported by hand, since no event has been pumped yet.
        if (window) input.NotifyResize(renderer->outputSize());
        // Sound: the mixer when a device opens, silence otherwise (headless, no device). The audio
        // manager plays on it; it is let go before SDL shuts down.
        std::shared_ptr<AudioBackend> audio;
        if (!options.headless) audio = SdlAudioBackend::Open();
        AudioManager::SetDefaultBackend(audio ? audio : std::make_shared<NullAudioBackend>());
        // Its destructor also runs when something below throws. It is declared after `sdl` and
        // before the engine, so the default backend is released after the engine is gone and while
        // SDL is still up.
        struct AudioReset {
            ~AudioReset() { AudioManager::SetDefaultBackend(nullptr); }
        } audioReset;

        std::unique_ptr<Clock> clock;
        if (options.headless) {
            clock = std::make_unique<VirtualClock>();
        } else {
            clock = std::make_unique<RealClock>();
        }
        Engine engine(std::move(clock));
        SceneRenderer scene(*renderer);
        bool screenshotFailed = false;
        // Input starts its frame before the pump feeds it, so the events that arrive now count for
        // the frame about to run.
        engine.pollEvents = [&] {
            input.BeginFrame();
            pump.Pump();
        };
        // In the window, frames with nothing new on screen are not drawn; the loop waits for input.
        FramePresenter presenter(scene, window ? &pump : nullptr);
        presenter.gate.enabled = window != nullptr;
        engine.render = [&] {
            // With --frames 10 this turns true once the frame count reaches 10; a quit request
            // makes it true in any mode, so an open-ended run can end with a screenshot too.
            const bool lastFrame =
                engine.quitRequested() || (options.frames > 0 && Time::frameCount() >= options.frames);
            // After one failed save no other is tried, and the failure is kept for the exit code.
            const bool screenshot = lastFrame && !options.screenshotPath.empty() && !screenshotFailed;
            presenter.Render(engine, screenshot, [&] {
                if (screenshot) screenshotFailed = !renderer->SaveScreenshot(options.screenshotPath);
            });
        };
        engine.SetScenes(GameScenes());
        // The data folder has to be set before the startup below, because the advert settings are
        // read from it.
        const uint32_t seed = ApplyDataOptions(options);
        ApplyLanguage(options);
        // The adverts run on the house network; its settings come from the data folder.
        struct AdsReset {
            // Shuts the adverts down on each way out of the block, before the engine is destroyed,
            // because this guard is declared after it.
            ~AdsReset() { AdManager::Instance().Shutdown(); }
        } adsReset;
        MyApp::Startup startup;
        startup.sharedStorageDirectory = Paths::SharedStorageDirectory();
        // Only stored here; the settings are loaded and the network is created when the startup
        // calls it.
        startup.initAdManager = [] {
            AdManager::Instance().SetSdk(std::make_unique<HouseAdNetwork>(HouseAdSettings::Load()));
            AdManager::Instance().Init();
        };
        // The three MyApp steps surround the loading of scene 0: the first must be done before its
        // objects exist, the other two need the scene in place.
        MyApp::BeforeFirstSceneLoaded(startup);
        engine.LoadSceneImmediately(0);
        MyApp::AfterFirstSceneLoaded();
        MyApp::OnRuntimeMethodLoad();
        Log::Info(
            fmt::format("gleamfall {} started{}", GLEAMFALL_VERSION, options.headless ? " (headless)" : ""));
        int exitCode = 0;
        // The bot is tested first, then the frame count; with neither, the loop goes on until
        // something asks to quit. The bot gets the seed really in use, also when it came from the
        // clock.
        if (options.autoplay > 0) {
            AutoPlayer player(
                engine, input,
                {options.autoplay, Simulation::ParsePolicy(options.autoplayPolicy), options.verbose, seed},
                std::cout, std::cerr);
            exitCode = player.Run();
        } else if (options.frames > 0) {
            engine.RunFrames(options.frames);
        } else {
            engine.Run();
        }
        // The objects go while the renderer, audio and adverts they may use still exist.
        engine.DestroyAllObjects();
        // A failed screenshot wins over the bot's own exit code.
        return screenshotFailed ? 1 : exitCode;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return 1;
    }
}

int GameMain(int argc, char** argv) {
    // The kinds are installed before anything else, ahead of any code that loads a level.
    InstallBuiltInKinds();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedCommandLine parsed = ParseGameCommandLine(args, std::cout, std::cerr);
    if (parsed.exitCode) return *parsed.exitCode;
    // An empty address is passed on as well, since it means "no requests"; only a missing option
    // leaves the settings alone.
    if (parsed.apiHost) NetSettings::apiHostOverride = parsed.apiHost;
    return RunGame(parsed.options);
}

}  // namespace gf
