// The save file going wrong while the game runs: nothing saved may be lost.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "../temp_name.hpp"
#include "platform/save_store.hpp"

namespace fs = std::filesystem;

namespace {

struct SavesInUse : ::testing::Test {
    fs::path dir = hwtest::tempPath("haulworks-in-use-");
    std::string file = (dir / "save.db").string();
    sqlite3* other = nullptr;  // another program at the same file
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (other) sqlite3_close(other);
        fs::remove_all(dir);
    }
    void otherDoes(const char* sql) {
        if (!other) {
            ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        }
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    }
    int keptAside() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir)) {
            auto name = e.path().filename().string();
            n += name.rfind("save.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                 name.find("-shm") == std::string::npos;
        }
        return n;
    }
};

// A file changed under the store so that it refuses writes is kept aside, and what was saved
// goes to a new file.
TEST_F(SavesInUse, AFileThatRefusesWritesIsReplacedWithEverythingSaved) {
    hw::SaveStore store(file);
    store.setInt("TotalCoins", 450);
    store.setString("ModeName", "Forklift");
    otherDoes("CREATE TRIGGER no BEFORE INSERT ON store BEGIN SELECT RAISE(ABORT, 'refused'); END");
    sqlite3_close(other);
    other = nullptr;
    store.setInt("LevelUnlockedForklift", 3);
    EXPECT_NE(store.problem().find("was damaged while in use"), std::string::npos) << store.problem();
    EXPECT_EQ(keptAside(), 1);
    store.setFloat("SoundVolume", 0.5f);

    hw::SaveStore again(file);
    EXPECT_TRUE(again.problem().empty()) << again.problem();
    EXPECT_EQ(again.getInt("TotalCoins"), 450);
    EXPECT_EQ(again.getString("ModeName"), "Forklift");
    EXPECT_EQ(again.getInt("LevelUnlockedForklift"), 3);
    EXPECT_EQ(again.getFloat("SoundVolume", 0), 0.5f);
}

// A write that fails for a passing reason (the file locked by another program) reaches the
// file with the next write; the file itself is left where it is.
TEST_F(SavesInUse, AWriteRefusedForAMomentIsWrittenWithTheNext) {
    hw::SaveStore store(file);
    store.setInt("TotalCoins", 10);
    otherDoes("BEGIN EXCLUSIVE");
    store.setInt("TotalCoins", 20);  // waits out the busy time, then fails
    EXPECT_NE(store.problem().find("could not be written"), std::string::npos) << store.problem();
    otherDoes("COMMIT");
    store.setString("ModeName", "Excavator");

    hw::SaveStore again(file);
    EXPECT_EQ(again.getInt("TotalCoins"), 20);
    EXPECT_EQ(again.getString("ModeName"), "Excavator");
    EXPECT_EQ(keptAside(), 0);
}

}  // namespace
