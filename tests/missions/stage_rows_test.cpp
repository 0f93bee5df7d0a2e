// The stage rows of both modes: a tagged trigger met at a level, then what the player sees and
// what runs after how long. One table; each row names its mode, level and tag.

#include <functional>

#include "mission_fixture.hpp"
#include "platform/render.hpp"
#include "platform/vehicle_camera.hpp"

namespace {

using hwtest::MissionScene;

struct Row {
    const char* mode;
    int level;
    const char* tag;
    double after;  // seconds of play after the contact
    std::function<void(MissionScene&)> check;
};

const char* F = "Forklift";
const char* E = "Excavator";

// A first-mode "pick" that types its stage text and holds the truck frozen. The directors are the
// levels' own; whether a level has one yet does not change these steps.
Row pickWithText(int level, const char* text) {
    return {F, level, "pick", 1, [=](MissionScene& s) {
                EXPECT_EQ(s.gps->MidStatementString, text);
                EXPECT_TRUE(s.gps->LevelMidStatement->activeSelf());
                EXPECT_TRUE(s.frozen());
                EXPECT_FALSE(s.gps->CameraBtn->activeSelf());
            }};
}

// The load stage starts 5 s after the pick: the text goes and the follow camera gives way to the
// level's director (its own tests are in tests/cutscenes).
Row cutSceneStarts(int level) {
    return {F, level, "pick", 5.1, [=](MissionScene& s) {
                EXPECT_FALSE(s.gps->LevelMidStatement->activeSelf());
                EXPECT_FALSE(s.followCameraOn());
            }};
}

// A drop ends the level after `seconds`; not before.
std::vector<Row> dropEndsAfter(const char* mode, int level, double seconds) {
    return {{mode, level, "drop", seconds - 0.2, [](MissionScene& s) { EXPECT_FALSE(s.won()); }},
            {mode, level, "drop", seconds + 0.2, [](MissionScene& s) {
                 EXPECT_TRUE(s.won());
                 EXPECT_FALSE(s.gps->DriveControl->activeSelf());
             }}};
}

std::vector<Row> rows() {
    std::vector<Row> r = {
        pickWithText(0, "PICK THE ANIMAL CAGE AND DROP IT ON TRUCK"),
        cutSceneStarts(0),
        pickWithText(2, "PICK THE SHARK FISH AND DROP IT ON TRUCK"),
        cutSceneStarts(2),
        pickWithText(3, "DROP THE HELICOPTER TO ANOTHER ARMY CAMP"),
        cutSceneStarts(3),
        pickWithText(5, "FILL WITH OIL AND DROP IT TO THE PETROL PUMP"),
        pickWithText(6, "PICK WATER TANK AND DROP IT IN THE SITE AREA"),
        cutSceneStarts(6),
        pickWithText(7, "LOAD TRAIN ENGINE AND DROP TO WORKSHOP"),
        cutSceneStarts(7),
        pickWithText(8, "PICK WOODS AND LOAD ON TRUCK"),
        // Level 9 is a wood level too: the same director and the same delayed call.
        pickWithText(9, "PICK ACCIDENTAL CAR AND LOAD ON TRUCK"),
        cutSceneStarts(9),
        pickWithText(11, "PICK CEMENT PIPE AND DROP IT TO SITE AREA"),
        cutSceneStarts(11),
        pickWithText(13, "PICK THE CONTAINER AND CARGO TO THE CARGO SHIP"),
        cutSceneStarts(13),
        pickWithText(14, "PICK MEDICAL CRATE AND DROP IT TO ANOTHER HOSPITAL"),
        cutSceneStarts(14),
        // The army tank is handed over 5 s after the pick.
        {F, 1, "pick", 1,
         [](MissionScene& s) {
             EXPECT_EQ(s.gps->MidStatementString, "DRIVE ARMY TANK AND PARK IT ON THE TRUCK");
             EXPECT_FALSE(s.truck().getComponent<hw::VehicleController>()->canControl);
             EXPECT_FALSE(s.gps->DriveControl->activeSelf());
         }},
        {F, 1, "pick", 5.1,
         [](MissionScene& s) {
             EXPECT_EQ(s.gps->CarCamera->target.get(), s.gps->LevelTank.get());
             EXPECT_TRUE(s.gps->LevelTank->canControl);
             EXPECT_FALSE(s.gps->DummyTank->activeSelf());
             EXPECT_TRUE(s.po->TankPickup->activeSelf());
             EXPECT_TRUE(s.po->TruckTrailer->enabled());
         }},
        // The forklift of level 10 likewise.
        {F, 10, "pick", 5.1,
         [](MissionScene& s) {
             EXPECT_EQ(s.gps->CarCamera->target.get(), s.gps->Level10Forklift.get());
             EXPECT_TRUE(s.gps->Level10ForkPick->activeSelf());
             EXPECT_TRUE(s.gps->ResetBtn->activeSelf());
         }},
        // The car carriers: the truck at its pose, no text at first, the first car 12 s later.
        {F, 4, "pick", 1,
         [](MissionScene& s) {
             EXPECT_TRUE(s.logged("Level5th"));
             EXPECT_NEAR(glm::distance(s.truck().position(), s.gps->Level5TruckPosition->position()), 0, 1e-3);
             EXPECT_EQ(s.po->TrailerOfCars->getInteger("Story"), 1);
             EXPECT_EQ(s.po->TrailerOfCars->getInteger("Ramp"), 1);
             EXPECT_FALSE(s.group(1)->activeSelf());
         }},
        {F, 4, "pick", 6.1,
         [](MissionScene& s) { EXPECT_EQ(s.gps->MidStatementString, "DRIVE THE CAR AND PARK IT ON THE TRUCK"); }},
        {F, 12, "pick", 12.1,
         [](MissionScene& s) {
             EXPECT_EQ(s.gps->MidStatementString, "DRIVE THE POLICE CAR AND PARK IT ON THE TRUCK");
             EXPECT_EQ(s.gps->CarCamera->target.get(), s.gps->Level13Car1.get());
             EXPECT_TRUE(s.po->Level13Car1Pickup->activeSelf());
             EXPECT_TRUE(s.group(2)->activeSelf());
         }},
        // First-mode drops: 18 s at level 0 (2 + 16), 2 s elsewhere.
        {F, 0, "drop", 2.1,
         [](MissionScene& s) {
             EXPECT_TRUE(s.po->TruckTrailer->enabled());
             EXPECT_FALSE(s.won());
         }},
        // Second mode, level 0: the carrier view after 1 s, its open button after 2 s.
        {E, 0, "pick", 1.1,
         [](MissionScene& s) {
             EXPECT_TRUE(s.po->CutSceneCamera->activeSelf());
             EXPECT_FALSE(s.gps->AnimationOpenPanel->activeSelf());
             EXPECT_TRUE(s.po->SecondModeCar1);
             EXPECT_FALSE(s.followCameraOn());
         }},
        {E, 0, "pick", 2.1, [](MissionScene& s) { EXPECT_TRUE(s.gps->AnimationOpenPanel->activeSelf()); }},
        // Level 1: the tower crane's first button 6 s after the pick.
        {E, 1, "pick", 6.1,
         [](MissionScene& s) {
             EXPECT_EQ(s.gps->SecondModeMidStatementString, "OPERATE TOWER CRANE AND PLACE CONTAINER ON TRAILER");
             EXPECT_TRUE(s.gps->CraneAnimationDownPanel->activeSelf());
             EXPECT_TRUE(s.gps->SMLevel2CraneCamera->activeSelf());
         }},
        // Level 4: the detach button 6 s after the pick, the cut-scene view meanwhile.
        {E, 4, "pick", 5.9, [](MissionScene& s) { EXPECT_FALSE(s.gps->DetachTrailerPanel->activeSelf()); }},
        {E, 4, "pick", 6.1,
         [](MissionScene& s) {
             EXPECT_TRUE(s.gps->DetachTrailerPanel->activeSelf());
             EXPECT_TRUE(s.gps->CutSceneCamera->activeSelf());
             EXPECT_FALSE(s.gps->SecondModeLevelMidStatement->activeSelf());
         }},
        // Tanker levels: a pick before the tanker is hooked up starts nothing.
        {E, 5, "pick", 7,
         [](MissionScene& s) {
             EXPECT_FALSE(s.gps->OilSlider->object().activeSelf());
             EXPECT_FALSE(s.gps->checkoilslider);
             EXPECT_FALSE(s.frozen());
         }},
        // Level 2 has no drop row: the truck stands with the follow camera off.
        {E, 2, "drop", 4,
         [](MissionScene& s) {
             EXPECT_FALSE(s.won());
             EXPECT_FALSE(s.followCameraOn());
         }},
        {E, 6, "drop", 3.2,
         [](MissionScene& s) {
             EXPECT_TRUE(s.won());
             EXPECT_FALSE(s.po->TruckArrow->activeSelf());
         }},
        {E, 3, "drop", 1,
         [](MissionScene& s) {
             EXPECT_NEAR(glm::distance(s.truck().position(), s.gps->SMLevel4TruckPosition->position()), 0, 1e-3);
             EXPECT_TRUE(s.frozen());
         }},
        // The food customers are the delivery characters' business: the stop's customer walks out.
        {E, 9, "Food2", 0.1,
         [](MissionScene& s) {
             auto* walk = s.at("/Levels/SecondMode/SecondLevel10/Props/Customers/Girl_1").getComponent<hw::Animator>();
             EXPECT_EQ(walk->getInteger("Transform"), 1);
             EXPECT_TRUE(s.frozen());
         }},
        // The forklift rescue: the truck gives up control, the forklift takes it 4 s later.
        {E, 12, "OnFork", 4.1,
         [](MissionScene& s) {
             EXPECT_EQ(s.gps->SecondModeMidStatementString, "DRIVE FROKLIFT AND RESCUE BURNING CAR");
             EXPECT_EQ(s.gps->CarCamera->target.get(), s.gps->SMLevel13ForkLift.get());
             EXPECT_FALSE(s.truck().getComponent<hw::VehicleController>()->enabled());
             EXPECT_TRUE(s.group(2)->activeSelf());
             EXPECT_FALSE(s.group(1)->activeSelf());
         }},
    };
    for (auto* drops : {&r})
        for (auto& d : {dropEndsAfter(F, 0, 18), dropEndsAfter(F, 7, 2), dropEndsAfter(E, 1, 2), dropEndsAfter(E, 3, 3),
                        dropEndsAfter(E, 10, 3), dropEndsAfter(E, 14, 3)})
            drops->insert(drops->end(), d.begin(), d.end());
    return r;
}

class StageRow : public testing::TestWithParam<Row> {};

TEST_P(StageRow, ShowsFreezesAndSchedulesAsDesigned) {
    const Row& row = GetParam();
    MissionScene s(row.mode, row.level);
    hw::SceneObject& trigger = s.touch(row.tag);
    // Every stage trigger is used up at once, except the frozen truck's "OnFork".
    if (std::string(row.tag) != "OnFork") {
        EXPECT_FALSE(trigger.activeSelf());
    }
    s.seconds(row.after);
    row.check(s);
}

std::string rowName(const testing::TestParamInfo<Row>& info) {
    std::string tag = info.param.tag;
    return std::string(info.param.mode) + std::to_string(info.param.level) + "_" + tag + "_" +
           std::to_string(static_cast<int>(info.param.after * 10)) + "ds_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(BothModes, StageRow, testing::ValuesIn(rows()), rowName);

// The first-mode oil: stream after 2 s, gauge 2 s later, full in 95 steps; then the truck drives on
// with the next stage group and the cap closed.
TEST(StageRows, FirstModeOilFillsFourSecondsAfterTheStageAndHandsTheTruckBack) {
    MissionScene s(F, 5);
    s.touch("pick");
    s.seconds(5.1);
    EXPECT_TRUE(s.gps->CutSceneCamera->activeSelf());
    EXPECT_TRUE(s.po->Cistern_Cap->enabled());
    s.seconds(2);
    EXPECT_TRUE(s.gps->Oil_Drop->activeSelf());
    EXPECT_FALSE(s.gps->checkoilslider);
    s.seconds(2);
    EXPECT_TRUE(s.gps->checkoilslider);
    s.seconds(2.2);
    EXPECT_FALSE(s.gps->checkoilslider);
    EXPECT_FALSE(s.gps->Oil_Drop->activeSelf());
    EXPECT_EQ(s.po->Cistern_Cap->getInteger("CapOpen"), 1);
    EXPECT_FALSE(s.group(1)->activeSelf());
    EXPECT_TRUE(s.group(2)->activeSelf());
    EXPECT_FALSE(s.truckBody().isKinematic);
    EXPECT_TRUE(s.followCameraOn());
    EXPECT_TRUE(s.gps->CameraBtn->activeSelf());
}

// The second-mode tanker levels: hooked up at "Cistern", fuelled at "pick"; level 5 ends 2 s after
// the gauge is full, level 11 gives the truck back with the next stage group instead.
TEST(StageRows, SecondModeTankerHooksUpThenFuels) {
    for (int level : {5, 11}) {
        SCOPED_TRACE(level);
        MissionScene s(E, level);
        EXPECT_FALSE(s.po->Cistern_Trailer->activeSelf());
        s.touch("Cistern");
        EXPECT_TRUE(s.po->Cistern_Trailer->activeSelf());
        EXPECT_TRUE(s.po->CheckCistern);
        EXPECT_TRUE(s.group(1)->activeSelf());
        s.touch("pick");
        EXPECT_TRUE(s.gps->OilSlider->object().activeSelf());
        EXPECT_TRUE(s.frozen());
        s.seconds(level == 5 ? 6.1 : 4.1);
        EXPECT_TRUE(s.gps->checkoilslider);
        s.seconds(2);
        EXPECT_FALSE(s.gps->OilSlider->object().activeSelf());
        if (level == 5) {
            EXPECT_FALSE(s.po->Cistern_Oil_Drops->activeSelf());
            s.seconds(2.1);
            EXPECT_TRUE(s.won());
        } else {
            EXPECT_EQ(s.po->Cistern_Cap->getInteger("CapOpen"), 1);
            EXPECT_FALSE(s.group(1)->activeSelf());
            EXPECT_TRUE(s.group(2)->activeSelf());
            EXPECT_FALSE(s.truckBody().isKinematic);
        }
    }
}

// The fire truck: two fires, the second gauge starting from 0 again, the level won 2 s after it.
TEST(StageRows, FireTruckPutsOutBothFires) {
    MissionScene s(E, 8);
    s.touch("Firetruck");
    EXPECT_TRUE(s.po->Firetruck_Trailer->activeSelf());
    EXPECT_TRUE(s.po->FiretruckCheck1);
    s.touch("FireCar1");
    s.seconds(2.1);
    EXPECT_TRUE(s.po->Water_Drops->activeSelf());
    s.seconds(4);
    EXPECT_TRUE(s.gps->checkwaterslider);
    s.seconds(2.2);
    EXPECT_FALSE(s.gps->checkwaterslider);
    EXPECT_FALSE(s.po->FiretruckCheck1);
    EXPECT_FALSE(s.gps->Car1FireParticle->activeSelf());
    EXPECT_TRUE(s.group(2)->activeSelf());
    EXPECT_FALSE(s.truckBody().isKinematic);
    EXPECT_EQ(s.gps->WaterCounter, 95);

    s.touch("FireCar2");
    EXPECT_EQ(s.gps->WaterCounter, 0);
    EXPECT_EQ(s.gps->WaterSliderText->text, "0");
    s.seconds(6.1 + 2.2);
    EXPECT_FALSE(s.gps->Car2FireParticle->activeSelf());
    EXPECT_FALSE(s.won());
    s.seconds(2.1);
    EXPECT_TRUE(s.won());
}

// What each second-mode level carries on the truck (level 10's container comes by forklift).
TEST(SecondModeSetUp, EachLevelCarriesItsTrailerAndLoad) {
    struct Carried {
        int level;
        bool trailers, plane, wood, arrow, food, props11, props14;
    };
    const Carried table[] = {
        {0, false, false, false, false, false, false, false}, {1, false, true, false, false, false, false, false},
        {2, true, false, false, false, false, false, false},  {4, true, false, true, false, false, false, false},
        {6, false, false, false, true, false, false, false},  {7, true, false, false, false, false, false, false},
        {9, false, false, false, false, true, false, false},  {10, false, true, false, false, false, false, false},
        {13, false, true, false, false, false, false, true},  {14, false, true, false, false, false, true, false},
    };
    for (const Carried& c : table) {
        SCOPED_TRACE(c.level);
        MissionScene s(E, c.level);
        hw::PlayerObjects& po = *s.po;
        EXPECT_EQ(po.Model_Trailers->activeSelf(), c.trailers);
        EXPECT_EQ(po.Plane_Trailer->activeSelf(), c.plane);
        EXPECT_EQ(po.SMLevel5Wood->activeSelf(), c.wood);
        EXPECT_EQ(po.TruckArrow->activeSelf(), c.arrow);
        EXPECT_EQ(po.Food_Trailer->activeSelf(), c.food);
        EXPECT_EQ(po.SMLevel11Props->activeSelf(), c.props11);
        EXPECT_EQ(po.SMLevel14Props->activeSelf(), c.props14);
    }
}

}  // namespace
