// The data-folder look-up: a chosen folder is the only place, otherwise beside the binary, then the
// build tree for a binary inside it.

#include "app/asset_paths.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {
namespace fs = std::filesystem;

// A machine in a folder: an installed prefix with its data, a build tree beside the source's
// assets, a data folder chosen by hand and one that holds no scenes.
struct Machine {
    // The process id keeps test processes running at the same time out of each other's folders.
    // root must stay the first member, because the paths below are built from it in declaration
    // order.
    fs::path root = fs::temp_directory_path() / ("haulworks-assets-" + std::to_string(::getpid()));
    fs::path prefix = root / "prefix", build = root / "src/build", source = root / "src/assets";
    fs::path chosen = root / "chosen", empty = root / "empty", bare = root / "bare";
    Machine() {
        for (auto& d : {prefix / "share/haulworks/scenes", build / "tests", source / "scenes", chosen / "scenes", empty,
                        bare / "bin"})
            fs::create_directories(d);
    }
    // Removes the whole tree, also when an assertion ends the test early.
    ~Machine() { fs::remove_all(root); }
};

TEST(AssetPaths, ChosenFolderElseBesideTheBinaryElseTheBuildTree) {
    Machine m;
    struct Case {
        const char* what;
        // An empty path means that the option was not given.
        fs::path option;
        // No value means the variable is unset, while an empty path means it is set to nothing.
        // Both must fall through to the binary's place.
        std::optional<fs::path> env;
        fs::path executable;
        std::optional<fs::path> found;
        // Shows where the search stopped. For the binary in build/tests, build/share/haulworks is
        // tried first and has no data, then the source assets are found, which makes 2.
        size_t tried;
    };
    const Case cases[] = {
        {"the option wins over everything", m.chosen, m.empty, m.prefix / "bin/haulworks", m.chosen, 1},
        {"an option without data is not replaced", m.empty, m.chosen, m.prefix / "bin/haulworks", std::nullopt, 1},
        {"the environment without the option", {}, m.chosen, m.prefix / "bin/haulworks", m.chosen, 1},
        {"an environment without data is not replaced", {}, m.empty, m.build / "haulworks", std::nullopt, 1},
        {"an empty environment is no choice",
         {},
         fs::path(),
         m.prefix / "bin/haulworks",
         m.prefix / "share/haulworks",
         1},
        {"installed: beside the binary", {}, std::nullopt, m.prefix / "bin/haulworks", m.prefix / "share/haulworks", 1},
        {"in the build tree: its assets", {}, std::nullopt, m.build / "tests/haulworks_tests", m.source, 2},
        {"outside the build tree the source is not looked in",
         {},
         std::nullopt,
         m.bare / "bin/haulworks",
         std::nullopt,
         1},
        {"a folder named like the build tree is not inside it",
         {},
         std::nullopt,
         m.root / "src/build2/haulworks",
         std::nullopt,
         1},
    };
    for (const auto& c : cases) {
        // Kept in a named variable because assetPlaces receives a pointer into it, which has to
        // stay valid during the call. An unset variable is passed as nullptr, a blank one as "".
        std::string env = c.env ? c.env->string() : "";
        auto lookup =
            hw::findAssets(hw::assetPlaces(c.option, c.env ? env.c_str() : nullptr, c.executable, m.build, m.source));
        EXPECT_EQ(lookup.folder, c.found) << c.what;
        EXPECT_EQ(lookup.tried.size(), c.tried) << c.what;
    }
}

TEST(AssetPaths, AFailedLookUpNamesEveryPlaceTriedOnOneLine) {
    Machine m;
    // The folder without scenes stands in as the source, so both places are tried and both fail.
    auto lookup = hw::findAssets(hw::assetPlaces({}, nullptr, m.build / "haulworks", m.build, m.empty));
    ASSERT_FALSE(lookup.folder);
    std::string line = lookup.problem();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The place beside the binary is share/haulworks one level above the binary's own folder:
    // src/build/haulworks leads to src/share/haulworks, which the machine never creates.
    EXPECT_NE(line.find((m.root / "src/share/haulworks").string() + " (beside the binary)"), std::string::npos) << line;
    EXPECT_NE(line.find(m.empty.string() + " (the build tree)"), std::string::npos) << line;

    // The chosen folder exists but holds no scenes. The source assets would do, yet the look-up
    // must fail and name the option.
    auto chosen = hw::findAssets(hw::assetPlaces(m.bare, nullptr, m.build / "haulworks", m.build, m.source));
    EXPECT_NE(chosen.problem().find(m.bare.string() + " (--assets)"), std::string::npos) << chosen.problem();
}

}  // namespace
