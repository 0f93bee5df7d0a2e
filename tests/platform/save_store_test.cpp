/*
 * Checks that a SaveStore keeps typed values under string keys, in memory or in a file. The file
 * tests write through one store and read through a second one on the same path, so what they
 * compare has really gone through the disk. The last two open a damaged file and an impossible
 * path: the store must still work and say in problem() what happened.
 */
#include "platform/save_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../temp_name.hpp"

namespace fs = std::filesystem;

namespace {

// Makes its folder at once and removes it with everything inside at the end of the test. Declared
// first in each test, it outlives the stores that use it.
struct TempDir {
    fs::path path = hwtest::tempPath("haulworks-test-");
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

TEST(SaveStore, AbsentValuesReadAsTheirDefaults) {
    hw::SaveStore store;
    EXPECT_EQ(store.getInt("Score"), 0);
    EXPECT_EQ(store.getFloat("SoundVolume", 0.7f), 0.7f);
    EXPECT_EQ(store.getString("ModeName"), "");
}

TEST(SaveStore, WrongTypeReadsAsAbsent) {
    hw::SaveStore store;
    store.setString("Score", "lots");
    store.setInt("ModeName", 3);
    // Even between numbers there is no conversion: 2.5 read as an int gives the default 0, not 2.
    store.setFloat("Vehicle", 2.5f);
    EXPECT_EQ(store.getInt("Score"), 0);
    EXPECT_EQ(store.getString("ModeName"), "");
    EXPECT_EQ(store.getInt("Vehicle"), 0);
    EXPECT_EQ(store.getFloat("Score", -1.f), -1.f);
}

TEST(SaveStore, EveryTypeSurvivesAReopen) {
    TempDir dir;
    auto file = (dir.path / "save.db").string();
    {
        // The inner block closes this store before the next one opens the file.
        hw::SaveStore store(file);
        // The smallest int is written this way because 2147483648 alone does not fit into an int.
        store.setInt("Score", -2147483647 - 1);
        store.setFloat("MusicVolume", 0.25f);
        store.setString("ModeName", "Excavator");
        store.setInt("Score", 115);  // the last write wins
        EXPECT_TRUE(store.problem().empty()) << store.problem();
    }
    hw::SaveStore again(file);
    EXPECT_EQ(again.getInt("Score"), 115);
    EXPECT_FLOAT_EQ(again.getFloat("MusicVolume", 1), 0.25f);
    EXPECT_EQ(again.getString("ModeName"), "Excavator");
}

TEST(SaveStore, AWriteIsOnDiskBeforeItReturns) {
    TempDir dir;
    auto file = (dir.path / "save.db").string();
    hw::SaveStore writer(file);
    writer.setInt("LevelUnlockedForklift", 4);
    // A second reader sees it while the first store is still open, as after a crash.
    hw::SaveStore reader(file);
    EXPECT_EQ(reader.getInt("LevelUnlockedForklift"), 4);
}

TEST(SaveStore, ADamagedFileIsKeptAsideAndTheGameStartsEmpty) {
    TempDir dir;
    auto file = dir.path / "save.db";
    const std::string garbage(4096, 'x');
    std::ofstream(file) << garbage;

    hw::SaveStore store(file.string());
    EXPECT_NE(store.problem().find("damaged"), std::string::npos) << store.problem();
    EXPECT_EQ(store.getInt("Score"), 0);
    store.setInt("Score", 7);

    int asideFiles = 0;
    for (auto& entry : fs::directory_iterator(dir.path)) {
        // Skips whatever does not begin with this prefix, such as the new save.db that the store
        // has started by now.
        if (entry.path().filename().string().rfind("save.db.damaged-", 0) != 0) continue;
        ++asideFiles;
        std::ifstream in(entry.path());
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, garbage) << "the damaged file must be kept as it was";
    }
    EXPECT_EQ(asideFiles, 1);
    // The new save takes the old path, so a later start finds the 7 and not the garbage.
    EXPECT_EQ(hw::SaveStore(file.string()).getInt("Score"), 7);
}

TEST(SaveStore, AnUnusablePathFallsBackToMemoryWithAMessage) {
    TempDir dir;
    // A plain file where the path needs a folder, so save.db cannot be created below it.
    auto blocker = dir.path / "not-a-folder";
    std::ofstream(blocker) << "file";
    hw::SaveStore store((blocker / "save.db").string());
    EXPECT_FALSE(store.problem().empty());
    store.setInt("Score", 3);
    EXPECT_EQ(store.getInt("Score"), 3);
}

}  // namespace
