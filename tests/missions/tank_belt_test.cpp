// The army tank's tracks: they run only while the tank is faster than 5 km/h, and follow every
// change of speed.

#include "mission_fixture.hpp"
#include "missions/TankBelt.hpp"
#include "platform/scene_object.hpp"

namespace {

using hwtest::MissionScene;

TEST(TankBelt, TheTracksRunOnlyAboveFiveKilometresAnHour) {
    MissionScene s("Forklift", 1);
    s.touch("pick");
    s.seconds(5.1);  // the tank is handed over
    auto* belt = s.gps->LevelTank->object().getComponent<hw::TankBelt>();
    ASSERT_NE(belt, nullptr);
    hw::VehicleController& tank = *s.gps->LevelTank;
    EXPECT_FALSE(belt->Belt->enabled());  // standing at the hand-over
    struct Case {
        float speed;
        bool runs;
    };
    // In this order, so each row changes the state the one before left.
    for (Case c : {Case{20, true}, {5, false}, {5.1f, true}, {4.9f, false}, {0.5f, false}, {32, true}}) {
        tank.speed = c.speed;
        belt->CheckBelt();
        EXPECT_EQ(belt->Belt->enabled(), c.runs) << "at " << c.speed << " km/h";
    }
}

}  // namespace
