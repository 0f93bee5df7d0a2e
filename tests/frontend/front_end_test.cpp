// What the front end sets outside the scene: the engine-wide settings, the device and the
// scene change. The screens themselves are covered by the scenario scripts next to this file.
#include <gtest/gtest.h>

#include <fstream>

#include "app/game.hpp"
#include "frontend/LevelSelection.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/web_links.hpp"
#include "platform/render.hpp"
#include "platform/scene_object.hpp"
#include "shell/save_keys.hpp"

namespace {

// SetUp makes the engine but loads nothing, so a test can write saved values first and then call
// start() to see the menu pick them up.
struct FrontEnd : ::testing::Test {
    std::unique_ptr<hw::Engine> engine;
    void SetUp() override {
        hw::Engine::Options o;
        o.assets = hw::defaultAssets();
        engine = hw::makeGameEngine(o);
        engine->log().setEcho(false);
    }
    // Loads the menu and plays one frame. It may be called repeatedly on the same engine, as the
    // settings test does for each of its cases.
    void start() {
        engine->loadSceneNow("MainMenu");
        engine->frame(1.0 / 60);
    }
    template <class T>
    T& behaviour(const char* path) {
        auto* o = engine->scene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<T>();
    }
    hw::MainMenu& menu() { return behaviour<hw::MainMenu>("/MainMenuScript"); }
};

TEST_F(FrontEnd, MenuAppliesSavedSettingsBeforeTheFirstFrame) {
    struct Case {
        int soundSetting, controlIndex;
        float listener;
        int scheme;
    };
    // Other values leave the listener and the scheme as they were (0.5 and 1 here).
    for (Case c : {Case{0, 0, 1, 0}, Case{1, 1, 0, 2}, Case{2, 5, 0.5f, 1}}) {
        // Reset for each case, so that nothing carries over from the one before. Neither 0.5 nor
        // scheme 1 results from a recognised saved value in these cases, so the third case, with
        // sound 2 and control 5, can tell "left alone" from "applied".
        engine->settings() = {0.5f, 1, 1};
        engine->saves().setInt(hw::keys::SoundSetting, c.soundSetting);
        engine->saves().setInt(hw::keys::ControlIndex, c.controlIndex);
        engine->saves().setInt(hw::keys::QualityIndex, 1);
        start();
        EXPECT_FLOAT_EQ(engine->settings().listenerVolume, c.listener) << c.soundSetting;
        EXPECT_EQ(engine->settings().controlScheme, c.scheme) << c.controlIndex;
        EXPECT_EQ(engine->settings().qualityLevel, 1);
        EXPECT_EQ(engine->device().targetFrameRate, 0);
        EXPECT_EQ(engine->device().sleepTimeout, -1);
    }
}

TEST_F(FrontEnd, SoundOffIsHeardAtOnceButClosingRestoresTheSavedSetting) {
    start();
    menu().SoundControl(1);
    EXPECT_FLOAT_EQ(engine->settings().listenerVolume, 0);
    menu().SettingOffBtn();
    EXPECT_FLOAT_EQ(engine->settings().listenerVolume, 1);
    EXPECT_EQ(engine->saves().getInt(hw::keys::SoundSetting), 1);
    // The quality level is checked only after GameControls, because that call's save is what
    // applies it. Control index 1 gives scheme 2, the same mapping as at menu start.
    menu().GameQuality(2);
    menu().GameControls(1);  // saves, and so applies
    EXPECT_EQ(engine->settings().qualityLevel, 2);
    EXPECT_EQ(engine->settings().controlScheme, 2);
}

TEST_F(FrontEnd, ExitYesQuitsAndLinksOpenOnlyHttpsAddresses) {
    start();
    menu().RateUsBtn();
    menu().MoreApsBtn();
    menu().PrivacyPolicyBtn();
    // The loop below would pass on an empty list, so the count is asserted first: each of the
    // three buttons must have opened one address.
    ASSERT_EQ(engine->device().openedUrls.size(), 3u);
    for (auto& url : engine->device().openedUrls) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    // Checked before ExitYes as well, so the quit request can only come from that button.
    EXPECT_FALSE(engine->device().quitRequested);
    menu().ExitYes();
    EXPECT_TRUE(engine->device().quitRequested);
}

TEST_F(FrontEnd, TheMenuSkyTurnsWithGameTime) {
    start();
    for (int i = 0; i < 120; ++i) engine->frame(1.0 / 60);
    auto& sky = *engine->scene().findPath("/Materials/Sky")->getComponent<hw::Material>();
    // Compared with the engine's own clock and not with 120 frames, since start() has already
    // played one.
    EXPECT_NEAR(sky.getFloat("_Rotation"), engine->time() * menu().SpeedMove, 1e-3);
    // Rules out a match of zero with zero, which a still clock or a zero speed would give.
    EXPECT_GT(sky.getFloat("_Rotation"), 0);
}

TEST_F(FrontEnd, FirstModeTileWritesTheModeAndAZeroCounter) {
    start();
    engine->scene().findPath("/LevelSelectionScript")->setActive(true);
    // raw() tells whether the key is stored at all, so a counter written as zero can be told from
    // one never written. The other mode's key must stay absent.
    EXPECT_FALSE(engine->saves().raw(hw::keys::LevelUnlockedForklift));
    behaviour<hw::LevelSelection>("/LevelSelectionScript").Mode1Btn();
    EXPECT_EQ(engine->saves().getString(hw::keys::ModeName), "Forklift");
    EXPECT_TRUE(engine->saves().raw(hw::keys::LevelUnlockedForklift));
    EXPECT_FALSE(engine->saves().raw(hw::keys::LevelUnlockedExcavator));
}

// Does not use the FrontEnd fixture, because its broken scenes live in the test data folder. One
// engine serves all cases, so a refused load must leave it able to try the next scene.
TEST(FrontEndSceneData, PerVehicleAndPerLevelListsAreCheckedAtLoad) {
    hw::Engine::Options o;
    o.assets = HAULWORKS_TEST_DATA;
    auto e = hw::makeGameEngine(o);
    e->log().setEcho(false);
    struct Case {
        const char* scene;
        const char* message;
    };
    for (Case c : {Case{"GarageSixTrucks", "ownership is kept for 5 vehicles, found 6"},
                   Case{"GarageShortPrices", "TotalCarPrice: expected one entry per vehicle (3), found 2"},
                   Case{"LevelStripShort", "X_Axis: expected a strip position for each of the 15 levels, found 14"}}) {
        try {
            e->loadSceneNow(c.scene);
            // Reached only when the load did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.scene << " started";
        } catch (const hw::SceneError& err) {
            EXPECT_NE(std::string(err.what()).find(c.message), std::string::npos) << err.what();
        }
    }
}

TEST(WebLinks, RefusesWhatIsNotAnHttpsAddress) {
    auto file = std::filesystem::temp_directory_path() / "haulworks_links_test.json";
    {
        // The inner block closes the stream, so the text is on disk before readWebLinks opens the
        // file.
        std::ofstream out(file);
        out << "// comments are allowed\n"
               R"j({"RateUs": "http://plain.example", "MoreApps": "https://maker.example/x",
                   "PrivacyPolicy": "javascript:alert(1)"})j";
    }
    // Each address is judged on its own: the http and javascript ones become empty while the https
    // one beside them is kept.
    hw::WebLinks links = hw::readWebLinks(file);
    EXPECT_EQ(links.rateUs, "");
    EXPECT_EQ(links.moreApps, "https://maker.example/x");
    EXPECT_EQ(links.privacyPolicy, "");
    EXPECT_NE(links.problem.find("RateUs"), std::string::npos);
    // A file that does not exist is reported through problem and not by an exception.
    EXPECT_FALSE(hw::readWebLinks(file.string() + ".missing").problem.empty());
    std::filesystem::remove(file);
}

TEST_F(FrontEnd, OpenLevelLoadsThePlaySceneAfterTwoSecondsEvenFromAFrozenClock) {
    engine->saves().setString(hw::keys::ModeName, hw::keys::FirstMode);
    engine->saves().setInt(hw::keys::LevelUnlockedForklift, 3);
    start();
    engine->scene().findPath("/LevelSelectionScript")->setActive(true);
    engine->frame(0.25);
    engine->setTimeScale(0);  // as a paused play scene leaves it
    auto& levels = behaviour<hw::LevelSelection>("/LevelSelectionScript");
    levels.LoadLevel(3);
    // LoadLevel itself must set the clock going again, before any frame is played.
    EXPECT_FLOAT_EQ(engine->timeScale(), 1);
    EXPECT_EQ(engine->saves().getInt(hw::keys::LevelIndexForklift), 3);
    // Seven quarter-second frames stop one short of the 2 s delay, so the menu must still be the
    // current scene.
    for (int i = 0; i < 7; ++i) engine->frame(0.25);  // 1.75 s
    EXPECT_EQ(engine->scene().name(), "MainMenu");
    // The change may take more frames than the delay alone, so this waits for the scene name. The
    // limit of 200 frames makes a change that never comes a failure and not a hang.
    for (int i = 0; i < 200 && engine->scene().name() == "MainMenu"; ++i) engine->frame(0.25);
    EXPECT_EQ(engine->scene().name(), "TaxiGamePlay");
}

}  // namespace
