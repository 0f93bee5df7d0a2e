/*
 * Keeps one record per mode and level, spread over three save keys, and formats its time for
 * display. The time decides whether a record exists at all: readBestRun ignores stars and coins
 * when it is invalid, and recordBestRun compares against that checked result before overwriting
 * all three.
 */
#include "shell/best_runs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hw {

namespace keys {
std::string BestTime(const std::string& mode, int level) { return "BestTime" + mode + std::to_string(level); }
std::string BestStars(const std::string& mode, int level) { return "BestStars" + mode + std::to_string(level); }
std::string BestCoins(const std::string& mode, int level) { return "BestCoins" + mode + std::to_string(level); }
}  // namespace keys

namespace {
bool validSeconds(float s) { return std::isfinite(s) && s > 0 && s <= BestRunMaxSeconds; }
}  // namespace

std::optional<BestRun> readBestRun(const SaveStore& saves, const std::string& mode, int level) {
    // The default of -1 fails validSeconds, so a missing time and a damaged one both end in
    // nullopt.
    float seconds = saves.getFloat(keys::BestTime(mode, level), -1);
    if (!validSeconds(seconds)) return std::nullopt;
    BestRun run;
    run.seconds = seconds;
    run.stars = std::clamp(saves.getInt(keys::BestStars(mode, level)), 0, BestRunMaxStars);
    run.coins = std::max(0, saves.getInt(keys::BestCoins(mode, level)));
    return run;
}

// A non-finite time counts as 86400 s, so it can fill an empty slot but cannot beat a valid
// record.
bool recordBestRun(SaveStore& saves, const std::string& mode, int level, const BestRun& run) {
    // A run that ended in the very step it began still used a little of the clock.
    float seconds = std::clamp(std::isfinite(run.seconds) ? run.seconds : BestRunMaxSeconds, 0.001f, BestRunMaxSeconds);
    auto best = readBestRun(saves, mode, level);
    // A tie keeps the old record, even if the new run has more stars or coins.
    if (best && best->seconds <= seconds) return false;
    saves.setFloat(keys::BestTime(mode, level), seconds);
    saves.setInt(keys::BestStars(mode, level), std::clamp(run.stars, 0, BestRunMaxStars));
    saves.setInt(keys::BestCoins(mode, level), std::max(0, run.coins));
    return true;
}

std::string bestRunClock(float seconds) {
    // Rounded up, so a best of 111.2 s never reads as faster than it was.
    long s = std::lround(std::ceil(std::clamp(seconds, 0.f, BestRunMaxSeconds) - 1e-4f));
    char buf[32];
    // Minutes are not split into hours: 86400 s prints as 1440:00.
    std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}

std::string bestRunLine(bool isNew, float seconds) { return (isNew ? "New best: " : "Best: ") + bestRunClock(seconds); }

}  // namespace hw
