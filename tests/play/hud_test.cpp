// What the play screen's HUD shows when a level starts, as the scene data leaves it.

#include <gtest/gtest.h>

#include "../missions/mission_fixture.hpp"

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

}  // namespace
