#pragma once
// What the executable, the tests and the benchmarks share: making an engine that knows every
// class of the game, and running it headless.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.hpp"

namespace hw {

// The scene the game starts in; it is never loaded by name from game code.
inline constexpr const char* StartupScene = "Startup";

std::filesystem::path defaultAssets();
void registerGameClasses(Factory& factory);
std::unique_ptr<Engine> makeGameEngine(Engine::Options options);

struct RunOptions {
    bool headless = false;  // scenario runs are always headless
    bool fullscreen = false;
    int windowWidth = 1280, windowHeight = 720;
    std::optional<std::filesystem::path> screenshot;  // of the last frame, with --frames
    std::optional<long> benchFrames;
    int benchQuality = -1;  // --bench-quality: the level every bench frame draws at; -1 each in turn
    // Mouse clicks the window makes on a widget before a frame: (object path, 0-based frame).
    std::vector<std::pair<std::string, long>> clicks;
    std::optional<std::filesystem::path> scenario;
    std::optional<std::string> savePath;
    std::optional<std::string> scene;
    std::optional<long> frames;
    double dt = 1.0 / 60.0;
    std::uint64_t seed = 0;
    bool seedGiven = false;  // else a player's own run draws a fresh seed (weather, traffic)
    int weather = -1;        // --weather: 0 clear, 1 storm, 2 snow, 3 night; -1 drawn per load
    std::filesystem::path assets;
    // The bot: --autoplay plays the level the save chose (in the window, or headless until it
    // ends); --autoplay-all plays every level of both modes headless.
    bool autoplay = false;
    bool autoplayAll = false;
    std::optional<std::uint64_t> chaos;  // with an autoplay: chaos play with this seed
    bool onlyWinnable = false;
    bool casual = false;                            // --casual: the bot drives as a casual player
    bool showFps = false;                           // --fps: the frame rate shows whatever the settings say
    std::optional<std::filesystem::path> report;    // --report FILE.json of --autoplay-all
    std::optional<std::filesystem::path> winnable;  // --winnable FILE, default tests/bot/winnable.txt
    std::optional<std::filesystem::path> replay;    // --replay FILE: plays a recorded run
    std::string replayView;                         // --replay-view follow, cab or orbit
    float replaySpeed = 0;                          // --replay-speed 0.5, 1, 2 or 4 (0: 1)
};

// Parses the command line; on a bad option prints why and the usage and sets exitCode to 2.
// --help and --version print and set exitCode to 0.
std::optional<RunOptions> parseOptions(int argc, char** argv, int& exitCode);
int runGame(const RunOptions& options);

}  // namespace hw
