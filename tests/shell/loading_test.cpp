/*
 * Checks the percent texts shown while loading, and the loading scene itself. The plain tests call
 * the two formatting functions directly. The fixture opens LoadTest in a test engine, starts the
 * loader's routines, steps frames by hand and reads the Percent text, until the scene's name
 * changes to MainMenu.
 */
#include "shell/loading.hpp"

#include <gtest/gtest.h>

#include "../platform/fixture.hpp"
#include "shell/Load_Scene.hpp"

namespace {

TEST(TrackedLoading, ShowsProgressOverNineTenthsRounded) {
    struct Case {
        float progress;
        const char* text;
        float bar;
    } cases[] = {{0, "0%", 0}, {0.45f, "50%", 0.5f}, {0.9f, "100%", 1}, {0.95f, "100%", 1}, {1, "100%", 1}};
    for (auto& c : cases) {
        float bar = -1;
        EXPECT_EQ(hw::trackedPercent(c.progress, &bar), c.text) << c.progress;
        EXPECT_NEAR(bar, c.bar, 1e-6) << c.progress;
    }
}

TEST(TimedLoading, TruncatesTheSliderValue) {
    // Rounding would give 100% here, so this value tells truncation from rounding.
    EXPECT_EQ(hw::timedPercent(0.999f), "99%");
    EXPECT_EQ(hw::timedPercent(0.25f), "25%");
    EXPECT_EQ(hw::timedPercent(1), "100%");
}

struct LoadScene : ::testing::Test {
    std::unique_ptr<hw::Engine> e = hwtest::testEngine();
    void SetUp() override { e->loadSceneNow("LoadTest"); }
    std::string shown() { return e->scene().findPath("/Percent")->getComponent<hw::Text>()->text; }
    hw::Load_Scene& loader() { return *e->scene().findPath("/Loader")->getComponent<hw::Load_Scene>(); }
};

TEST_F(LoadScene, FillsOverTwoSecondsThenLoads) {
    e->frame(0.5);
    auto& l = loader();
    l.startRoutine(l.LoadingProgress(2));
    l.startRoutine(l.LoadScene(2));
    // The first text is read before another frame runs, so starting the routine must already count
    // the 0.5 s frame above: 0.5 of 2 s is 25%.
    std::vector<std::string> texts{shown()};
    for (int i = 0; i < 3; ++i) {
        e->frame(0.5);
        texts.push_back(shown());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"25%", "50%", "75%", "100%"}));
    EXPECT_EQ(e->scene().name(), "LoadTest") << "the load starts after the 2 s wait";
    // The frame limit makes a load that never happens fail the check below instead of looping
    // forever.
    for (int i = 0; i < 5 && e->scene().name() == "LoadTest"; ++i) e->frame(0.5);
    EXPECT_EQ(e->scene().name(), "MainMenu");
}

TEST_F(LoadScene, StartLoadingTakesFiveSecondsAndNeverAdvancesAtScaleZero) {
    e->setTimeScale(0);
    e->frame(0.1);
    loader().StartLoading();
    for (int i = 0; i < 100; ++i) e->frame(0.5);
    EXPECT_EQ(shown(), "0%");
    EXPECT_EQ(e->scene().name(), "LoadTest");

    e->setTimeScale(1);
    // Nine frames of 0.5 s are 4.5 of 5 s, so 90% also shows that the frames at scale zero added
    // nothing.
    for (int i = 0; i < 9; ++i) e->frame(0.5);
    EXPECT_EQ(shown(), "90%");
    e->frame(0.5);
    EXPECT_EQ(shown(), "100%");
    EXPECT_EQ(e->scene().name(), "LoadTest");
    for (int i = 0; i < 5 && e->scene().name() == "LoadTest"; ++i) e->frame(0.5);
    EXPECT_EQ(e->scene().name(), "MainMenu");
}

}  // namespace
