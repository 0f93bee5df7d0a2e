/*
 * Checks how the best run of a mode and level is kept in a SaveStore and worded for the panel.
 * Runs go in through recordBestRun, or as raw keys when a test needs values that it would not
 * normally write, and come back through readBestRun, which yields an empty result when there is no
 * usable time. Each case starts from a fresh store, so nothing carries over.
 */
#include "shell/best_runs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(BestRuns, DamagedSavedTimesReadAsNoBest) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf, -inf, 0.f, -5.f, 1e9f}) {
        hw::SaveStore saves;
        saves.setFloat(hw::keys::BestTime("Forklift", 2), bad);
        // The stars are valid, so only the time can make the entry unreadable.
        saves.setInt(hw::keys::BestStars("Forklift", 2), 3);
        EXPECT_FALSE(hw::readBestRun(saves, "Forklift", 2)) << bad;
        // A damaged best never stands in the way of a real one.
        EXPECT_TRUE(hw::recordBestRun(saves, "Forklift", 2, {80, 3, 20})) << bad;
        EXPECT_FLOAT_EQ(hw::readBestRun(saves, "Forklift", 2)->seconds, 80) << bad;
    }
    // A time saved as another type (an int) is no best either.
    hw::SaveStore saves;
    saves.setInt(hw::keys::BestTime("Excavator", 0), 50);
    EXPECT_FALSE(hw::readBestRun(saves, "Excavator", 0));
}

TEST(BestRuns, StarsAndCoinsOutOfRangeAreBroughtIntoIt) {
    struct Case {
        // Stars are held to 0 through 3, so 7 reads as 3, and negative coins read as 0. The
        // smallest int guards against handling negatives by flipping the sign, which would
        // overflow.
        int stars, coins, readStars, readCoins;
    } cases[] = {{3, 40, 3, 40}, {7, 10, 3, 10}, {-2, -30, 0, 0}, {std::numeric_limits<int>::min(), 5, 0, 5}};
    for (auto& c : cases) {
        hw::SaveStore saves;
        saves.setFloat(hw::keys::BestTime("Forklift", 4), 100);
        saves.setInt(hw::keys::BestStars("Forklift", 4), c.stars);
        saves.setInt(hw::keys::BestCoins("Forklift", 4), c.coins);
        auto best = hw::readBestRun(saves, "Forklift", 4);
        ASSERT_TRUE(best) << c.stars;
        EXPECT_EQ(best->stars, c.readStars);
        EXPECT_EQ(best->coins, c.readCoins);
    }
}

TEST(BestRuns, OnlyAFasterRunReplacesTheBestAndModesAndLevelsAreApart) {
    hw::SaveStore saves;
    EXPECT_TRUE(hw::recordBestRun(saves, "Forklift", 0, {112, 3, 30}));
    // An equal time does not replace the best, even with more coins.
    EXPECT_FALSE(hw::recordBestRun(saves, "Forklift", 0, {112, 3, 90}));
    EXPECT_FALSE(hw::recordBestRun(saves, "Forklift", 0, {130, 3, 90}));
    EXPECT_EQ(hw::readBestRun(saves, "Forklift", 0)->coins, 30);
    EXPECT_TRUE(hw::recordBestRun(saves, "Forklift", 0, {108.5f, 3, 10}));
    auto best = hw::readBestRun(saves, "Forklift", 0);
    EXPECT_FLOAT_EQ(best->seconds, 108.5f);
    // The faster run replaces the whole entry: coins fall from 30 to 10 instead of keeping the
    // higher count.
    EXPECT_EQ(best->coins, 10);
    EXPECT_FALSE(hw::readBestRun(saves, "Excavator", 0));
    EXPECT_FALSE(hw::readBestRun(saves, "Forklift", 1));
    // The level counters the game has always kept are not touched.
    EXPECT_FALSE(saves.raw("LevelIndexForklift"));
    EXPECT_FALSE(saves.raw("Score"));
}

TEST(BestRuns, PanelLineAndClock) {
    EXPECT_EQ(hw::bestRunLine(true, 112), "New best: 1:52");
    // Part seconds round up: 107.2 becomes 108, which is 1:48.
    EXPECT_EQ(hw::bestRunLine(false, 107.2f), "Best: 1:48");
    // Rounding comes before the split into minutes, so 59.99 gives 1:00 and not 0:60.
    EXPECT_EQ(hw::bestRunClock(59.99f), "1:00");
    EXPECT_EQ(hw::bestRunClock(0.5f), "0:01");
    EXPECT_EQ(hw::bestRunClock(605), "10:05");
}

}  // namespace
