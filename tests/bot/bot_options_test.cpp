// The bot's command-line options, the winnable list, the panel table and the goal table.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "bot/autoplay_all.hpp"
#include "bot/bot_tables.hpp"
#include "platform/scene_object.hpp"

namespace {

// Checks the bot's inputs without running a game: command lines go through parse, list files
// through writeList and readLevelList, and the panel and goal tables are queried directly. parse
// puts a program name ahead of the arguments, hides whatever the parser prints, and hands back
// both the parsed options and the exit code set through the reference. A refused command line
// therefore shows up as an empty optional with code 2, an accepted one as a value with code 0.
std::optional<hw::RunOptions> parse(std::vector<std::string> args, int& code) {
    std::vector<char*> argv{const_cast<char*>("haulworks")};
    // These pointers borrow the strings' own buffers, so args has to stay unchanged until
    // parseOptions returns.
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto parsed = hw::parseOptions(static_cast<int>(argv.size()), argv.data(), code);
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    return parsed;
}

TEST(BotOptions, AutoplayAllRunsHeadlessWithItsOwnOptions) {
    int code = -1;
    auto o = parse({"--headless", "--autoplay-all", "--report", "r.json", "--only-winnable", "--seed", "4"}, code);
    ASSERT_TRUE(o);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(o->autoplayAll);
    EXPECT_TRUE(o->onlyWinnable);
    EXPECT_EQ(o->report->string(), "r.json");
    EXPECT_EQ(o->seed, 4u);
    EXPECT_FALSE(o->chaos);
    auto chaos = parse({"--headless", "--autoplay-all", "--chaos", "12"}, code);
    // Both optionals are tested, since the next line dereferences the inner one.
    ASSERT_TRUE(chaos && chaos->chaos);
    EXPECT_EQ(*chaos->chaos, 12u);

    struct Case {
        std::vector<std::string> args;
        bool runs;
    };
    // Rejected rows sit beside accepted ones that differ by little: "--chaos 7" passes with either
    // bot flag, fails with neither, and fails with a bot when the value is -1 or 1.5.
    std::vector<Case> cases = {
        {{"--autoplay-all"}, false},                                // needs --headless
        {{"--headless", "--autoplay-all", "--scene", "X"}, false},  // plays the levels itself
        {{"--headless", "--autoplay-all", "--autoplay"}, false},
        {{"--headless", "--report", "r.json"}, false},  // only with --autoplay-all
        {{"--headless", "--only-winnable"}, false},
        {{"--headless", "--autoplay-all", "--winnable"}, false},  // needs a value
        {{"--autoplay"}, true},
        {{"--headless", "--autoplay"}, true},
        {{"--autoplay", "--scenario", "a.scn"}, false},
        {{"--headless", "--autoplay-all", "--chaos", "7"}, true},
        {{"--headless", "--autoplay", "--chaos", "7"}, true},
        {{"--headless", "--chaos", "7"}, false},  // chaos goes with a bot
        {{"--headless", "--autoplay", "--chaos", "-1"}, false},
        {{"--headless", "--autoplay", "--chaos", "1.5"}, false},
    };
    for (auto& c : cases) {
        // Starting from -1 keeps a code left by the previous row from passing for this row's
        // result.
        code = -1;
        auto p = parse(c.args, code);
        EXPECT_EQ(p.has_value(), c.runs) << c.args.back();
        EXPECT_EQ(code, c.runs ? 0 : 2) << c.args.back();
    }
}

// The process id keeps test processes running at once apart. Within one process every call
// overwrites the same file, and the temporary stream closes, flushing the text, before the path is
// returned.
std::filesystem::path writeList(const std::string& text) {
    auto p = std::filesystem::temp_directory_path() / ("haulworks-winnable-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(p) << text;
    return p;
}

TEST(BotOptions, TheWinnableListReadsModeAndLevelAndComments) {
    auto p = writeList("# header\n\nExcavator 3\n  Forklift 5   # the oil tanker\n");
    auto list = hw::bot::readLevelList(p);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (hw::bot::LevelId{"Excavator", 3}));
    EXPECT_EQ(list[1], (hw::bot::LevelId{"Forklift", 5}));
    // One broken line each: no index, an unknown mode, an index past 14, an extra number, and a
    // word where the index belongs. The path in p stays valid because writeList reuses it.
    for (const char* bad : {"Excavator\n", "Digger 3\n", "Forklift 15\n", "Forklift 2 3\n", "Forklift x\n"}) {
        writeList(bad);
        EXPECT_THROW(hw::bot::readLevelList(p), std::runtime_error) << bad;
    }
    std::filesystem::remove(p);
}

TEST(BotOptions, TheCheckedInWinnableListReads) {
    auto list =
        hw::bot::readLevelList(std::filesystem::path(HAULWORKS_TEST_DATA).parent_path() / "bot" / "winnable.txt");
    // Reading without an exception is the main check; an empty list passes too.
    for (auto& l : list) EXPECT_TRUE(l.index >= 0 && l.index < 15);
}

TEST(BotTables, PanelButtonsAreNeverTheWaysOut) {
    for (auto& b : hw::bot::panelButtons()) {
        std::string p = b.path;
        // The search is case-sensitive and covers the whole path, so a forbidden word in a
        // parent's name fails as well.
        for (const char* never : {"Pause", "Restart", "Respwan", "Respawn", "Reset", "Garage", "Home", "Next", "Info"})
            EXPECT_EQ(p.find(never), std::string::npos) << p;
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        EXPECT_EQ(p.rfind("/Canvas/", 0), 0u) << p;
    }
}

TEST(BotTables, StageTagsAreTheTrucksGoals) {
    // tankSpot gets no tag, so only its name can make it the Tank's goal, while coin shows that
    // having a tag is not enough for the Truck.
    hw::SceneObject pick("PickHere"), finish("End"), coin("Coin"), tankSpot("TankPickup");
    pick.setTag("pick");
    finish.setTag("Finish");
    coin.setTag("Coin");
    using hw::bot::VehicleKind;
    EXPECT_TRUE(hw::bot::isGoalFor(VehicleKind::Truck, pick));
    EXPECT_TRUE(hw::bot::isGoalFor(VehicleKind::Truck, finish));
    EXPECT_FALSE(hw::bot::isGoalFor(VehicleKind::Truck, coin));
    EXPECT_FALSE(hw::bot::isGoalFor(VehicleKind::Truck, tankSpot));
    EXPECT_TRUE(hw::bot::isGoalFor(VehicleKind::Tank, tankSpot));
    EXPECT_FALSE(hw::bot::isGoalFor(VehicleKind::Tank, pick));
}

}  // namespace
