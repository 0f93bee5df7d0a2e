#pragma once
// What the executable, the tests and the benchmarks share: making an engine that knows every
// class of the game, and running it headless.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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
    std::optional<std::filesystem::path> screenshot;  // of the last frame, with --frames
    std::optional<long> benchFrames;
    std::optional<std::filesystem::path> scenario;
    std::optional<std::string> savePath;
    std::optional<std::string> scene;
    std::optional<long> frames;
    double dt = 1.0 / 60.0;
    std::uint64_t seed = 0;
    std::filesystem::path assets;
};

// Parses the command line; on a bad option prints why and the usage and sets exitCode to 2.
// --help and --version print and set exitCode to 0.
std::optional<RunOptions> parseOptions(int argc, char** argv, int& exitCode);
int runGame(const RunOptions& options);

}  // namespace hw
