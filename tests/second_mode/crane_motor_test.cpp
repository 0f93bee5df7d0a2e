// The crane's motor runs while its lever is held, and the play scene's vehicles have their sounds.

#include <functional>

#include "../missions/mission_fixture.hpp"
#include "platform/animation.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_sounds.hpp"

namespace {

using hwtest::MissionScene;

TEST(CraneMotor, RunsWhileALeverIsHeld) {
    MissionScene s("Excavator", 1);
    hw::GamePlayScript& g = *s.gps;
    auto* motor = g.SMCraneLevel2->object().getComponent<hw::MotorSound>();
    ASSERT_NE(motor, nullptr);
    s.touch("pick");
    s.seconds(6.1);  // the truck parked under the crane: the down lever shows
    EXPECT_FALSE(motor->running());
    g.SMCraneDownBtn();
    s.seconds(0.5);
    EXPECT_TRUE(motor->running());
    g.SMCraneUpBtn();
    s.seconds(0.1);
    EXPECT_FALSE(motor->running());
}

TEST(CraneMotor, EveryVehicleOfThePlaySceneHasItsSounds) {
    MissionScene s("Forklift", 1);  // the tank level
    int vehicles = 0, voiced = 0, tanks = 0;
    std::function<void(hw::SceneObject&)> visit = [&](hw::SceneObject& o) {
        if (auto* v = o.getComponent<hw::VehicleController>()) {
            ++vehicles;
            auto* sounds = o.getComponent<hw::VehicleSounds>();
            voiced += sounds != nullptr;
            tanks += sounds && v->preset == "army_tank";
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    for (std::size_t i = 0; i < s.engine->scene().rootCount(); ++i) visit(*s.engine->scene().root(i));
    EXPECT_GE(vehicles, 10);
    EXPECT_EQ(voiced, vehicles);
    EXPECT_EQ(tanks, 1);
}

}  // namespace
