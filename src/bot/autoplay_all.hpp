#pragma once
// Plays every level of both modes with the bot, each from a fresh in-memory save (mode, level,
// vehicle 0), headless, and prints one row per level; a JSON report on request. The exit status
// is 1 when a level of the winnable list was not won (2 for a list that cannot be read).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hw {
class Engine;
}

namespace hw::bot {

struct LevelId {
    std::string mode;  // "Forklift" (first mode) or "Excavator" (second)
    int index = 0;     // 0-based
    bool operator==(const LevelId&) const = default;
};

// "Excavator 3" a line, "#" starts a comment. Throws std::runtime_error naming the line.
std::vector<LevelId> readLevelList(const std::filesystem::path& file);

struct AutoplayAllOptions {
    std::optional<std::filesystem::path> report;  // JSON
    std::filesystem::path winnable;               // the list of levels that must be won
    bool onlyWinnable = false;                    // play only those
    bool casual = false;                          // the casual driver (Bot::setCasual)
    std::uint64_t seed = 0;
    double dt = 1.0 / 60.0;
    double extraSeconds = 60;            // game time beyond the level's clock before the bot gives up
    std::optional<std::uint64_t> chaos;  // chaos play with this seed (bot/chaos.hpp)
};

using EngineMaker = std::function<std::unique_ptr<Engine>(std::uint64_t seed)>;
int runAutoplayAll(const AutoplayAllOptions& options, const EngineMaker& makeEngine);

}  // namespace hw::bot
