/*
 * Drives trucks, cars, trailers and the follow camera through the physics fixture and checks the
 * outcome, mostly within tolerances. A test writes a DrivingIntent into package().scripted, which
 * stays in force until replaced, and then advances the world with seconds(). Limits that could be
 * broken for a moment only, such as tilt, hitch gap or view angle, are sampled frame by frame and
 * kept as a worst value. The translation of keys, gamepad and on-screen controls is tested apart
 * from physics, with one test following a key press through to a moving truck.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.hpp"
#include "platform/driving.hpp"

using hwtest::PhysicsFixture;

namespace {

// Angle about the vertical axis in radians: 0 toward +z, pi / 2 toward +x. It jumps between pi and
// -pi when facing -z, so differences between two headings need unwrapping.
float heading(const hw::SceneObject& o) {
    glm::vec3 f = o.forward();
    return std::atan2(f.x, f.z);
}

TEST(Vehicle, AcceleratesUnderThrottleAndKeepsItsTopSpeed) {
    PhysicsFixture f;
    auto& truck = f.vehicle("Truck", "truck3", {0, 0.2f, 0});
    f.seconds(1);
    EXPECT_LT(truck.speed, 0.5f);  // standing on its wheels
    glm::vec3 start = truck.object().position();
    f.package().scripted.throttle = 1;
    f.seconds(4);  // a heavy truck: about 9 s to 60 km/h unladen
    EXPECT_GT(truck.speed, 15);
    EXPECT_GT(truck.forwardSpeed(), 15);
    EXPECT_GT(glm::dot(truck.object().position() - start, glm::vec3(0, 0, 1)), 10);
    // Set while the truck is under way, and the controller must follow it from then on: the speed
    // settles between 25 and 31.5.
    truck.maxSpeed = 30;
    f.seconds(6);
    EXPECT_LE(truck.speed, 31.5f);
    EXPECT_GT(truck.speed, 25);
    EXPECT_NEAR(truck.object().position().x, start.x, 0.5f);  // straight on
    EXPECT_EQ(truck.wheelsOnGround(), 6);
    ASSERT_EQ(truck.wheelCount(), 6u);
    // A wheel standing on ground at height 0 has its hub one radius up, so with a radius of 0.5
    // the hub lies between 0.45 and 0.55.
    EXPECT_NEAR(truck.wheelPosition(0).y, truck.tuning()->wheels[0].radius, 0.05f);  // standing on the road
}

TEST(Vehicle, EveryPresetReachesItsTopSpeedTurnsHardAndStaysOnItsWheels) {
    for (const char* preset : {"truck1", "truck2", "truck3", "truck4", "truck5", "forklift", "army_tank", "sports_car",
                               "police_car", "fire_truck"}) {
        // Each preset gets its own world, so no vehicle meets the one before it.
        PhysicsFixture f;
        auto& v = f.vehicle("V", preset, {0, 0.2f, 0});
        f.seconds(0.5);
        f.package().scripted = {.throttle = 1};
        f.seconds(12);
        // For a top speed of 100 these two limits accept anything between 90 and 101.5.
        EXPECT_GT(v.speed, v.maxSpeed * 0.9f) << preset;
        EXPECT_LT(v.speed, v.maxSpeed + 1.5f) << preset;
        f.package().scripted = {.throttle = 1, .steer = 1};
        float lowestUp = 1;
        for (int i = 0; i < 4 * 60; ++i) {
            f.seconds(1.0 / 60);
            // up().y is the cosine of the tilt, so 0.9 stands for about 26 degrees. The lowest
            // value is kept because a vehicle that tips and falls back would look fine at the end.
            lowestUp = std::min(lowestUp, v.object().up().y);
        }
        EXPECT_GT(lowestUp, 0.9f) << preset;
        EXPECT_EQ(v.wheelsOnGround(), static_cast<int>(v.wheelCount())) << preset;
    }
}

TEST(Vehicle, SteersTheWayItIsToldAndReverses) {
    PhysicsFixture f;
    auto& car = f.vehicle("Car", "sports_car", {0, 0.2f, 0});
    f.seconds(0.5);
    f.package().scripted = {.throttle = 0.5f, .steer = 1};
    f.seconds(2);
    EXPECT_GT(heading(car.object()), 0.3f);  // right turns +z toward +x
    EXPECT_GT(car.object().position().x, 1);
    f.package().scripted = {.brake = 1};
    f.seconds(6);
    EXPECT_LT(car.forwardSpeed(), -5);  // stopped, then backing up
    // Reversing has its own limit in the tuning; with 20 the speed may reach -21.5.
    EXPECT_GE(car.forwardSpeed(), -car.tuning()->maxReverseSpeed - 1.5f);
}

// Brings a truck above 40 km/h, applies one way of stopping, and allows it the seconds given in
// within.
TEST(Vehicle, StopsWithBrakeHandBrakeOrSpeedSetToZero) {
    struct Case {
        const char* name;
        std::function<void(PhysicsFixture&, hw::VehicleController&)> stop;
        double within;
    };
    std::vector<Case> cases = {
        {"brake", [](PhysicsFixture& f, hw::VehicleController&) { f.package().scripted = {.brake = 1}; }, 3.5},
        {"hand brake", [](PhysicsFixture& f, hw::VehicleController&) { f.package().scripted = {.handBrake = true}; },
         4.5},
        {"speed 0",
         [](PhysicsFixture& f, hw::VehicleController& v) {
             f.package().scripted = {};
             // Writing speed acts on the moving body itself, so the truck must be still within
             // about three frames, far sooner than a brake could manage.
             v.speed = 0;
         },
         0.05},
        {"game brake input, no control",
         [](PhysicsFixture& f, hw::VehicleController& v) {
             f.package().scripted = {};
             // Without control the driver's input no longer counts, yet a hand brake set directly
             // by the game must still work.
             v.canControl = false;
             v.handbrakeInput = 1;
         },
         4.5},
    };
    for (auto& c : cases) {
        PhysicsFixture f;
        auto& truck = f.vehicle("Truck", "truck3", {0, 0.2f, 0});
        f.seconds(0.5);
        f.package().scripted.throttle = 1;
        f.seconds(7);
        ASSERT_GT(truck.speed, 40) << c.name;
        c.stop(f, truck);
        float slowest = truck.speed;
        for (double t = 0; t < c.within; t += 1.0 / 60) {
            f.seconds(1.0 / 60);
            // The slowest moment counts, not the final one: a brake still held after the stop
            // backs the truck up, and its speed could be over 1 again.
            slowest = std::min(slowest, truck.speed);
        }
        EXPECT_LT(slowest, 1) << c.name;
    }
}

// Each case takes away one condition for driving, then asks for full throttle and steering for 3
// s. The 0.3 m allowed leaves room for the suspension to settle.
TEST(Vehicle, DoesNotMoveWithoutEngineControlOrWhileFrozen) {
    struct Case {
        const char* name;
        std::function<void(hw::VehicleController&)> setUp;
    };
    std::vector<Case> cases = {
        {"engine off", [](hw::VehicleController& v) { v.killEngine(); }},
        {"no can-control", [](hw::VehicleController& v) { v.canControl = false; }},
        {"controller disabled", [](hw::VehicleController& v) { v.setEnabled(false); }},
        {"kinematic", [](hw::VehicleController& v) { v.body()->isKinematic = true; }},
        {"top speed 0", [](hw::VehicleController& v) { v.maxSpeed = 0; }},
    };
    for (auto& c : cases) {
        PhysicsFixture f;
        auto& truck = f.vehicle("Truck", "truck3", {0, 0.2f, 0});
        f.seconds(0.5);
        // Applied after the truck has come to rest on its wheels, so start is a standing position
        // and not one in mid-drop.
        c.setUp(truck);
        glm::vec3 start = truck.object().position();
        f.package().scripted = {.throttle = 1, .steer = 1};
        f.seconds(3);
        EXPECT_LT(glm::length(truck.object().position() - start), 0.3f) << c.name;
        EXPECT_LT(truck.speed, 1) << c.name;
    }
}

// Holding the top speed must not cancel the motion of falling, or a tilted vehicle would hang in
// the air. Free fall from 8 m takes about 1.3 s, so 3 s is ample.
TEST(Vehicle, AVehicleHeldToTopSpeedZeroStillFalls) {
    PhysicsFixture f;
    auto& truck = f.vehicle("Truck", "truck3", {0, 8, 0});
    truck.object().setEulerAngles({30, 0, 0});  // nose down: falling runs partly along it
    truck.maxSpeed = 0;
    f.seconds(3);
    EXPECT_LT(truck.object().position().y, 1.5f);
}

TEST(Vehicle, EveryControllableVehicleTakesTheDriversInput) {
    PhysicsFixture f;
    auto& a = f.vehicle("A", "truck1", {0, 0.2f, 0});
    auto& b = f.vehicle("B", "police_car", {10, 0.2f, 0});
    // The last argument makes this vehicle one the driver cannot control, so it must stay put
    // while the other two move.
    auto& idle = f.vehicle("C", "forklift", {-10, 0.2f, 0}, false);
    f.seconds(0.5);
    EXPECT_EQ(f.package().activePlayerVehicle(), &a);  // the first that can be driven
    f.package().scripted.throttle = 1;
    f.seconds(2);
    EXPECT_GT(a.speed, 5);
    EXPECT_GT(b.speed, 5);
    EXPECT_LT(idle.speed, 0.5f);
    // With externalIntent set, the car obeys its own intent and ignores the scripted throttle,
    // which is still on and keeps driving the first truck.
    b.externalIntent = true;  // a bot takes over the car and stops it
    b.intent = {.handBrake = true};
    f.seconds(3);
    EXPECT_GT(a.speed, 10);
    EXPECT_LT(b.speed, 1);
}

// Truck with hitched trailer. The members are initialised in the order they are declared: the
// world, the truck in it, then the trailer that needs the truck, so they must not be reordered.
struct Rig {
    PhysicsFixture f;
    hw::VehicleController& truck = f.vehicle("Truck", "truck3", {0, 0.1f, 0});
    hw::Trailer& trailer = f.trailer(truck, {0, 0.1f, -7.4f});
    // Worst values over all calls of run(); they are not reset between the phases of a test.
    float worstGap = 0, lowestUp = 1;
    // Steps one frame at a time so that no short peak slips between two samples. The gap counts
    // only while hitched, since a trailer left behind would make it grow without meaning.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            f.seconds(1.0 / 60);
            if (trailer.hitched()) worstGap = std::max(worstGap, trailer.hitchGap());
            lowestUp = std::min(lowestUp, trailer.object().up().y);
            // std::max and std::min keep their first argument when the second is NaN, so a broken
            // simulation would leave the worst values looking good. The assertion leaves only
            // run(), not the calling test.
            ASSERT_TRUE(std::isfinite(trailer.object().position().x));
        }
    }
};

// Adds up the heading changes until the truck has gone once round, with 60 s as the limit, then
// straightens and backs up.
TEST(Trailer, FollowsAFullTurnAndReversingWithoutComingApart) {
    Rig r;
    r.run(0.5);
    ASSERT_TRUE(r.trailer.hitched());
    r.f.package().scripted = {.throttle = 0.6f, .steer = 1};
    float turned = 0, last = heading(r.truck.object());
    for (int i = 0; i < 60 * 60 && turned < glm::two_pi<float>(); ++i) {
        r.run(1.0 / 60);
        float h = heading(r.truck.object());
        float d = h - last;
        // Undoes the jump of heading() at pi. Going from 3.13 to -3.13 gives -6.26, and adding 2
        // pi turns that into the true step of about 0.02.
        if (d > glm::pi<float>()) d -= glm::two_pi<float>();
        if (d < -glm::pi<float>()) d += glm::two_pi<float>();
        turned += d;
        last = h;
    }
    EXPECT_GE(turned, glm::two_pi<float>());
    r.f.package().scripted = {.throttle = 0.6f};  // straighten out, then back up
    r.run(6);
    r.f.package().scripted = {.brake = 1};
    r.run(8);
    EXPECT_LT(r.truck.forwardSpeed(), -2);  // backing up with the trailer on
    EXPECT_LT(r.worstGap, 0.15f);
    EXPECT_GT(r.lowestUp, 0.9f);
    // The trailer stays behind the truck, not beside or on top of it.
    glm::vec3 back = r.trailer.object().position() - r.truck.object().position();
    // The offset is projected on the truck's own forward axis, so the check holds whichever way
    // the rig faces after the turn.
    EXPECT_LT(glm::dot(back, r.truck.object().forward()), -3);
    EXPECT_LT(std::fabs(back.y), 1);
}

TEST(Trailer, StaysBehindOnceDetachedAndCanBeFrozen) {
    Rig r;
    r.run(0.5);
    r.f.package().scripted.throttle = 1;
    r.run(3);
    r.f.package().scripted = {.handBrake = true};
    r.run(4);
    glm::vec3 left = r.trailer.object().position();
    // Detaches through the operation's name, where the landing leg test calls detach() directly.
    r.f.engine->callOp(r.trailer, "DetachTrailer");
    EXPECT_FALSE(r.trailer.hitched());
    r.f.package().scripted = {.throttle = 1};
    r.run(4);
    // Up to a metre is allowed for settling after the release, while the truck must get over 20 m
    // away from the same spot.
    EXPECT_LT(glm::length(r.trailer.object().position() - left), 1.0f);
    EXPECT_GT(glm::length(r.truck.object().position() - left), 20);
    EXPECT_GT(r.lowestUp, 0.9f);
    r.trailer.body()->isKinematic = true;
    r.run(1);
    EXPECT_LT(glm::length(r.trailer.object().position() - left), 1.0f);
}

TEST(VehicleCamera, FollowsAtItsDistanceAndHeightAndSwitchesTarget) {
    PhysicsFixture f;
    auto& truck = f.vehicle("Truck", "truck3", {0, 0.1f, 0});
    auto& car = f.vehicle("Car", "sports_car", {40, 0.1f, 40}, false);
    auto& rig = f.make("CarCamera", {0, 50, 50}, [&](hw::SceneObject& o) {
        auto& cam = o.addComponent<hw::VehicleCamera>();
        cam.distance = 16;
        cam.height = 7.5f;
    });
    auto& cam = *rig.getComponent<hw::VehicleCamera>();
    cam.setTarget(&truck);
    // Splits the offset into its horizontal length and its height, so an error in one cannot make
    // up for the other. The tolerance is a parameter because the view lags while the truck
    // accelerates.
    auto check = [&](hw::VehicleController& v, float d, float h, float tol) {
        glm::vec3 off = rig.position() - v.object().position();
        EXPECT_NEAR(glm::length(glm::vec2(off.x, off.z)), d, tol);
        EXPECT_NEAR(off.y, h, tol);
        EXPECT_LT(glm::dot(off, v.object().forward()), 0);                              // behind it
        EXPECT_GT(glm::dot(rig.forward(), v.object().position() - rig.position()), 0);  // looking at it
    };
    f.seconds(0.1);
    // The camera was placed at (0, 50, 50), so being in position after 0.1 s means the first
    // target is taken up without a slow approach.
    check(truck, 16, 7.5f, 0.1f);
    f.package().scripted = {.throttle = 1};
    f.seconds(4);
    check(truck, 16, 7.5f, 4);  // trailing behind while it pulls away
    f.engine->setTimeScale(0);  // paused, the view holds still
    glm::vec3 held = rig.position();
    f.seconds(0.5);
    // Exact equality on purpose: with no game time passing, not even a small easing step may
    // happen.
    EXPECT_EQ(rig.position(), held);
    f.engine->setTimeScale(1);
    f.package().scripted = {.handBrake = true};
    f.seconds(6);
    check(truck, 16, 7.5f, 0.2f);

    cam.setTarget(&car);
    cam.distance = 8;
    cam.height = 2.5f;
    f.seconds(1.0 / 60);
    // One frame and 1 cm: the view jumps to the new target and does not glide the 50 m or so
    // between the vehicles.
    check(car, 8, 2.5f, 0.01f);  // a new target is picked up at once

    f.package().changeCamera();
    f.seconds(1.0 / 60);
    EXPECT_TRUE(cam.firstPerson());
    // driverEye is given in the vehicle's own coordinates; the fourth component of 1 makes the
    // matrix apply its translation as well.
    glm::vec3 eye = glm::vec3(car.object().worldMatrix() * glm::vec4(car.tuning()->driverEye, 1));
    EXPECT_LT(glm::length(rig.position() - eye), 0.01f);
    f.engine->input().press(hw::Key::C);  // the player's key does the same
    f.seconds(1.0 / 60);
    EXPECT_FALSE(cam.firstPerson());
}

// Only 0 and 2 are taken. From a fresh start a refused value and a reset to 0 look alike, so the
// last part sets 2 first and then tries 1: the stored 2 must survive.
TEST(VehiclePackage, ControlSchemeTakesOnlyTouchButtonsOrWheel) {
    struct Case {
        int set, expect;
    };
    for (auto [set, expect] : std::vector<Case>{{2, 2}, {0, 0}, {1, 0}, {7, 0}, {-1, 0}}) {
        PhysicsFixture f;
        f.package().setControlScheme(set);
        EXPECT_EQ(f.package().controlScheme(), expect) << set;
    }
    PhysicsFixture f;
    f.package().setControlScheme(2);
    f.package().setControlScheme(1);
    EXPECT_EQ(f.engine->settings().controlScheme, 2);
}

// Each case fills a fresh Input, and the resulting intent must match in every field, so a control
// that leaks into another one shows up too.
TEST(DrivingIntent, ComesFromKeysGamepadAndTheSchemesOnScreenControls) {
    struct Case {
        const char* name;
        std::function<void(hw::Input&)> feed;
        int scheme;
        hw::DrivingIntent want;
    };
    std::vector<Case> cases = {
        {"nothing", [](hw::Input&) {}, 0, {}},
        {"arrows", [](hw::Input& i) { i.press(hw::Key::Up), i.press(hw::Key::Left); }, 0, {.throttle = 1, .steer = -1}},
        {"wasd", [](hw::Input& i) { i.press(hw::Key::S), i.press(hw::Key::D); }, 0, {.brake = 1, .steer = 1}},
        {"both ways cancel", [](hw::Input& i) { i.press(hw::Key::A), i.press(hw::Key::Right); }, 0, {}},
        {"space", [](hw::Input& i) { i.press(hw::Key::Space); }, 2, {.handBrake = true}},
        {"gamepad",
         [](hw::Input& i) {
             // Stick and trigger values pass through unchanged: half a stick is a steer of 0.5.
             i.gamepad = {.connected = true, .leftStick = {0.5f, 0}, .rightTrigger = 0.7f, .handBrake = true};
         },
         0,
         {.throttle = 0.7f, .steer = 0.5f, .handBrake = true}},
        {"gamepad stick at rest",
         [](hw::Input& i) {
             // A sideways 0.1 counts as rest, so a stick that does not centre perfectly will not
             // steer. The 0.9 lies on the other axis, which has no effect on driving.
             i.gamepad = {.connected = true, .leftStick = {0.1f, 0.9f}};
         },
         0,
         {}},
        {"unplugged gamepad", [](hw::Input& i) { i.gamepad = {.connected = false, .rightTrigger = 1}; }, 0, {}},
        {"touch buttons",
         [](hw::Input& i) {
             i.onScreen.accelerate = true;
             i.onScreen.right = true;
         },
         0,
         {.throttle = 1, .steer = 1}},
        {"buttons ignored by the wheel scheme", [](hw::Input& i) { i.onScreen.accelerate = true; }, 2, {}},
        {"steering wheel",
         [](hw::Input& i) {
             // The wheel's sign carries over to steer: negative is left, as with the arrow keys.
             i.onScreen.wheel = -0.4f;
             i.onScreen.throttlePedal = 0.8f;
         },
         2,
         {.throttle = 0.8f, .steer = -0.4f}},
        {"wheel ignored by the button scheme", [](hw::Input& i) { i.onScreen.wheel = 1; }, 0, {}},
        {"out of range", [](hw::Input& i) { i.onScreen.wheel = 9, i.onScreen.brakePedal = NAN; }, 2, {.steer = 1}},
    };
    for (auto& c : cases) {
        hw::Input in;
        c.feed(in);
        EXPECT_EQ(hw::intentFromInput(in, c.scheme), c.want) << c.name;
    }
}

// Covers the whole way from key to motion. The key is pressed once and not released, so it must
// count as held for the full 2 s.
TEST(DrivingIntent, TheKeyboardDrivesThePlayersVehicle) {
    PhysicsFixture f;
    auto& truck = f.vehicle("Truck", "truck2", {0, 0.2f, 0});
    f.seconds(0.5);
    f.engine->input().press(hw::Key::W);
    f.seconds(2);
    EXPECT_GT(truck.speed, 5);
    EXPECT_EQ(truck.throttleInput, 1);
}

}  // namespace

namespace {

// How far off the middle of the view a point is, degrees.
float offView(const hw::SceneObject& camera, glm::vec3 point) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN, hence the clamp. A product of 0.927 gives about 22 degrees.
    return glm::degrees(
        std::acos(std::clamp(glm::dot(camera.forward(), glm::normalize(point - camera.position())), -1.f, 1.f)));
}

// Truck with a follow camera and, if asked for, a trailer; without one the trailer pointer stays
// null, so only tests passing true may use it. The camera's target is set once the vehicles exist,
// and half a second lets them settle.
struct ChaseRig {
    PhysicsFixture f;
    hw::VehicleController& truck = f.vehicle("Truck", "truck1", {0, 0.1f, 0});
    hw::Trailer* trailer = nullptr;
    hw::SceneObject& camera = f.make("CarCamera", {0, 20, -20}, [&](hw::SceneObject& o) {
        auto& cam = o.addComponent<hw::VehicleCamera>();
        cam.distance = 22;
        cam.height = 10;
        cam.verticalOffset = 2.5f;
    });
    explicit ChaseRig(bool withTrailer) {
        if (withTrailer) trailer = &f.trailer(truck, {0, 0.1f, -7.4f});
        camera.getComponent<hw::VehicleCamera>()->setTarget(&truck);
        f.seconds(0.5);
    }
};

}  // namespace

TEST(VehicleCamera, KeepsCabAndTrailerInViewThroughATightTurn) {
    ChaseRig r(true);
    r.f.package().scripted = {.throttle = 1};
    r.f.seconds(4);
    float worstCab = 0, worstTrailer = 0;
    for (int i = 0; i < 4 * 60; ++i) {
        // The throttle is switched off from 20 km/h upward and on below it, which keeps the speed
        // nearly steady so that the turn stays tight.
        r.f.package().scripted = {.throttle = r.truck.forwardSpeed() < 20 ? 0.6f : 0.f, .steer = 1};
        r.f.seconds(1.0 / 60);
        worstCab = std::max(worstCab, offView(r.camera, r.truck.object().position()));
        worstTrailer = std::max(worstTrailer, offView(r.camera, r.trailer->object().position()));
    }
    // 1 radian is about 57 degrees; without a proper turn the view limits below would be met by
    // driving straight.
    EXPECT_GT(std::fabs(heading(r.truck.object())), 1);  // it did turn hard
    // A 60 degree view: both stay well inside its half width.
    EXPECT_LT(worstCab, 22);
    EXPECT_LT(worstTrailer, 22);
}

TEST(VehicleCamera, ClimbsWhileReversingAndSettlesBackAfter) {
    ChaseRig r(false);
    // The height at rest serves as reference for both the climb and the return.
    float level = r.camera.position().y;
    r.f.package().scripted = {.brake = 1};
    r.f.seconds(4);
    ASSERT_LT(r.truck.forwardSpeed(), -3);
    EXPECT_GT(r.camera.position().y, level + 2);
    // Its aim moves behind the truck, to show where it is going.
    glm::vec3 toTruck = r.truck.object().position() - r.camera.position();
    // 0.9999 is the cosine of about 0.8 degrees, so the line of sight must pass the truck's origin
    // by more than that.
    EXPECT_LT(glm::dot(r.camera.forward(), glm::normalize(toTruck)), 0.9999f);
    r.f.package().scripted = {.handBrake = true};
    r.f.seconds(6);
    EXPECT_NEAR(r.camera.position().y, level, 0.5f);
}

TEST(VehicleCamera, NeverStandsInsideAWallOrUnderTheGround) {
    struct Case {
        const char* what;
        glm::vec3 wallAt, wallSize;
        float orbitPitch;
    };
    // The box of "dragged low" is buried at -50, out of the way, so that case is about the ground
    // alone.
    for (const Case& c :
         {Case{"wall behind", {0, 5, -12}, {30, 10, 2}, 0}, Case{"gantry over the camera", {0, 9, -20}, {30, 1, 10}, 0},
          Case{"dragged low", {0, -50, 0}, {1, 1, 1}, -60}}) {
        ChaseRig r(false);
        hw::SceneObject& wall = r.f.box("Wall", c.wallAt, c.wallSize, 0);
        auto& cam = *r.camera.getComponent<hw::VehicleCamera>();
        cam.minPitch = -80;  // let the drag try to push the view under the road
        cam.orbitPitch = c.orbitPitch;
        // Far longer than the 2 s simulated, so the view cannot swing back by itself before it is
        // checked.
        cam.orbitReturnDelay = 100;
        r.f.seconds(2);
        // Corners of the wall: for "wall behind" lo is (-15, 0, -13) and hi is (15, 10, -11).
        glm::vec3 p = r.camera.position(), lo = c.wallAt - c.wallSize / 2.f, hi = c.wallAt + c.wallSize / 2.f;
        // The point must lie between the corners on all three axes to be inside; clear on a single
        // axis is enough to be outside. The 0.2 m added also catches a view pressed right against
        // the surface.
        bool inside = glm::all(glm::greaterThan(p, lo - 0.2f)) && glm::all(glm::lessThan(p, hi + 0.2f));
        EXPECT_FALSE(inside) << c.what << ": " << p.x << ", " << p.y << ", " << p.z;
        EXPECT_GT(p.y, 0.2f) << c.what;
        if (c.orbitPitch < 0) continue;  // the road itself stays: no way back out
        EXPECT_LT(offView(r.camera, r.truck.object().position()), 30) << c.what;
        // With the obstacle gone the view must return to its distance and not stay close in.
        r.f.engine->destroy(wall);
        r.f.seconds(3);
        EXPECT_GT(glm::length(r.camera.position() - r.truck.object().position()), 15) << c.what << ": back out";
    }
}

// Whether `p` lies within the object's box collider, `margin` m round it.
bool insideBox(const hw::SceneObject& o, glm::vec3 p, float margin = 0.3f) {
    // Only for objects that carry a BoxCollider.
    const auto* box = o.getComponent<hw::BoxCollider>();
    // In the object's own coordinates a turned box becomes an upright one, and three comparisons
    // with half its size are enough.
    glm::vec3 local = glm::vec3(glm::inverse(o.worldMatrix()) * glm::vec4(p, 1)) - box->center;
    return glm::all(glm::lessThan(glm::abs(local), box->size / 2.f + margin));
}

TEST(VehicleCamera, NeverStandsInsideTheRigItFollows) {
    // The rig put at once where the view stood, turned round and lifted so the cab holds the
    // view's spot (a respawn, a stage placing the truck): the view must not ease through it,
    // nor stay inside it when it does not see the jump (a put as short as a frame's drive).
    struct Case {
        const char* what;
        float jumpDistance;
    } cases[] = {{"seen as a jump", 4}, {"not seen as a jump", 1000}};
    for (const Case& c : cases) {
        ChaseRig r(true);
        // 1000 m is more than the rig moves, so in the second case the camera takes the put for
        // ordinary driving.
        r.camera.getComponent<hw::VehicleCamera>()->jumpDistance = c.jumpDistance;
        hw::RigidBody& cab = *r.truck.body();
        hw::RigidBody& trailer = *r.trailer->body();
        // Somewhat below the camera, so that the cab's body, which rises above its origin,
        // encloses the view.
        glm::vec3 spot = r.camera.position() - glm::vec3(0, 1.5f, 0);
        glm::quat back = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
        // Kinematic bodies stay where they are put. Otherwise the lifted rig would drop out of the
        // view's place and the test would lose its subject.
        cab.isKinematic = trailer.isKinematic = true;
        cab.teleport(spot, back);
        // The hitch offset is turned along with the cab: (0, 0, -7.4) becomes (0, 0, 7.4), which
        // is behind a truck now facing -z.
        trailer.teleport(spot + back * glm::vec3(0, 0, -7.4f), back);
        // Confirms that the setup does enclose the view; if it did not, finding zero frames inside
        // would prove nothing.
        ASSERT_TRUE(insideBox(r.truck.object(), r.camera.position() + glm::vec3(0, 0.5f, 0)));
        int inside = 0;
        for (int i = 0; i < 3 * 60; ++i) {
            r.f.seconds(1.0 / 60);
            // Adds 1 for a frame in which the view is inside either box, over 180 frames.
            inside +=
                insideBox(r.truck.object(), r.camera.position()) || insideBox(r.trailer->object(), r.camera.position());
        }
        EXPECT_EQ(inside, 0) << c.what;
        // And it watches the rig from behind and above again.
        EXPECT_LT(offView(r.camera, r.truck.object().position()), 30) << c.what;
        EXPECT_GT(r.camera.position().y, r.truck.object().position().y + 2) << c.what;
    }
}

// Steers for the same quarter of a second at rest and at 50 km/h and compares how far the wheels
// have turned.
TEST(Vehicle, SteeringTurnsSlowerAtSpeedAndCentresWhenLetGo) {
    PhysicsFixture f;
    auto& truck = f.vehicle("Truck", "truck1", {0, 0.1f, 0});
    f.seconds(0.5);
    f.package().scripted = {.steer = 1};
    f.seconds(0.25);
    float atRest = truck.steering();
    // No steering here, so the wheels can centre while the truck speeds up and the second
    // measurement does not start from the first one's angle.
    f.package().scripted = {.throttle = 1};
    f.seconds(1);
    while (truck.forwardSpeed() < 50) f.seconds(0.1);
    f.package().scripted = {.throttle = 0.5f, .steer = 1};
    f.seconds(0.25);
    float atSpeed = truck.steering();
    EXPECT_GT(atRest, 0.2f);
    EXPECT_GT(atSpeed, 0);
    // With 0.5 reached at rest, less than 0.3 is allowed at speed.
    EXPECT_LT(atSpeed, atRest * 0.6f);  // the same quarter second turns the wheels far less at 50 km/h
    f.package().scripted = {.throttle = 0.5f};
    f.seconds(0.5);
    EXPECT_NEAR(truck.steering(), 0, 0.01f);  // let go, back to centre
}

TEST(Vehicle, OffTheThrottleTheEngineHoldsTheTruckBack) {
    // From 60 km/h to walking pace, the running engine stops the truck sooner than rolling alone.
    auto coast = [](bool engineOn) {
        PhysicsFixture f;
        auto& truck = f.vehicle("Truck", "truck1", {0, 0.1f, 0});
        f.seconds(0.5);
        f.package().scripted = {.throttle = 1};
        while (truck.forwardSpeed() < 60) f.seconds(0.05);
        f.package().scripted = {};
        // For plain rolling both the engine and the control are taken away, so nothing but the
        // vehicle's own resistance slows it.
        truck.canControl = engineOn;
        if (!engineOn) truck.killEngine();
        glm::vec3 from = truck.object().position();
        // Gives up after 2400 steps of 0.05 s, two minutes, in case the truck never gets down to 6
        // km/h.
        for (int i = 0; i < 120 * 20 && truck.forwardSpeed() > 6; ++i) f.seconds(0.05);
        return glm::length(truck.object().position() - from);
    };
    float withEngine = coast(true), rolling = coast(false);
    EXPECT_LT(withEngine, 250);
    EXPECT_GT(withEngine, 60);  // a coast, not a brake
    // If rolling alone took 300 m, the engine would have to stop the truck in less than 240 m.
    EXPECT_LT(withEngine, rolling * 0.8f);
}

TEST(Trailer, FoldsItsLandingLegsWhileHitchedAndStandsOnThemOnceLetGo) {
    PhysicsFixture f;
    auto& truck = f.vehicle("Truck", "truck1", {0, 0.1f, 0});
    auto& trailer = f.trailer(truck, {0, 0.1f, -7.4f});
    f.seconds(1);
    ASSERT_TRUE(trailer.hitched());
    // Height on the hitch, the reference for standing on the legs: a trailer that sank onto its
    // nose would miss it.
    float hitchedY = trailer.object().position().y;
    trailer.detach();
    f.seconds(3);
    // Let go, the legs come down and the trailer stands level where it was.
    EXPECT_NEAR(trailer.object().position().y, hitchedY, 0.15f);
    EXPECT_GT(trailer.object().up().y, 0.99f);
    glm::vec3 standing = trailer.object().position();
    f.seconds(1);
    // At most 2 cm in a further second shows that the trailer has come to rest and does not creep
    // on its legs.
    EXPECT_LT(glm::length(trailer.object().position() - standing), 0.02f);
}

// Kerbs and verges are climbed at a walk, square or bevelled; a wall stops the rig.
TEST(Trailer, TheRigClimbsKerbsAtAWalkAndStopsAtAWall) {
    struct Case {
        const char* what;
        float height, depth, bevel;  // m, m, degrees the kerb's block is turned about its length
        bool climbs;
    };
    for (const Case& c : {Case{"square kerb", 0.2f, 0.4f, 0, true}, Case{"bevelled verge", 0.5f, 2.f, 0, true},
                          Case{"bevelled kerb", 0.35f, 0.5f, 45, true}, Case{"wall", 1.2f, 0.5f, 0, false}}) {
        PhysicsFixture f;
        auto& truck = f.vehicle("Truck", "truck1", {0, 0.1f, 0});
        f.trailer(truck, {0, 0.1f, -7.4f});
        // An unturned block is raised by half its height to stand on the ground. A turned one is
        // centred at ground level, so just its upper edge sticks out: 0.35 by 0.5 m at 45 degrees
        // rises about 0.30 m.
        hw::SceneObject& kerb = f.box("Kerb", {0, c.bevel > 0 ? 0 : c.height / 2, 20}, {30, c.height, c.depth}, 0);
        if (c.bevel > 0) kerb.setEulerAngles({c.bevel, 0, 0});
        f.seconds(0.5);
        for (int i = 0; i < 25 * 60; ++i) {
            // Full throttle below 8 km/h and none above, so the rig arrives at a walk and cannot
            // clear the kerb by momentum. At 8 km/h, 25 s make about 55 m, enough to pass the 40 m
            // mark.
            f.package().scripted = {.throttle = truck.forwardSpeed() < 8 ? 1.f : 0.f};
            f.seconds(1.0 / 60);
        }
        float z = truck.object().position().z;
        if (c.climbs)
            EXPECT_GT(z, 40) << c.what;  // over it, trailer and all, and on its way
        else
            EXPECT_LT(z, 20) << c.what;
        EXPECT_GT(truck.object().up().y, 0.95f) << c.what;
    }
}

// A tiny drift per frame would add up over a minute: 0.3 m in 60 s allows no more than 5 mm a
// second.
TEST(Trailer, TheRigStandsStillWithNoPedal) {
    PhysicsFixture f;
    auto& truck = f.vehicle("Truck", "truck1", {0, 0.05f, 0});
    f.trailer(truck, {0, 0, -7.4f});
    // The rig is set down slightly above its rest height, so it settles before the parked position
    // is taken.
    f.seconds(2);
    glm::vec3 parked = truck.object().position();
    f.seconds(60);
    EXPECT_LT(glm::length(truck.object().position() - parked), 0.3f);
}
