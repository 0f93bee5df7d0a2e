// The airplane cargo level's three cars: each one parked in the box leaves its copy there and
// hands the next car over (or, the last, shows the box view and its close button).

#include <gtest/gtest.h>

#include "../missions/mission_fixture.hpp"
#include "missions/CarTrigger.hpp"
#include "play/GamePlayScript.hpp"
#include "second_mode/SMLevel3.hpp"

namespace {

using hwtest::MissionScene;

struct Row {
    int car;           // the car that parks, 0-based
    const char* text;  // the stage text that follows ("" keeps the one before)
    bool closeShown;   // the close button and the box view come with it
};

hw::SceneObject& parkingTrigger(MissionScene& s, int car) {
    hw::SceneObject& marker = s.gps->Level3CarPickups.at(static_cast<std::size_t>(car)).checked();
    return *marker.child(marker.childCount() - 1);
}

TEST(AirplaneCargoLevel, EachParkedCarStaysInTheBoxAndHandsOverTheNext) {
    const Row rows[] = {
        {0, "DRIVE THE SECOND CAR AND PARK IT ON THE TRUCK", false},
        {1, "DRIVE THE THIRD CAR AND PARK IT ON THE TRUCK", false},
        {2, "", true},
    };
    MissionScene s("Excavator", 2);
    ASSERT_TRUE(hw::SMLevel3::instance);
    s.gps->CheckLevelAfterCargoBoxAnimation();
    s.seconds(1.0 / 60);
    for (const Row& r : rows) {
        SCOPED_TRACE("car " + std::to_string(r.car + 1));
        auto& cars = s.gps->Level3PlayerCars;
        hw::VehicleController& car = cars.at(static_cast<std::size_t>(r.car)).checked();
        ASSERT_TRUE(car.object().activeSelf());
        EXPECT_EQ(s.gps->CarCamera->target.get(), &car);
        hw::SceneObject& trigger = parkingTrigger(s, r.car);
        ASSERT_EQ(trigger.tag(), "Car" + std::to_string(r.car + 1) + "Park");
        car.object().getComponent<hw::CarTrigger>()->onTriggerEnter(*trigger.getComponent<hw::Collider>());
        s.seconds(2.0 / 60);
        EXPECT_FALSE(car.object().activeSelf());
        EXPECT_TRUE(s.gps->Level3CargoBoxDummyCars.at(static_cast<std::size_t>(r.car))->activeSelf());
        EXPECT_FALSE(s.gps->Level3CarPickups.at(static_cast<std::size_t>(r.car))->activeSelf());
        EXPECT_EQ(s.gps->AnimationClosePanel->activeSelf(), r.closeShown);
        EXPECT_EQ(s.gps->CutSceneCamera->activeSelf(), r.closeShown);
        EXPECT_EQ(s.followCameraOn(), !r.closeShown);
        if (*r.text) {
            EXPECT_EQ(s.gps->SecondModeMidStatementString, r.text);
        }
        if (r.car < 2) {
            auto next = static_cast<std::size_t>(r.car + 1);
            EXPECT_TRUE(cars.at(next)->object().activeSelf());
            EXPECT_TRUE(cars.at(next)->canControl);
            EXPECT_FALSE(s.gps->Level3DummyCars.at(next)->activeSelf());
            EXPECT_TRUE(s.gps->Level3CarPickups.at(next)->activeSelf());
            // Its driving buttons come back 6 s after the parking.
            EXPECT_FALSE(s.gps->DriveControl_Buttons->activeSelf());
            s.seconds(6.05);
            EXPECT_TRUE(s.gps->DriveControl_Buttons->activeSelf());
        }
    }
}

TEST(AirplaneCargoLevel, ACarsParkingReportedAgainCountsOnce) {
    MissionScene s("Excavator", 2);
    s.gps->CheckLevelAfterCargoBoxAnimation();
    s.seconds(1.0 / 60);
    hw::SMLevel3::instance->OnSecondModeLevel3Car1();
    s.seconds(6.05);
    hw::SMLevel3::instance->OnSecondModeLevel3Car1();
    s.seconds(1.0 / 60);
    // Had it counted again, the second car's buttons would be hidden for another 6 s.
    EXPECT_TRUE(s.gps->DriveControl_Buttons->activeSelf());
    EXPECT_TRUE(s.gps->Level3PlayerCars.at(1)->object().activeSelf());
    EXPECT_FALSE(s.gps->Level3CargoBoxDummyCars.at(1)->activeSelf());
}

}  // namespace
