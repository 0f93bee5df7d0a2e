/*
 * Turns a command line into one run of the game. parseOptions fills a RunOptions and refuses
 * combinations that do not fit; runGame then takes the first mode that applies, in the order
 * autoplay of all levels, headless replay, windowed replay, scenario, and last an ordinary run.
 * The engines made here come from makeGameEngine, which registers the game's classes before a
 * scene is loaded. An ordinary run attaches the recorder, loads its first scene, attaches the bot
 * if asked, and only then goes on to the window or the headless frame loop.
 */
#include "app/game.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "app/asset_paths.hpp"
#include "app/camera_pad.hpp"
#include "app/window.hpp"
#include "bot/autoplay_all.hpp"
#include "bot/bot.hpp"
#include "bot/bot_commands.hpp"
#include "bot/chaos.hpp"
#include "platform/animation.hpp"
#include "platform/physics.hpp"
#include "platform/scenario.hpp"
#include "replay/playback.hpp"
#include "replay/recorder.hpp"
#include "shell/save_keys.hpp"

namespace hw {

// Declared by hand, so a parameter list changed at the definition shows up as a link error and not
// when this file compiles.
void registerShellClasses(Factory& f);
void registerFrontendClasses(Factory& f);
void registerPlayClasses(Factory& f);
void registerMissionClasses(Factory& f);
void registerSecondModeClasses(Factory& f);
void registerWorldClasses(Factory& f);
void registerCutsceneClasses(Factory& f);
void registerReplayClasses(Factory& f);
void addMissionCommands(Scenario& scenario);
#ifdef __EMSCRIPTEN__
void startWebPage(Engine& engine);  // web/page.cpp
#endif

// Gives a path even when the look-up fails, and that folder may not exist; runGame uses findAssets
// itself so that it can report the failure.
std::filesystem::path defaultAssets() { return findAssets().folder.value_or(buildTreeAssets()); }

// A new group of classes has to be added here to be known to the engines of makeGameEngine, which
// scenarios, the bot and headless replays use as well.
void registerGameClasses(Factory& factory) {
    registerShellClasses(factory);
    registerFrontendClasses(factory);
    registerPlayClasses(factory);
    registerMissionClasses(factory);
    registerSecondModeClasses(factory);
    registerWorldClasses(factory);
    registerCutsceneClasses(factory);
    registerReplayClasses(factory);
}

// The classes are in the factory before the caller gets the engine, so loading a scene can be the
// first thing done with it.
std::unique_ptr<Engine> makeGameEngine(Engine::Options options) {
    auto engine = std::make_unique<Engine>(std::move(options));
    registerGameClasses(engine->factory());
    return engine;
}

namespace {

// Goes to stdout for --help and to stderr after a mistake. Nothing ties it to the parser, so an
// option added or changed in parseOptions needs its text changed here by hand.
const char* usage =
    "usage: haulworks [options]\n"
    "  --headless         run without a window\n"
    "  --fullscreen       open the window full screen\n"
    "  --fps              show the frame rate (also a setting of the main menu)\n"
    "  --window-size WxH  the window's size in pixels (default 1280x720)\n"
    "  --screenshot FILE  write a PNG of the last frame (see --frames, default 1) and quit;\n"
    "                     frames then advance by --dt, so pictures repeat\n"
    "  --bench-frames N   draw N frames as fast as possible and print frame times\n"
    "  --bench-quality Q  with --bench-frames: draw every frame at quality low, medium or high\n"
    "                     (default: the three in turn, frame by frame)\n"
    "  --click PATH@N     click the widget at PATH with the mouse before frame N (repeatable;\n"
    "                     for screenshots deeper into a scene)\n"
    "  --scenario FILE    run a scenario script headless and exit with its result\n"
    "  --save PATH        the save file (default: $XDG_DATA_HOME/haulworks/save.db;\n"
    "                     scenarios use a fresh in-memory store unless given one)\n"
    "  --scene NAME       start in this scene instead of the start-up scene\n"
    "  --frames N         quit after N frames\n"
    "  --dt SECONDS       frame delta of a headless, screenshot or bench run (default 1/60);\n"
    "                     the window otherwise runs on real time\n"
    "  --seed N           seed of the game's random source (a plain windowed run draws one)\n"
    "  --weather W        every first-mode load gets this weather: clear, storm, snow or night\n"
    "                     (default: drawn at random each load)\n"
    "  --assets DIR       the scene data folder\n"
    "  --autoplay         the bot plays the level the save file chose (TaxiGamePlay unless\n"
    "                     --scene says otherwise); headless it plays until the level ends\n"
    "  --autoplay-all     with --headless: the bot plays every level of both modes, each from\n"
    "                     a fresh save, one row per level; exits 1 when a level of the\n"
    "                     winnable list is not won\n"
    "  --chaos SEED       with --autoplay or --autoplay-all: random presses of the player's\n"
    "                     buttons while the bot plays, and the level's invariants checked\n"
    "                     every frame (one line per failure); exits 1 on a failure\n"
    "  --report FILE      with --autoplay-all: also write the rows as JSON\n"
    "  --only-winnable    with --autoplay-all: play only the levels of the winnable list\n"
    "  --casual           with --autoplay or --autoplay-all: the casual driver (40 km/h at most,\n"
    "                     0.3 s late, an unsteady hand, steering by the route the HUD draws)\n"
    "  --winnable FILE    the winnable list (default tests/bot/winnable.txt of the sources)\n"
    "  --replay FILE      play a recorded run (the game keeps them in replays/ beside the save);\n"
    "                     headless it prints the outcome and the clock, and exits 1 when the run\n"
    "                     does not end as recorded or this game cannot play it; in the window:\n"
    "                     space, 1-4 (0.5x to 4x), F C O (follow, cab, orbit), the arrows and the bar\n"
    "  --replay-view V    with --replay: start in the follow, cab or orbit view\n"
    "  --replay-speed X   with --replay: start at 0.5, 1, 2 or 4 times\n"
    "  --help, --version\n";

// Accepts only a text that is a number from start to end: "12x" leaves a tail, "" converts
// nothing, and "inf", "nan" or an overflow such as 1e400 fail the last test. out is written even
// when the result is false.
bool parseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(out);
}

}  // namespace

// An empty result means the program should end with exitCode: 0 after --help or --version, 2 after
// a mistake. A repeated option takes its last value, except --click, which collects them.
std::optional<RunOptions> parseOptions(int argc, char** argv, int& exitCode) {
    RunOptions o;  // assets stays empty without --assets: runGame looks the folder up
    auto bad = [&](const std::string& why) -> std::optional<RunOptions> {
        std::fprintf(stderr, "haulworks: %s\n%s", why.c_str(), usage);
        exitCode = 2;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on, so the loop does not read the value as an option. The next argument is taken
        // whatever it looks like, so "--scene --fps" asks for a scene named "--fps"; null means
        // there was none.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help") {
            std::printf("%s", usage);
            exitCode = 0;
            return std::nullopt;
        } else if (a == "--version") {
            std::printf("haulworks %s\n", HAULWORKS_VERSION);
            exitCode = 0;
            return std::nullopt;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-all") {
            o.autoplayAll = true;
        } else if (a == "--fps") {
            o.showFps = true;
        } else if (a == "--casual") {
            o.casual = true;
        } else if (a == "--only-winnable") {
            o.onlyWinnable = true;
        } else if (a == "--replay-view" || a == "--replay-speed") {
            const char* v = value();
            if (!v) return bad(a + " needs a value");
            std::string t = v;
            if (a == "--replay-view") {
                if (t != "follow" && t != "cab" && t != "orbit") return bad("--replay-view takes follow, cab or orbit");
                o.replayView = t;
            } else {
                // Compared as text, so "1.0" is refused although it equals 1, and the conversion
                // below only sees four known spellings.
                if (t != "0.5" && t != "1" && t != "2" && t != "4") return bad("--replay-speed takes 0.5, 1, 2 or 4");
                o.replaySpeed = std::stof(t);
            }
        } else if (a == "--report" || a == "--winnable" || a == "--replay") {
            const char* v = value();
            if (!v) return bad(a + " needs a value");
            (a == "--report" ? o.report : a == "--winnable" ? o.winnable : o.replay) = v;
        } else if (a == "--scenario" || a == "--save" || a == "--scene" || a == "--frames" || a == "--dt" ||
                   a == "--seed" || a == "--assets" || a == "--screenshot" || a == "--bench-frames" ||
                   a == "--bench-quality" || a == "--window-size" || a == "--click" || a == "--weather" ||
                   a == "--chaos") {
            const char* v = value();
            if (!v) return bad(a + " needs a value");
            // Shared by the numeric options below. Their tests are separate ifs, but a holds one
            // name, so only one of them applies per argument.
            double n = 0;
            if (a == "--scenario") o.scenario = v;
            if (a == "--save") o.savePath = v;
            if (a == "--scene") o.scene = v;
            if (a == "--assets") o.assets = v;
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--click") {
                std::string c = v;
                // Splits at the last @, so a widget's path may contain one itself: "/Menu/Play@30"
                // gives the path "/Menu/Play" and frame 30.
                auto at = c.rfind('@');
                if (at == std::string::npos || at == 0 || c[0] != '/' || !parseNumber(c.c_str() + at + 1, n) || n < 0 ||
                    n != std::floor(n))
                    return bad("--click takes /PATH/TO/WIDGET@FRAME");
                o.clicks.emplace_back(c.substr(0, at), static_cast<long>(n));
            }
            if (a == "--window-size") {
                int w = 0, h = 0;
                char tail = 0;
                // The extra %c catches trailing text: "1280x720" converts two items, "1280x720p"
                // three and "1280" one, and only two is accepted.
                if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > 16384 || h > 16384)
                    return bad("--window-size takes WIDTHxHEIGHT in pixels, 1 to 16384");
                o.windowWidth = w, o.windowHeight = h;
            }
            if (a == "--bench-frames") {
                // The floor test refuses fractions such as 2.5, which the cast to long would
                // otherwise quietly cut to 2.
                if (!parseNumber(v, n) || n < 1 || n > 1e7 || n != std::floor(n))
                    return bad("--bench-frames takes a whole number above 0");
                o.benchFrames = static_cast<long>(n);
            }
            if (a == "--bench-quality") {
                std::string q = v;
                // An unknown word becomes negative and is refused on the next line, so a value of
                // 0 or more later tells that the option was given.
                o.benchQuality = q == "low" ? 0 : q == "medium" ? 1 : q == "high" ? 2 : -2;
                if (o.benchQuality < 0) return bad("--bench-quality takes low, medium or high");
            }
            if (a == "--frames") {
                // 0 is allowed and differs from leaving the option out: a headless run then loads
                // its scene and quits without a frame, while without the option it has no limit.
                if (!parseNumber(v, n) || n < 0 || n != std::floor(n)) return bad("--frames takes a whole number");
                o.frames = static_cast<long>(n);
            }
            if (a == "--dt") {
                if (!parseNumber(v, n) || !(n > 0 && n <= 10)) return bad("--dt takes seconds above 0, at most 10");
                o.dt = n;
            }
            if (a == "--weather") {
                const std::string w = v;
                // Maps the four names to 0 to 3; -1 marks a word that is none of them and does not
                // get past the next line.
                o.weather = w == "clear" ? 0 : w == "storm" ? 1 : w == "snow" ? 2 : w == "night" ? 3 : -1;
                if (o.weather < 0) return bad("--weather takes clear, storm, snow or night");
            }
            if (a == "--chaos") {
                if (!parseNumber(v, n) || n < 0 || n != std::floor(n)) return bad("--chaos takes a whole-number seed");
                o.chaos = static_cast<std::uint64_t>(n);
            }
            if (a == "--seed") {
                if (!parseNumber(v, n) || n < 0 || n != std::floor(n)) return bad("--seed takes a whole number");
                o.seed = static_cast<std::uint64_t>(n);
                // Kept apart from the seed because any value, 0 included, is a valid choice;
                // runGame would otherwise replace it by a random one.
                o.seedGiven = true;
            }
        } else {
            return bad("unknown option '" + a + "'");
        }
    }
    // The combinations are checked after the loop, when everything is known, so the order of the
    // options on the command line makes no difference.
    if (o.benchQuality >= 0 && !o.benchFrames) return bad("--bench-quality needs --bench-frames");
    if (o.headless && (o.screenshot || o.benchFrames || !o.clicks.empty()))
        return bad("--screenshot, --bench-frames and --click need the window");
    if (o.autoplayAll && !o.headless) return bad("--autoplay-all runs headless: add --headless");
    if (o.autoplayAll && (o.autoplay || o.scenario || o.scene || o.frames))
        return bad("--autoplay-all plays the levels itself: no --autoplay, --scenario, --scene or --frames");
    if (!o.autoplayAll && (o.report || o.onlyWinnable || o.winnable))
        return bad("--report, --only-winnable and --winnable go with --autoplay-all");
    if (o.casual && !o.autoplay && !o.autoplayAll) return bad("--casual goes with --autoplay or --autoplay-all");
    if (o.autoplay && o.scenario) return bad("--autoplay does not go with --scenario");
    if (o.chaos && !o.autoplay && !o.autoplayAll) return bad("--chaos goes with --autoplay or --autoplay-all");
    if (o.replay && (o.autoplay || o.autoplayAll || o.scenario || o.scene || o.chaos))
        return bad("--replay plays the recorded run: no --autoplay, --autoplay-all, --scenario, --scene or --chaos");
    if (!o.replay && (!o.replayView.empty() || o.replaySpeed > 0))
        return bad("--replay-view and --replay-speed go with --replay");
    // Comes after the checks above, so this filled-in frame count is not mistaken for a --frames
    // the player gave.
    if (o.screenshot && !o.frames) o.frames = 1;
    if (o.screenshot && *o.frames == 0) return bad("--screenshot needs at least one frame");
    exitCode = 0;
    return o;
}

// The modes are tried in a fixed order and each returns by itself, so code further down can rely
// on the earlier ones being ruled out. Returns the exit code: 1 when the data folder or first
// scene fails, otherwise what the chosen mode reports.
int runGame(const RunOptions& o) {
    auto assets = findAssets(o.assets);
    if (!assets.folder) {
        std::fprintf(stderr, "haulworks: %s\n", assets.problem().c_str());
        return 1;
    }
    if (o.autoplayAll) {
        bot::AutoplayAllOptions ao;
        ao.report = o.report;
        ao.onlyWinnable = o.onlyWinnable;
        ao.casual = o.casual;
        ao.seed = o.seed;
        ao.dt = o.dt;
        ao.chaos = o.chaos;
        // The default list is found from the data folder: assets in /src/game/assets lead to
        // /src/game/tests/bot/winnable.txt. With data installed elsewhere, --winnable has to name
        // the file.
        ao.winnable = o.winnable ? *o.winnable : assets.folder->parent_path() / "tests" / "bot" / "winnable.txt";
        // Called with a seed whenever a new engine is wanted. The save in memory keeps these runs
        // away from the player's file and from each other's progress.
        return bot::runAutoplayAll(ao, [&](std::uint64_t seed) {
            Engine::Options eo;
            eo.assets = *assets.folder;
            eo.seed = seed;
            eo.weather = o.weather;
            eo.savePath = ":memory:";
            return makeGameEngine(eo);
        });
    }
    // Must come before the windowed replay, whose test is also true for a headless one. Only the
    // recording, the data folder and a way to make engines are passed on, so --seed, --weather and
    // --dt have no effect here.
    if (o.replay && o.headless)
        return replay::runHeadless(*o.replay, *assets.folder, [](Engine::Options eo) { return makeGameEngine(eo); });
    if (o.replay) return runReplayWindowed(*o.replay, *assets.folder, o);
    Engine::Options eo;
    eo.assets = *assets.folder;
    eo.seed = o.seed;
    eo.weather = o.weather;
    // Runs that check or measure something repeat themselves; a player's own game does not.
    bool repeatable =
        o.seedGiven || o.headless || o.scenario || o.frames || o.screenshot || o.benchFrames || o.autoplay;
    // A plain windowed game gets a new seed at each start; every other run keeps the one from the
    // options.
    if (!repeatable) eo.seed = std::random_device{}();
    // Only a scenario falls back to memory. A headless or autoplay run without --save opens the
    // player's default save, which is also where autoplay finds the level to play.
    eo.savePath = o.savePath ? *o.savePath : (o.scenario ? ":memory:" : SaveStore::defaultPath().string());
    auto engine = makeGameEngine(eo);
    // Either source turns the display on; leaving out --fps does not switch off what the save asks
    // for.
    engine->settings().showFps = o.showFps || engine->saves().getInt(keys::ShowFps) == 1;
    // An explicit --scene wins over the level scene that autoplay would start in.
    std::string first = o.scene ? *o.scene : o.autoplay ? "TaxiGamePlay" : StartupScene;

    if (o.scenario) {
        // The commands are added before run() because the script may use any of them. This path
        // gets its first scene through the constructor and returns before the recorder is
        // attached, so scenario runs do not go through that step.
        Scenario scenario(*engine, first);
        addAnimationCommands(scenario);
        addPhysicsCommands(scenario);
        addPointerCommands(scenario);
        addMissionCommands(scenario);
        addBotCommands(scenario);
        bot::addChaosCommands(scenario);
        return scenario.run(*o.scenario);
    }

    // Every finished run of a level is kept beside the save (in memory only for a save in memory).
    replay::Recorder::attach(*engine, replay::folderBeside(eo.savePath));
    try {
        engine->loadSceneNow(first);
    } catch (const SceneError& e) {
        // A scene that cannot be loaded ends the run with a message and code 1, before a window is
        // opened.
        std::fprintf(stderr, "haulworks: %s\n", e.what());
        return 1;
    }
    // Written by the bot's callback and returned by the headless loop once the bot has finished.
    int autoplayCode = 0;
    if (o.autoplay) {
        bot::Bot& b = bot::Bot::attach(*engine);
        bot::Chaos* chaos = o.chaos ? &bot::Chaos::attach(*engine, *o.chaos) : nullptr;
        // The first scene was loaded before Chaos was attached, so it is told of that scene by
        // hand.
        if (chaos) chaos->sceneStarted(engine->scene());
        // Set before start(), so a finish cannot come before there is someone to take the report.
        b.onFinished = [&autoplayCode, chaos](const bot::Report& r) {
            std::printf("haulworks: autoplay: %s\n", r.text().c_str());
            autoplayCode = r.outcome == bot::Outcome::Won || r.outcome == bot::Outcome::Reached ? 0 : 1;
            if (chaos) {
                // An empty verdict means that no invariant failed.
                std::string v = chaos->verdict(r);
                std::printf("haulworks: chaos seed %llu: %s (%d presses, %d restarts)\n",
                            static_cast<unsigned long long>(chaos->seed()), v.empty() ? "calm" : "FAILED",
                            chaos->presses(), chaos->restarts());
                // Replaces the code set from the outcome: under chaos a lost level still exits 0
                // when the invariants held, and a won one exits 1 when they did not.
                autoplayCode = v.empty() ? 0 : 1;
            }
            // When stdout is a pipe or a file its text waits in a buffer; flushing shows the
            // result as soon as the level ends.
            std::fflush(stdout);
        };
        b.setCasual(o.casual);
        b.start(1e7);
    }
    if (!o.headless) {
        // Set only on the way to a window, so this function never turns on the opening of web
        // pages for a headless run.
        engine->device().allowOpeningUrls = true;
#ifdef __EMSCRIPTEN__
        startWebPage(*engine);
        return runWindowed(*engine.release(), o);  // the browser's frames go on after main returns
#endif
        return runWindowed(*engine, o);
    }
    // Without --frames the loop has no limit of its own and ends when the bot finishes, the engine
    // reports a fatal error or the game asks to quit.
    for (long n = 0; !o.frames || n < *o.frames; ++n) {
        // Short-circuits, so the bot is looked up only when autoplay attached one. The test sits
        // before the frame, so no further frame runs after the finish.
        if (o.autoplay && bot::Bot::of(*engine)->finished()) {
            engine->shutdown();
            return autoplayCode;
        }
        engine->frame(o.dt);
        // Checked before the quit request, so a frame that both fails and asks to quit still ends
        // with code 1.
        if (!engine->fatalError().empty()) {
            std::fprintf(stderr, "haulworks: %s\n", engine->fatalError().c_str());
            engine->shutdown();
            return 1;
        }
        if (engine->device().quitRequested) break;
    }
    // Printed before shutdown because the scene's name and the frame count are read from the
    // running engine.
    std::printf("haulworks: quit in scene '%s' after %llu frames\n", engine->scene().name().c_str(),
                static_cast<unsigned long long>(engine->frameCount()));
    engine->shutdown();
    return 0;
}

}  // namespace hw
