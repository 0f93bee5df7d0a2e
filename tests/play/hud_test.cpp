// What the play screen's HUD shows when a level starts, as the scene data leaves it.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../missions/mission_fixture.hpp"
#include "play/ScorePopup.hpp"

namespace {

// The obstacle level's damage bar starts full: only the hit that brings it to 10 ends the level.
TEST(Hud, TheDamageBarOfTheObstacleLevelStartsFull) {
    hwtest::MissionScene s("Excavator", 6);
    hw::Slider& bar = *s.gps->ObstacleSlider;
    EXPECT_EQ(bar.value(), bar.maxValue);
    hw::SceneObject& block = s.engine->scene().createObject("Block", s.gps->Level.get());
    block.setTag("Obstacle");
    hw::Collision hit;
    hit.collider = &block.addComponent<hw::BoxCollider>();
    int hits = 0;
    while (!s.lost() && hits < 100) {
        s.po->onCollision(hit);
        ++hits;
    }
    EXPECT_EQ(hits, static_cast<int>((bar.maxValue - 10) / static_cast<float>(s.po->ObstaclePower)));
}

// Collectibles close together: a pick-up while the last one's pop-up still shows is credited
// too, and the pop-up stays its full time after the last pick-up.
TEST(Hud, EveryPickUpIsCreditedWhileItsPopUpShows) {
    hwtest::MissionScene s("Forklift", 2);
    hw::SceneObject& popup = *s.gps->ScoreCoinsImages.at(0);
    int before = s.gps->CoinScore;
    s.touch("Coin");
    s.seconds(0.5);
    s.touch("Coin");
    EXPECT_EQ(s.gps->CoinScore, before + 20);
    s.seconds(1.4);
    EXPECT_TRUE(popup.activeSelf()) << "1.4 s after the second pick-up";
    s.seconds(0.2);
    EXPECT_FALSE(popup.activeSelf());
    s.touch("Coin");
    EXPECT_EQ(s.gps->CoinScore, before + 30);
}

// A level that starts on another vehicle than the truck: nothing writes the coins before the
// truck's first frame, so the scene's own text is what the player sees.
TEST(Hud, TheCoinDisplayStartsWithTwoDigits) {
    for (int level : {2, 7}) {
        hwtest::PlayScene s("Excavator", level);
        EXPECT_EQ(s.gps->ScoreText->text, "00") << "second-mode level index " << level;
    }
}

// The counter shows what was collected in every level of both modes, whichever vehicle took it:
// with the truck put away (the cars of the airplane level, a forklift) it counts on all the same.
TEST(Hud, TheCoinCounterShowsWhatIsCollectedInEveryLevel) {
    for (const char* mode : {"Forklift", "Excavator"})
        for (int level = 0; level < 15; ++level) {
            SCOPED_TRACE(std::string(mode) + " level index " + std::to_string(level));
            hwtest::MissionScene s(mode, level);
            for (bool truckAway : {false, true}) {
                if (truckAway) s.truck().setActive(false);
                int before = s.gps->CoinScore;
                s.touch("Star");
                s.seconds(3);
                EXPECT_EQ(s.gps->CoinScore, before + 10) << (truckAway ? "truck put away" : "truck driven");
                char shown[16];
                std::snprintf(shown, sizeof shown, "%02d", s.gps->CoinScore);
                EXPECT_EQ(s.gps->ScoreText->text, shown) << (truckAway ? "truck put away" : "truck driven");
            }
        }
}

// Each pop-up says what it adds to the counter, in the counter's own word: "+10 COINS · STAR".
TEST(Hud, EachPopUpSaysWhatItAddsToTheCoins) {
    hwtest::MissionScene s("Forklift", 2);
    const char* kinds[] = {"", " · STAR", " · GIFT", " · DIAMOND", " · GOLD"};
    for (std::size_t i = 0; i < 5; ++i) {
        hw::SceneObject& popup = *s.gps->ScoreCoinsImages.at(i);
        int before = s.gps->CoinScore;
        hw::ScorePopup::show(popup);
        int added = s.gps->CoinScore - before;
        EXPECT_EQ(popup.getComponent<hw::Text>()->text, "+" + std::to_string(added) + " COINS" + kinds[i]);
        s.seconds(2);
    }
}

// The "WHEEL" toggle shows the scheme chosen in the settings when a level opens.
TEST(Hud, TheWheelToggleShowsTheSchemeInUse) {
    for (int control : {0, 1}) {
        hw::Engine::Options o;
        o.assets = hw::defaultAssets();
        auto engine = hw::makeGameEngine(o);
        engine->log().setEcho(false);
        engine->saves().setString("ModeName", "Forklift");
        engine->saves().setInt("LevelIndexForklift", 2);
        engine->saves().setInt("ControlIndex", control);
        engine->loadSceneNow("TaxiGamePlay");
        engine->frame(1.0 / 60);
        EXPECT_EQ(hw::GamePlayScript::instance->ControlBtn->isOn(), control == 1) << "ControlIndex " << control;
        EXPECT_EQ(engine->settings().controlScheme, control == 1 ? 2 : 0);
    }
}

}  // namespace
