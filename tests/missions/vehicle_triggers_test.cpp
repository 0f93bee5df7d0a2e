// The general tags of the player's vehicle: collectibles, save points, hazards, water, the
// obstacle bar and the finish.

#include "mission_fixture.hpp"
#include "platform/audio.hpp"
#include "platform/scene_object.hpp"
#include "play/ScorePopup.hpp"
#include "world/PlayerCarParking.hpp"

namespace {

using hwtest::MissionScene;

TEST(VehicleTriggers, EachCollectibleCreditsItsKindOnceAndTheDisplayEasesWithoutPassingIt) {
    struct Kind {
        const char* tag;
        int amount;
    };
    // A fresh scene for each kind keeps the totals apart. The score must end at exactly one item's
    // amount, so a credit for the second contact would show, for example as 20 for the coin.
    for (Kind k : {Kind{"Coin", 10}, Kind{"Star", 10}, Kind{"Gift", 15}, Kind{"Dimond", 20}, Kind{"Gold", 25}}) {
        SCOPED_TRACE(k.tag);
        MissionScene s("Excavator", 3);
        hw::SceneObject& item = s.touch(k.tag);
        EXPECT_FALSE(item.activeSelf());
        s.po->onTriggerEnter(*item.getComponent<hw::Collider>());  // a second contact, as a bounce would
        auto* counter = s.gps->ScoreText->object().getComponent<hw::CoinCounter>();
        ASSERT_NE(counter, nullptr);
        float last = 0;
        // Two seconds of play in steps of 1/60 s. The shown number may neither pass the score nor
        // fall back between frames, and by the end the text must read the full amount. The 1e-3
        // leaves room for float rounding.
        for (int i = 0; i < 120; ++i) {
            s.seconds(1.0 / 60);
            EXPECT_LE(counter->shown, s.gps->CoinScore + 1e-3);
            EXPECT_GE(counter->shown, last);
            last = counter->shown;
        }
        EXPECT_EQ(s.gps->CoinScore, k.amount);
        EXPECT_EQ(s.gps->ScoreText->text, std::to_string(k.amount));
    }
}

TEST(VehicleTriggers, ATollPlazaSoundsOnEveryPass) {
    MissionScene s("Forklift", 3);
    hw::SceneObject& toll = s.touch("TollPlaza");
    EXPECT_TRUE(toll.activeSelf());
    // Counts afresh on each call. With position 0, rfind can match at the very start alone, so
    // this is a prefix test and whatever follows the colon is ignored.
    auto plays = [&] {
        return std::count_if(s.engine->playedSounds().begin(), s.engine->playedSounds().end(),
                             [](const std::string& p) { return p.rfind("TollPlazaSound:", 0) == 0; });
    };
    // Taken after the first contact, so the difference of one belongs to the second contact alone.
    auto before = plays();
    s.po->onTriggerEnter(*toll.getComponent<hw::Collider>());
    EXPECT_EQ(plays(), before + 1);
}

// Lives: each contact costs one and respawns; at the start point until a save point is passed.
TEST(VehicleTriggers, LevelFailCostsALifeAndRespawnsAtTheStartOrTheSavePoint) {
    MissionScene s("Excavator", 3);
    glm::vec3 start = s.gps->GameLevelExcavator[3].StartPoint->position();
    s.gps->PlayerHealth = 2;
    // Moved 200 away first, so that standing within 0.5 of the start proves a respawn.
    s.truck().setPosition(start + glm::vec3(0, 0, 200));
    s.touch("LevelFail");
    EXPECT_EQ(s.gps->PlayerHealth, 1);
    EXPECT_EQ(s.gps->PlayerHealthText->text, "1");
    EXPECT_NEAR(glm::distance(s.truck().position(), start), 0, 0.5);

    s.truck().setPosition(start + glm::vec3(0, 0, 300));
    hw::SceneObject& save = s.touch("SavePoint");
    EXPECT_TRUE(s.po->CheckRespawn);
    EXPECT_FALSE(save.activeSelf());
    EXPECT_TRUE(s.gps->Checkpoint->activeSelf());
    s.seconds(2.1);
    EXPECT_FALSE(s.gps->Checkpoint->activeSelf());
    s.truck().setPosition(start + glm::vec3(0, 0, 500));
    s.touch("LevelFail");
    EXPECT_NEAR(glm::distance(s.truck().position(), save.position()), 0, 0.5);
    // Two contacts have taken the lives from 2 to 0 and the level still runs: reaching 0 is not
    // yet a loss.
    EXPECT_FALSE(s.lost());
}

// The bound is -1: at 0 lives the contact passes through -1 and ends the level showing 0.
TEST(VehicleTriggers, TheLastLifeEndsTheLevelShowingZero) {
    MissionScene s("Excavator", 3);
    s.gps->PlayerHealth = 0;
    // Set by hand, so that finding it false afterwards shows that the loss stopped the timer.
    s.gps->TimerStart = true;
    s.touch("LevelFail");
    EXPECT_TRUE(s.lost());
    EXPECT_EQ(s.gps->PlayerHealth, 0);
    EXPECT_EQ(s.gps->PlayerHealthText->text, "0");
    EXPECT_FALSE(s.gps->TimerStart);
}

TEST(VehicleTriggers, WaterLosesTheLevelTwoSecondsLater) {
    MissionScene s("Forklift", 3);
    s.gps->TimerStart = true;
    s.touch("Water");
    EXPECT_FALSE(s.gps->TimerStart);
    EXPECT_EQ(s.truckBody().drag, 10);
    // The checks at 1.9 s and 2.1 s bracket the two-second delay.
    s.seconds(1.9);
    EXPECT_FALSE(s.lost());
    s.seconds(0.2);
    EXPECT_TRUE(s.lost());
}

// An obstacle hit lowers the bar by the vehicle's obstacle power; at 10 or below the level ends.
TEST(VehicleTriggers, AnObstacleHitEndsTheLevelAtTenNotAboveIt) {
    // The two starts pin the cost of a hit: with a power of 5, 15 falls to exactly 10 and loses,
    // while 15.5 falls to 10.5 and plays on.
    for (float startValue : {15.f, 15.5f}) {
        SCOPED_TRACE(startValue);
        MissionScene s("Excavator", 6);
        s.gps->ObstacleSlider->setValue(startValue);
        hw::SceneObject& block = s.engine->scene().createObject("Block", s.gps->Level.get());
        block.setTag("Obstacle");
        hw::Collision hit;
        hit.collider = &block.addComponent<hw::BoxCollider>();
        s.po->onCollision(hit);
        EXPECT_TRUE(s.gps->ObstacleDamage->activeSelf());
        EXPECT_EQ(s.lost(), startValue == 15.f);
        s.seconds(1.1);
        EXPECT_FALSE(s.gps->ObstacleDamage->activeSelf());
    }
}

TEST(VehicleTriggers, TheFinishActsOnceParksTheTruckAndWinsFourSecondsLater) {
    MissionScene s("Excavator", 3);
    // The parking place must be complete before the contact, because the truck is put on its spot
    // by the contact itself.
    hw::SceneObject& parking = s.engine->scene().createObject("Parking", s.gps->Level.get());
    hw::SceneObject& spot = s.engine->scene().createObject("Spot", &parking);
    spot.setPosition({4010, 0.5, -600});
    parking.addComponent<hw::PlayerCarParking>().ParkingPosition.reset(&spot);
    hw::SceneObject& finish = s.touch("Finish");
    // Losing its tag is what makes the finish act once: the second contact below finds no tag to
    // act on.
    EXPECT_EQ(finish.tag(), "Untagged");
    EXPECT_NEAR(glm::distance(s.truck().position(), spot.position()), 0, 1e-3);
    EXPECT_TRUE(s.po->PlayerInnerCam->activeSelf());
    EXPECT_FALSE(s.truck().getComponent<hw::VehicleController>()->canControl);
    s.po->onTriggerEnter(*finish.getComponent<hw::Collider>());  // matches nothing now
    s.seconds(3.9);
    EXPECT_FALSE(s.won());
    s.seconds(0.2);
    EXPECT_TRUE(s.won());
}

}  // namespace
