// The road hazards: barrier arms, toll gates, traffic cars and their driving, failure zones and
// the coin trail's pointer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../play/play_fixture.hpp"
#include "missions/PlayerObjects.hpp"
#include "platform/animation.hpp"
#include "platform/tween.hpp"
#include "platform/ui.hpp"
#include "play/GamePlayScript.hpp"
#include "world/BarrierControl.hpp"
#include "world/LevelFailed.hpp"
#include "world/Obstacles.hpp"
#include "world/StopCabin.hpp"
#include "world/TrafficCar.hpp"
#include "world/TrafficDriver.hpp"
#include "world_fixture.hpp"

namespace {

using hw::SceneObject;
using hwtest::WorldFixture;

// A barrier's trigger with its arm below it; bodies are put in and taken out of it.
struct Barrier : WorldFixture {
    Barrier() : WorldFixture(false) {}
    // Members are initialised in declaration order, which matters here: the arm is made as a child
    // of this gate, and tween is then taken from the arm. The trigger reaches from x = -10 to 10
    // and z = -7 to 7, so bodies waiting at x = 30 or -30 start outside it.
    SceneObject& gate = make("Barrier", {0, 0, 0}, [](SceneObject& o) {
        auto& c = o.addComponent<hw::BoxCollider>();
        c.size = {20, 4, 14};
        c.center = {0, 2, 0};
        c.isTrigger = true;
        o.addComponent<hw::BarrierControl>();
    });
    SceneObject& arm = make(
        "Arm", {0, 1.1f, -7},
        [](SceneObject& o) {
            auto& t = o.addComponent<hw::Tween>();
            // The tween starts switched off and does not play on being enabled, so any movement
            // seen later was started by the barrier. With pingPong the 2 s duration covers one
            // direction only: 2 s up and 2 s down make the four seconds the tests measure.
            t.setEnabled(false);
            t.property = "rotation";
            t.from = {0, 0, 0};
            t.to = {-80, 0, 0};
            t.duration = 2;
            t.pingPong = true;
            t.playOnEnable = false;
        },
        &gate);
    hw::Tween& tween = *arm.getComponent<hw::Tween>();
    SceneObject& vehicle(const std::string& tag, float x = 30) { return mover(tag + "Body", {x, 1, 0}, tag); }
    // The remainder brings the angle into -180 to 180, so a raised arm reads -80 even if its Euler
    // angle is given as 280.
    float lift() const { return std::remainder(arm.localEulerAngles().x, 360.f); }
    // Puts the body straight at x instead of moving it there, then runs two frames so that the
    // physics can report the entry. Those two frames count towards the arm's time.
    void drive(SceneObject& v, float x) {
        v.setPosition({x, 1, 0});
        frames(2);
    }
};

TEST(BarrierControl, PlayersAndTrafficLiftTheArmForFourSecondsOtherBodiesDoNot) {
    struct Case {
        std::string tag;
        bool lifts;
    };
    for (const Case& c :
         {Case{"Player", true}, Case{"TrafficCar", true}, Case{"Untagged", false}, Case{"Playersss", false}}) {
        Barrier b;
        SceneObject& v = b.vehicle(c.tag);
        // One frame with the body still outside, so that the move to x = 0 is a real entry.
        b.frame();
        b.drive(v, 0);
        EXPECT_EQ(b.tween.isPlaying(), c.lifts) << c.tag;
        if (!c.lifts) continue;
        b.seconds(2);
        EXPECT_NEAR(b.lift(), -80, 2) << c.tag;  // up after its first half
        // The next two checks close in on the end of the cycle: about 3.95 s after the entry the
        // tween is still enabled, about 4.05 s after it no longer is.
        b.seconds(1.95);
        EXPECT_TRUE(b.tween.enabled()) << c.tag;
        b.seconds(0.1);
        EXPECT_FALSE(b.tween.enabled()) << c.tag;
        EXPECT_NEAR(b.lift(), 0, 0.5) << c.tag;  // back down
    }
}

TEST(BarrierControl, ASecondBodyRestartsTheArmAndTheFirstOnesTimeDoesNotStopIt) {
    Barrier b;
    SceneObject& truck = b.vehicle("Player");
    // Starts on the other side of the barrier, so the two bodies enter one at a time.
    SceneObject& car = b.vehicle("TrafficCar", -30);
    b.frame();
    b.drive(truck, 0);
    b.seconds(2);
    b.drive(car, 0);
    // The truck set the arm going two seconds ago. Without a restart, elapsed would read about 2
    // here.
    EXPECT_LT(b.tween.elapsed(), 0.1);
    b.seconds(2.5);  // the truck's four seconds are over, the arm is on its way down
    EXPECT_TRUE(b.tween.isPlaying());
    // Four seconds since the car's entry, and the two frames spent in drive carry the tween just
    // past its end.
    b.seconds(1.5);
    EXPECT_FALSE(b.tween.enabled());
    EXPECT_NEAR(b.lift(), 0, 0.5);
}

struct TollGate : WorldFixture {
    TollGate() : WorldFixture(false) {}
    // Declared before the cabin, whose set-up hands this animator to StopCabin.
    hw::Animator& gate =
        *make("Gate", {0, 0, 0}, [](SceneObject& o) { o.addComponent<hw::Animator>(); }).getComponent<hw::Animator>();
    SceneObject& cabin = make("GateTrigger", {0, 0, 0}, [&](SceneObject& o) {
        auto& c = o.addComponent<hw::BoxCollider>();
        // Reaches from z = -20 to 20 and x = -7 to 7: bodies at z = 60 or -60 are outside, and two
        // vehicles at x = 3 and -3 fit in side by side.
        c.size = {14, 4, 40};
        c.center = {0, 2, 0};
        c.isTrigger = true;
        o.addComponent<hw::StopCabin>().GateAnimation.reset(&gate);
    });
    int open() const { return gate.getInteger("OpenGate"); }
    // One physics step per frame.
    void step() { frame(0.0201); }
};

TEST(StopCabin, OpensForPlayersAndTrafficWhileTheyAreInIt) {
    TollGate g;
    SceneObject& box = g.mover("Crate", {0, 1, 60}, "Untagged");
    SceneObject& truck = g.mover("Truck", {0, 1, -60}, "Player");
    g.frame();
    box.setPosition({0, 1, 5});
    g.frames(3);
    EXPECT_EQ(g.open(), 0);
    EXPECT_TRUE(g.logged("StopCabin Untagged"));  // every entry is written down
    truck.setPosition({0, 1, -5});
    g.frames(3);
    EXPECT_EQ(g.open(), 1);
    EXPECT_TRUE(g.logged("StopCabin Player"));
    truck.setPosition({0, 1, 60});
    g.frames(3);
    EXPECT_EQ(g.open(), 0);
}

// The car came first, so in the step the truck leaves, the car's stay is told before the truck's
// exit: the gate shuts for that step, then the car still inside opens it again.
TEST(StopCabin, WithTwoInTheGateTheOneLeavingClosesItAndTheOtherReopensIt) {
    TollGate g;
    SceneObject& car = g.mover("Car", {3, 1, -60}, "TrafficCar");
    SceneObject& truck = g.mover("Truck", {-3, 1, -60}, "Player");
    g.frame();
    car.setPosition({3, 1, 0});
    truck.setPosition({-3, 1, 5});
    g.frames(3);
    EXPECT_EQ(g.open(), 1);
    truck.setPosition({-3, 1, 80});
    // Single steps from here, because the gate is shut for one step only. Running three frames at
    // once would pass over the 0 and see just the reopened gate.
    g.step();
    EXPECT_EQ(g.open(), 0);
    g.step();
    EXPECT_EQ(g.open(), 1);
    car.setPosition({3, 1, 80});
    g.frames(3);
    EXPECT_EQ(g.open(), 0);
}

// Each tag gets a world of its own. Falling out shows in two ways, CheckDown set and the car
// switched off, and neither may happen in the other zones.
TEST(TrafficCar, FallsOutOnlyIntoAFailureZone) {
    for (std::string zone : {"LevelFail", "Water", "Untagged"}) {
        WorldFixture f(false);
        f.box("Zone", {0, 1, 0}, {10, 4, 10}, 0, true, zone);
        SceneObject& car = f.mover("Car", {0, 1, 40}, "TrafficCar");
        auto& traffic = car.addComponent<hw::TrafficCar>();
        f.frame();
        car.setPosition({0, 1, 0});
        f.frames(3);
        EXPECT_EQ(traffic.CheckDown, zone == "LevelFail") << zone;
        EXPECT_EQ(car.activeSelf(), zone != "LevelFail") << zone;
    }
}

// A square loop of 40 m sides on flat ground, driven anticlockwise seen from above.
struct Loop : WorldFixture {
    SceneObject& route = make("Route", {0, 0, 0}, [](SceneObject&) {});
    std::vector<glm::vec3> corners{{0, 0, 0}, {0, 0, 40}, {-40, 0, 40}, {-40, 0, 0}};
    Loop() {
        // The corners become children of the route in driving order, 160 m round in all. The base
        // and the members are ready by the time this body runs, so make and route can be used.
        for (std::size_t i = 0; i < corners.size(); ++i)
            make(
                "P" + std::to_string(i), corners[i], [](SceneObject&) {}, &route);
    }
    // The car is made at the origin whatever its offset. The driver puts it on the route when
    // frames run: an offset of 10 gives (0, 0, 10) on the first side. Its box is 4.3 m long, so
    // its front is 2.15 m ahead of its position.
    SceneObject& car(float offset, float kmh, const std::string& name = "Car") {
        SceneObject& c = make(name, {0, 0, 0}, [&](SceneObject& o) {
            o.setTag("TrafficCar");
            auto& box = o.addComponent<hw::BoxCollider>();
            box.size = {1.8f, 1.3f, 4.3f};
            box.center = {0, 0.95f, 0};
            auto& b = o.addComponent<hw::RigidBody>();
            b.isKinematic = true;
            auto& d = o.addComponent<hw::TrafficDriver>();
            d.Route.reset(&route);
            d.Offset = offset;
            d.Speed = kmh;
        });
        return c;
    }
    // How far a point is from the loop's sides.
    float offLoop(glm::vec3 p) const {
        float best = 1e9f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            glm::vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
            // The nearest point of a side is found by projecting p onto it and clamping to its
            // ends. For p = (1, 0, 20) and the first side, u = 20 * 40 / 1600 = 0.5, the nearest
            // point is (0, 0, 20) and the distance 1. Neighbouring corners must differ, or this
            // divides by zero.
            float u = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
            best = std::min(best, glm::length(p - (a + (b - a) * u)));
        }
        return best;
    }
};

TEST(TrafficDriver, DrivesRoundItsLoopAndSlowsForTheTurns) {
    Loop l;
    SceneObject& car = l.car(10, 36);
    auto& driver = *car.getComponent<hw::TrafficDriver>();
    l.frame();
    EXPECT_NEAR(glm::length(car.position() - glm::vec3(0, 0, 10)), 0, 1e-3);
    float slowest = 1e9f, farthest = 0;
    // Forty seconds at 60 frames a second. 36 km/h is 10 m/s, which would give 400 m without
    // slowing, so the 300 m asked for below leaves room for the turns.
    for (int i = 0; i < 60 * 40; ++i) {
        l.frame();
        farthest = std::max(farthest, l.offLoop(car.position()));
        // The first eight seconds are left out so that the start does not count as the slowest
        // moment.
        if (i > 60 * 8) slowest = std::min(slowest, driver.kmh());
    }
    EXPECT_GT(driver.travelled(), 300);  // more than two laps
    EXPECT_LT(farthest, 0.01);
    // A right-angle turn between 40 m sides allows about 29 km/h.
    EXPECT_LT(slowest, 30);
    EXPECT_GT(slowest, 25);
    EXPECT_FALSE(driver.parked());
}

TEST(TrafficDriver, StopsShortOfABodyInItsLaneAndGoesOnWhenItIsGone) {
    Loop l;
    SceneObject& car = l.car(0, 40);
    auto& driver = *car.getComponent<hw::TrafficDriver>();
    // Stands 0.6 m off the lane's middle but still across it, from x = -0.65 to 1.85. Its rear is
    // at z = 26, so the gap limits below put the stopped car between z = 15.85 and 21.85.
    SceneObject& truck = l.box("Truck", {0.6f, 1.5f, 30}, {2.5f, 3, 8}, 5000);
    l.seconds(12);
    EXPECT_TRUE(driver.blocked());
    EXPECT_EQ(driver.kmh(), 0);
    float gap = (truck.position().z - 4) - (car.position().z + 2.15f);
    EXPECT_GT(gap, 2);
    EXPECT_LT(gap, 8);
    truck.setActive(false);
    l.seconds(3);
    EXPECT_GT(driver.kmh(), 10);
    // Past the place where the truck stood.
    EXPECT_GT(car.position().z, 30);
}

// A shuttle: out along x = 4.5, a U-turn of 4.5 m round (0, 0, 60), back along x = -4.5, and a
// U-turn at the start again.
struct Shuttle : Loop {
    Shuttle() {
        // The base constructor has already hung the square's four corners on the route. They have
        // to go before the new points come, or the path would run through both sets. The corners
        // vector is left as it was, so offLoop still measures against the square.
        for (std::size_t i = 0; i < route.childCount(); ++i) route.child(i)->setActive(false);
        std::vector<glm::vec3> pts{{4.5f, 0, 0}, {4.5f, 0, 60}};
        // Starts at 30 degrees because (4.5, 0, 60) is already in the list, and ends at 180 with
        // (-4.5, 0, 60), where the way back begins. At 90 degrees the point is (0, 0, 64.5).
        for (int a = 30; a <= 180; a += 30)
            pts.push_back({4.5f * std::cos(glm::radians(float(a))), 0, 60 + 4.5f * std::sin(glm::radians(float(a)))});
        pts.push_back({-4.5f, 0, 0});
        // Stops at 330 degrees: 360 would repeat the first point, to which the loop closes by
        // itself.
        for (int a = 210; a < 360; a += 30)
            pts.push_back({4.5f * std::cos(glm::radians(float(a))), 0, 4.5f * std::sin(glm::radians(float(a)))});
        route.setActive(false);
        while (route.childCount()) engine->destroy(*route.child(0)), frame();
        for (std::size_t i = 0; i < pts.size(); ++i)
            make(
                "Q" + std::to_string(i), pts[i], [](SceneObject&) {}, &route);
        route.setActive(true);
    }
};

TEST(TrafficDriver, TakesAUTurnOnlyWhenThePlayersVehicleIsNotNear) {
    Shuttle l;
    // Forty metres beyond the turn, which is near enough to hold the car back.
    hw::VehicleController& truck = l.vehicle("Truck", "truck1", {0, 0.5f, 100}, false);
    l.package().setActivePlayerVehicle(&truck);
    SceneObject& car = l.car(0, 40);
    auto& driver = *car.getComponent<hw::TrafficDriver>();
    l.seconds(15);
    EXPECT_TRUE(driver.waiting());
    EXPECT_EQ(driver.kmh(), 0);
    EXPECT_NEAR(car.position().z, 60, 2);  // at the turn, still in its lane
    EXPECT_GT(car.position().x, 3.5);
    // Now 240 m from the turn, far enough to let the car go, yet not so far that the driver falls
    // asleep as it does with the vehicle at 900 m.
    truck.object().getComponent<hw::RigidBody>()->teleport({0, 0.5f, 300}, glm::quat(1, 0, 0, 0));
    l.seconds(8);
    EXPECT_FALSE(driver.waiting());
    EXPECT_LT(car.position().x, -3.5);  // round the turn and on the way back
    EXPECT_LT(car.position().z, 55);
}

TEST(TrafficDriver, RestsWhileThePlayersVehicleIsFarAndDrivesWhenItComesNear) {
    Loop l;
    hw::VehicleController& truck = l.vehicle("Truck", "truck1", {0, 0.5f, 900}, false);
    l.package().setActivePlayerVehicle(&truck);
    SceneObject& car = l.car(0, 40);
    auto& driver = *car.getComponent<hw::TrafficDriver>();
    l.seconds(5);
    EXPECT_TRUE(driver.asleep());
    EXPECT_EQ(driver.travelled(), 0);
    EXPECT_FALSE(car.getComponent<hw::RigidBody>()->inWorld());  // costs the physics nothing
    // Twenty metres beyond the loop's far side: near enough to wake the driver, but out of the
    // car's way.
    truck.object().getComponent<hw::RigidBody>()->teleport({-20, 0.5f, 60}, glm::quat(1, 0, 0, 0));
    l.seconds(5);
    EXPECT_FALSE(driver.asleep());
    EXPECT_TRUE(car.getComponent<hw::RigidBody>()->inWorld());
    EXPECT_GT(driver.travelled(), 20);
}

TEST(TrafficDriver, WithoutARoadItParksWhereItStandsAndSaysSoOnce) {
    Loop l;
    SceneObject& car = l.car(0, 40);
    auto& driver = *car.getComponent<hw::TrafficDriver>();
    driver.Route.reset();
    // Off the route on purpose, so that the exact comparison below shows the driver neither moved
    // the car nor set it onto a road.
    car.setPosition({5, 0, 5});
    SceneObject& other = l.car(0, 40, "Other");
    // A loop of one corner is no road either.
    SceneObject& single = l.make("Single", {0, 0, 0}, [](SceneObject&) {});
    l.make(
        "P0", {7, 0, 7}, [](SceneObject&) {}, &single);
    other.getComponent<hw::TrafficDriver>()->Route.reset(&single);
    other.setPosition({-5, 0, 5});
    l.seconds(3);
    EXPECT_TRUE(driver.parked());
    EXPECT_EQ(car.position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(other.position(), glm::vec3(-5, 0, 5));
    int faults = 0;
    for (const std::string& line : l.engine->log().lines())
        if (line.find("TrafficDriver has no road") != std::string::npos) ++faults;
    // One message from each of the two cars, though both were without a road for the whole three
    // seconds.
    EXPECT_EQ(faults, 2);
}

TEST(LevelFailed, AZoneTakesAwayABarrierThatRunsIntoIt) {
    WorldFixture f;
    f.make("Zone", {0, 0.5f, 0}, [](SceneObject& o) {
        // A solid box here, not a trigger, so the zone has to act on a collision. Its top is at y
        // = 1 and both bodies fall onto it from y = 3; only the tag tells them apart.
        o.addComponent<hw::BoxCollider>().size = {10, 1, 10};
        o.addComponent<hw::LevelFailed>();
    });
    SceneObject& barrier = f.box("Barrier", {0, 3, 0}, {1, 1, 1}, 20, false, "RoadBarrier");
    SceneObject& crate = f.box("Crate", {3, 3, 0}, {1, 1, 1}, 20);
    f.seconds(2);
    EXPECT_FALSE(barrier.activeSelf());
    EXPECT_TRUE(crate.activeSelf());
}

// The play scene's first level, with a failure zone dropped onto the player's vehicle.
struct FailZone : hwtest::PlayScene {
    FailZone() : PlayScene("Forklift", 0, 0, 3) {}
    void dropZone() {
        SceneObject& player = *gps->Player;
        SceneObject& zone = engine->scene().createObject("Drop");
        // The zone is put together while inactive and switched on when its size, trigger flag and
        // script are set. The vehicle is already inside by then, so waking the zone is what brings
        // about the contact.
        zone.setActive(false);
        zone.setPosition(player.position());
        auto& c = zone.addComponent<hw::BoxCollider>();
        c.size = {12, 6, 16};
        c.isTrigger = true;
        zone.addComponent<hw::LevelFailed>();
        zone.setActive(true);
        seconds(0.2);
    }
};

TEST(LevelFailed, OnlyABodyTaggedPlayersssLosesALifeThere) {
    FailZone s;
    // Also the starting count expected of the second scene, which is built with the same
    // arguments.
    int lives = s.gps->PlayerHealth;
    s.dropZone();
    EXPECT_EQ(s.gps->PlayerHealth, lives);  // the vehicle's own tag is "Player"
    FailZone t;
    t.gps->Player->setTag("Playersss");
    t.dropZone();
    EXPECT_EQ(t.gps->PlayerHealth, lives - 1);
    EXPECT_EQ(t.gps->PlayerHealthText->text, std::to_string(lives - 1));
    EXPECT_FALSE(t.gps->GameOverPanel->activeSelf());
}

TEST(LevelFailed, TheLastLifeEndsTheLevel) {
    FailZone s;
    s.gps->Player->setTag("Playersss");
    // No lives left before the hit: the count must stay at 0 and not go negative. The timer is set
    // running so that finding it stopped afterwards means something.
    s.gps->PlayerHealth = 0;
    s.gps->TimerStart = true;
    s.dropZone();
    EXPECT_EQ(s.gps->PlayerHealth, 0);
    EXPECT_EQ(s.gps->PlayerHealthText->text, "0");
    EXPECT_FALSE(s.gps->TimerStart);
    EXPECT_TRUE(s.gps->GameOverPanel->activeSelf());
}

TEST(Obstacles, ShowsTheNextCheckpointOrAtTheEndTheEndMarkerAndPointsTheArrowThere) {
    hwtest::PlayScene s("Excavator", 6);
    ASSERT_NE(hw::PlayerObjects::instance, nullptr);
    SceneObject& arrow = *hw::PlayerObjects::instance->TruckArrow;
    auto& scene = s.engine->scene();
    SceneObject& trail = scene.createObject("Trail");
    // The trail stays inactive until its checkpoints and end marker are filled in. Those are
    // hidden too, so one found active later was shown by the course.
    trail.setActive(false);
    auto& course = trail.addComponent<hw::Obstacles>();
    glm::vec3 base = arrow.position();
    std::vector<SceneObject*> points;
    for (int i = 0; i < 3; ++i) {
        SceneObject& p = scene.createObject("CheckPoint" + std::to_string(i), &trail);
        // The checkpoints lie at x = -40, 0 and 40, 50 m ahead of the arrow's starting place, and
        // the end marker 60 m behind it. Neighbouring directions are about 39 degrees apart while
        // aimsAt allows about 2.6, so an arrow on the wrong target fails.
        p.setPosition(base + glm::vec3(40.f * float(i) - 40, 0, 50));
        p.setActive(false);
        course.CheckPoints.emplace_back(&p);
        points.push_back(&p);
    }
    SceneObject& end = scene.createObject("EndPoint", &trail);
    end.setPosition(base + glm::vec3(0, 0, -60));
    end.setActive(false);
    course.EndPoint.reset(&end);
    trail.setActive(true);
    auto aimsAt = [&](SceneObject& target) {
        glm::vec3 d = glm::normalize(target.position() - arrow.position());
        return glm::dot(arrow.forward(), d) > 0.999f;
    };
    for (int index : {0, 1, 2}) {
        course.CoinIndex = index;
        s.seconds(0.05);
        EXPECT_TRUE(points[index]->activeSelf()) << index;
        EXPECT_TRUE(aimsAt(*points[index])) << index;
    }
    EXPECT_FALSE(end.activeSelf());
    // One past the last index, equal to the number of checkpoints, which is what brings up the end
    // marker.
    course.CoinIndex = 3;
    s.seconds(0.05);
    EXPECT_TRUE(end.activeSelf());
    EXPECT_TRUE(aimsAt(end));
    for (SceneObject* p : points) EXPECT_TRUE(p->activeSelf());  // the passed ones are not hidden here
}

}  // namespace
