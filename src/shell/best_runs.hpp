#pragma once
// The player's best run of each level and mode: the fewest seconds of the clock used, with the
// stars and coins of that run. Kept under keys of their own beside the level counters.

#include <optional>
#include <string>

#include "platform/save_store.hpp"

namespace hw {

struct BestRun {
    float seconds = 0;  // of the level's clock used
    int stars = 0;      // 0..3
    int coins = 0;
};

inline constexpr int BestRunMaxStars = 3;
// A longer run than a day is no run of ours: such a saved value is damage, not a record.
inline constexpr float BestRunMaxSeconds = 24 * 3600;

namespace keys {
// "BestTimeForklift3": float seconds; "BestStarsForklift3", "BestCoinsForklift3": ints. The mode
// is as saved under "ModeName", the level is the 0-based index.
std::string BestTime(const std::string& mode, int level);
std::string BestStars(const std::string& mode, int level);
std::string BestCoins(const std::string& mode, int level);
}  // namespace keys

// The saved best, or nothing when none is saved or the saved time is damaged (not a number, not
// positive, beyond a day); stars and coins out of range are brought into it.
std::optional<BestRun> readBestRun(const SaveStore& saves, const std::string& mode, int level);
// Keeps `run` when it is faster than the saved best (or none is valid); true when it was kept.
bool recordBestRun(SaveStore& saves, const std::string& mode, int level, const BestRun& run);
// The level-complete panel's line: "New best: 1:52" or "Best: 1:48".
std::string bestRunLine(bool isNew, float seconds);
// Minutes and two-digit seconds of a time used, whole seconds rounded up ("1:52").
std::string bestRunClock(float seconds);

}  // namespace hw
