/*
 * Checks the physics layer by running small worlds and reading back where objects came to rest and
 * which contacts their recorders counted. A typical test adds objects, may change their components
 * before the first step, runs some seconds and compares, so the expected numbers follow from
 * sizes, start positions and speeds. Later tests turn to bad input: wrong values set from code,
 * scene files with bad fields, and vehicle presets. Those that load files write JSON into a
 * temporary folder and look for the file, object or field name in the error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "../temp_name.hpp"
#include "physics_fixture.hpp"
#include "platform/scene_loader.hpp"

using hwtest::PhysicsFixture;
namespace fs = std::filesystem;

namespace {

// Switches its own object off at the first enter, as the game's one-shot triggers do.
class OneShot : public hw::Behaviour {
public:
    int enters = 0;
    void onTriggerEnter(hw::Collider&) override {
        ++enters;
        // This runs while contacts are being handed out, so the physics layer has to drop the
        // object's remaining contacts of the same step.
        object().setActive(false);
    }
};

// Takes the finish once and untags it, as the player's vehicle does.
class Finisher : public hw::Behaviour {
public:
    int finishes = 0;
    void onTriggerEnter(hw::Collider& other) override {
        // The tag is read at the time of the call, so a second Finisher told of the same collider
        // later in the step finds "Untagged" and returns.
        if (!other.compareTag("Finish")) return;
        ++finishes;
        other.object().setTag("Untagged");
    }
};

// Returns the recorder the object already has, so that calling this twice does not split the
// counts over two components.
hw::ContactRecorder& recorder(hw::SceneObject& o) {
    if (auto* r = o.getComponent<hw::ContactRecorder>()) return *r;
    return o.addComponent<hw::ContactRecorder>();
}

// A 10 kg unit cube without gravity, which keeps its height and speed until something touches it.
// Gravity and velocity are changed after the object is live, which is early enough because no
// frame has run yet.
hw::SceneObject& drifting(PhysicsFixture& f, const std::string& name, glm::vec3 at, glm::vec3 velocity) {
    hw::SceneObject& o = f.box(name, at, {1, 1, 1}, 10);
    auto* rb = o.getComponent<hw::RigidBody>();
    rb->useGravity = false;
    rb->velocity = velocity;
    recorder(o);
    return o;
}

TEST(Physics, ShapesComeToRestOnTheGroundAtTheirSize) {
    struct Case {
        const char* name;
        std::function<void(hw::SceneObject&)> shape;
        // Height of the object's centre at rest. The ground is at 0, so this is half the shape's
        // height: 0.5 for a box 1 tall.
        float restY;
    };
    std::vector<Case> cases = {
        {"box",
         [](hw::SceneObject& o) {
             o.addComponent<hw::BoxCollider>().size = {2, 1, 2};
         },
         0.5f},
        {"sphere", [](hw::SceneObject& o) { o.addComponent<hw::SphereCollider>().radius = 0.4f; }, 0.4f},
        {"standing capsule", [](hw::SceneObject& o) { o.addComponent<hw::CapsuleCollider>(); }, 1.0f},
        {"lying capsule",
         [](hw::SceneObject& o) {
             auto& c = o.addComponent<hw::CapsuleCollider>();
             c.radius = 0.3f;
             // Direction 0 lays the capsule on its side, so its centre rests one radius up, at
             // 0.3, whatever its length.
             c.direction = 0;
         },
         0.3f},
        {"scaled box",
         [](hw::SceneObject& o) {
             o.setLocalScale({2, 3, 2});
             // The collider keeps its default size and gets its height from the object's scale: 3
             // tall, so the centre rests at 1.5.
             o.addComponent<hw::BoxCollider>();
         },
         1.5f},
    };
    for (auto& c : cases) {
        // A new world for each shape, so that no earlier shape lies where the next one lands.
        PhysicsFixture f;
        hw::SceneObject& o = f.make(c.name, {0, 3, 0}, [&](hw::SceneObject& x) {
            c.shape(x);
            // Damps the spin, so that a shape that can roll, such as the sphere, stays within 0.05
            // of x = 0.
            x.addComponent<hw::RigidBody>().angularDrag = 1;
        });
        f.seconds(3);
        EXPECT_NEAR(o.position().y, c.restY, 0.05f) << c.name;
        EXPECT_NEAR(o.position().x, 0, 0.05f) << c.name;
    }
}

TEST(Physics, HeightFieldAndMeshGroundCarryBodies) {
    PhysicsFixture f;
    f.make("Hill", {0, 0, 0}, [](hw::SceneObject& o) {
        auto& g = o.addComponent<hw::GroundCollider>();
        g.shape = "heightfield";
        g.rows = g.columns = 3;
        g.cellSize = 4;
        // One height for each grid point, 3 x 3 = 9. All are 2, so the surface is flat and the
        // resting height does not depend on where the box lands.
        g.heights = {2, 2, 2, 2, 2, 2, 2, 2, 2};
    });
    f.make("Deck", {20, 0, 0}, [](hw::SceneObject& o) {
        auto& g = o.addComponent<hw::GroundCollider>();
        g.shape = "mesh";
        g.vertices = {{-3, 1, -3}, {3, 1, -3}, {-3, 1, 3}, {3, 1, 3}};
        // The two triangles share the edge from vertex 1 to vertex 2 and wind the same way;
        // together they cover a 6 by 6 square at height 1.
        g.triangles = {0, 1, 2, 1, 3, 2};
    });
    auto& onHill = f.box("OnHill", {0, 5, 0}, {1, 1, 1}, 5);
    auto& onDeck = f.box("OnDeck", {20, 5, 0}, {1, 1, 1}, 5);
    f.seconds(3);
    // Surface plus half the box: 2 + 0.5 on the hill, 1 + 0.5 on the deck.
    EXPECT_NEAR(onHill.position().y, 2.5f, 0.05f);
    EXPECT_NEAR(onDeck.position().y, 1.5f, 0.05f);
}

TEST(Physics, AKinematicBodyStaysWherePutAndCarriesWhatLandsOnIt) {
    PhysicsFixture f;
    auto& shelf = f.box("Shelf", {0, 2, 0}, {4, 1, 4}, 50);
    // Set before the first frame, so the shelf has had no time to fall from y = 2.
    shelf.getComponent<hw::RigidBody>()->isKinematic = true;
    auto& crate = f.box("Crate", {0, 5, 0}, {1, 1, 1}, 20);
    f.seconds(2);
    EXPECT_NEAR(shelf.position().y, 2, 1e-4f);
    // The top of the shelf is at 2 + 0.5, and half the crate comes on top of that: 3.
    EXPECT_NEAR(crate.position().y, 3, 0.05f);

    shelf.setPosition({0, 2.5f, 0});  // moved by code, it stays there
    f.seconds(1);
    EXPECT_NEAR(shelf.position().y, 2.5f, 1e-4f);
    // The shelf jumped up by 0.5 into the resting crate, which has to be pushed out again, hence
    // the wider tolerance.
    EXPECT_NEAR(crate.position().y, 3.5f, 0.1f);

    shelf.getComponent<hw::RigidBody>()->isKinematic = false;
    f.seconds(2);
    // Dynamic again, the shelf falls until its own half height, 0.5, is all that is left under its
    // centre.
    EXPECT_NEAR(shelf.position().y, 0.5f, 0.05f);
}

TEST(Physics, MovingADynamicBodysObjectTeleportsIt) {
    PhysicsFixture f;
    auto& crate = f.box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 20);
    f.seconds(1);
    crate.setPosition({30, 0.5f, -4});
    // The frames after the move matter: if the physics still held the old pose, it would write x =
    // 0 back here.
    f.seconds(0.5);
    EXPECT_NEAR(crate.position().x, 30, 0.01f);
    EXPECT_NEAR(crate.position().z, -4, 0.01f);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
}

TEST(Physics, BodiesOfInactiveObjectsLeaveTheWorldAndComeBack) {
    PhysicsFixture f;
    auto& shelf = f.box("Shelf", {0, 2, 0}, {4, 1, 4}, 0);  // static
    auto& crate = f.box("Crate", {0, 4, 0}, {1, 1, 1}, 20);
    f.seconds(4);  // long enough to fall asleep on the shelf
    EXPECT_NEAR(crate.position().y, 3, 0.05f);
    shelf.setActive(false);  // the crate wakes and falls
    f.seconds(2);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
    shelf.setActive(true);
    // The shelf must be back before the crate is lifted above it, so that this also shows that its
    // collider works again.
    crate.setPosition({0, 4, 0});
    f.seconds(2);
    EXPECT_NEAR(crate.position().y, 3, 0.05f);
    crate.setActive(false);
    f.seconds(1);
    EXPECT_NEAR(crate.position().y, 3, 1e-4f);  // out of the world, it does not move
    // Shelf off before crate on, so the crate comes back with nothing under it but the ground.
    shelf.setActive(false);
    crate.setActive(true);
    f.seconds(2);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);  // the shelf is gone, so it falls
    // The crate is the one body left. The ground is still there but has no RigidBody and is not
    // part of this count.
    EXPECT_EQ(f.world().stats().bodies, 1u);
}

TEST(Physics, ATriggerReportsEnterOnceStayEveryStepAndExit) {
    PhysicsFixture f;
    auto& gate = f.box("Gate", {0, 3, 0}, {2, 2, 2}, 0, true, "TollPlaza");
    auto& gateLog = recorder(gate);
    // The gate spans x from -1 to 1 and the car is 1 wide, so they overlap while the car's centre
    // is between -1.5 and 1.5. At 5 m/s from x = -5 that is from 0.7 s to 1.3 s: nothing yet at
    // 0.5 s, all over at 3 s.
    auto& car = drifting(f, "Car", {-5, 3, 0}, {5, 0, 0});
    auto* carLog = car.getComponent<hw::ContactRecorder>();
    f.seconds(0.5);
    EXPECT_EQ(carLog->enters, 0);
    f.seconds(2.5);
    EXPECT_EQ(carLog->enters, 1);
    EXPECT_EQ(carLog->lastEnter, "TollPlaza");
    EXPECT_EQ(carLog->exits, 1);
    // 3 m of overlap at 5 m/s is about 0.6 s, 30 steps of 0.02 s.
    EXPECT_GE(carLog->stays, 26);
    // The range leaves a few steps of slack, since the first and last step of the overlap need not
    // fall on its exact ends.
    EXPECT_LE(carLog->stays, 32);
    EXPECT_EQ(gateLog.enters, 1);
    // Both sides are told of the same contact in the same steps, so their counts must agree
    // exactly.
    EXPECT_EQ(gateLog.stays, carLog->stays);
    EXPECT_EQ(gateLog.exits, 1);
}

TEST(Physics, StaticCollidersFollowTheirParentsAndANewParent) {
    PhysicsFixture f;
    auto& crate = f.box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 20);
    auto& log = recorder(crate);
    // Group and Stage carry no collider or body. The zone can therefore learn of a move only
    // through its chain of parents.
    auto& group = f.make("Group", {20, 0, 0}, [](hw::SceneObject&) {});
    auto& stage = f.make(
        "Stage", {20, 0, 0}, [](hw::SceneObject&) {}, &group);
    auto& zone = f.make(
        "Zone", {20, 0.5f, 0},
        [](hw::SceneObject& o) {
            o.setTag("pick");
            o.addComponent<hw::BoxCollider>().isTrigger = true;
        },
        &stage);
    f.seconds(0.5);
    EXPECT_EQ(log.enters, 0);
    // Zone sits at local (0, 0.5, 0) under Stage, which is at zero under Group, so this puts it at
    // world (0, 0.5, 0), right on the crate.
    group.setPosition({0, 0, 0});  // two levels up: the zone comes over the crate
    f.seconds(0.2);
    EXPECT_EQ(log.enters, 1);
    EXPECT_EQ(log.lastEnter, "pick");
    auto& away = f.make("Away", {-30, 0, 0}, [](hw::SceneObject&) {});
    // The local (0, 0.5, 0) is now counted from Away, which gives world x = -30. The overlap with
    // the crate ends, and that must be reported as an exit.
    zone.setParent(&away, false);  // keeps its local pose under the new parent: far off
    f.seconds(0.2);
    EXPECT_EQ(log.exits, 1);
    EXPECT_NEAR(zone.position().x, -30, 1e-4f);
}

TEST(Physics, ATriggerSwitchedOffByItsHandlerFiresNoMore) {
    PhysicsFixture f;
    auto& pick = f.box("Pick", {0, 3, 0}, {4, 2, 4}, 0, true, "pick");
    auto& once = pick.addComponent<OneShot>();
    auto& a = drifting(f, "A", {0.5f, 3, 0}, {0, 0, 0});
    // The 1.5 in z keeps the two cubes apart: A covers z from -0.5 to 0.5 and B from 1 to 2. Both
    // lie inside the trigger and neither touches the other.
    auto& b = drifting(f, "B", {-0.5f, 3, 1.5f}, {0, 0, 0});
    f.seconds(0.5);
    EXPECT_EQ(once.enters, 1);
    // Both bodies met it in the same step; only the first contact got through.
    EXPECT_EQ(a.getComponent<hw::ContactRecorder>()->enters + b.getComponent<hw::ContactRecorder>()->enters, 1);
    // Switching the trigger off ends the overlap silently: even the body that had its enter gets
    // no exit.
    EXPECT_EQ(a.getComponent<hw::ContactRecorder>()->exits + b.getComponent<hw::ContactRecorder>()->exits, 0);
    pick.setActive(true);  // back on: the bodies inside are met anew
    f.seconds(0.2);
    // Just one more, although two bodies are inside, because the first enter switches the trigger
    // off again.
    EXPECT_EQ(once.enters, 2);
}

TEST(Physics, ATriggerRetaggedByAHandlerShowsTheNewTagToLaterContacts) {
    PhysicsFixture f;
    f.box("Finish", {0, 3, 0}, {4, 2, 4}, 0, true, "Finish");
    auto& a = drifting(f, "A", {0.5f, 3, 0}, {0, 0, 0}).addComponent<Finisher>();
    auto& b = drifting(f, "B", {-0.5f, 3, 1.5f}, {0, 0, 0}).addComponent<Finisher>();
    f.seconds(0.5);
    // The sum is checked and not each count, because the order in which the two are told is not
    // part of the rule.
    EXPECT_EQ(a.finishes + b.finishes, 1);  // both arrived in one step; one took it
}

TEST(Physics, ACollisionReportsTheOtherObjectsTagOncePerTouch) {
    PhysicsFixture f;
    auto& rock = f.box("Rock", {0, 1, 0}, {2, 2, 2}, 0, false, "Obstacle");
    auto& rockLog = recorder(rock);
    auto& crate = f.box("Crate", {0, 4, 0}, {1, 1, 1}, 20, false, "Player");
    auto& log = recorder(crate);
    f.seconds(2);
    EXPECT_EQ(log.lastCollision, "Obstacle");
    EXPECT_EQ(rockLog.lastCollision, "Player");
    // One touch is counted on both sides, so the static rock must show the same number as the
    // falling crate.
    EXPECT_EQ(rockLog.collisions, log.collisions);
    EXPECT_LE(log.collisions, 2);  // a bounce may touch twice, resting does not count on
    EXPECT_GE(log.collisions, 1);
}

TEST(Physics, EventsReachTheBodysObjectFromAChildCollider) {
    PhysicsFixture f;
    f.box("Water", {0, 3, 0}, {4, 2, 4}, 0, true, "Water");
    // The truck has a body and a recorder but no collider of its own, so what it hears can only
    // come from the child's.
    auto& truck = f.make("Truck", {-6, 3, 0}, [](hw::SceneObject& o) {
        auto& rb = o.addComponent<hw::RigidBody>();
        rb.useGravity = false;
        rb.velocity = {6, 0, 0};
        o.addComponent<hw::ContactRecorder>();
    });
    auto& sensor = f.make(
        "Sensor", {-6, 3, 0},
        [](hw::SceneObject& o) {
            auto& c = o.addComponent<hw::BoxCollider>();
            c.isTrigger = true;
        },
        &truck);
    // The sensor's front starts at x = -5.5 and the water at -2, so they meet after 3.5 / 6, about
    // 0.58 s. At 1 s the truck is in the middle.
    f.seconds(1);
    EXPECT_EQ(truck.getComponent<hw::ContactRecorder>()->lastEnter, "Water");
    EXPECT_EQ(sensor.getComponent<hw::BoxCollider>()->attachedRigidBody(), truck.getComponent<hw::RigidBody>());
}

TEST(Physics, ABodyHearsOfEachOtherSideOnceHoweverManyOfItsCollidersTouch) {
    PhysicsFixture f;
    f.box("Zone", {0, 2, 0}, {6, 4, 6}, 0, true, "LevelFail");
    f.box("Wall", {0, 2, 30}, {8, 4, 1}, 0, false, "Obstacle");
    auto& truck = f.make("Truck", {0, 2, -12}, [](hw::SceneObject& o) {
        o.setTag("Player");
        auto& rb = o.addComponent<hw::RigidBody>();
        rb.useGravity = false;
        rb.velocity = {0, 0, 8};
        // The parts cover x from -1.1 to -0.1 and from 0.1 to 1.1. Both reach the zone and the
        // wall in the same step, which would count double if contacts were kept for each collider.
        for (float x : {-0.6f, 0.6f}) {  // two solid parts side by side
            auto& c = o.addComponent<hw::BoxCollider>();
            c.size = {1, 1, 3};
            c.center = {x, 0, 0};
        }
        o.addComponent<hw::ContactRecorder>();
    });
    auto& sensor = f.make(
        "Sensor", {0, 2, -12},
        [](hw::SceneObject& o) {
            o.addComponent<hw::BoxCollider>().isTrigger = true;
            o.addComponent<hw::ContactRecorder>();
        },
        &truck);
    auto& log = *truck.getComponent<hw::ContactRecorder>();
    auto& own = *sensor.getComponent<hw::ContactRecorder>();
    // From z = -12 at 8 m/s the truck is at z = 0, and all three of its colliders are inside the
    // zone, which ends at z = 3.
    f.seconds(1.5);  // inside the zone
    EXPECT_EQ(log.enters, 1);
    EXPECT_EQ(log.lastEnter, "LevelFail");
    EXPECT_EQ(own.enters, 1);  // the sensor's own object hears of its own collider
    // The wall's face is at z = 29.5 and the solid parts reach 1.5 ahead, so they touch at z = 28,
    // after 5 s of the 5.5 s run in total.
    f.seconds(4);              // out of the zone and into the wall
    EXPECT_EQ(log.exits, 1);
    EXPECT_EQ(own.exits, 1);
    EXPECT_EQ(log.collisions, 1);
    EXPECT_EQ(log.lastCollision, "Obstacle");
    // The sensor is a trigger, so the wall gives it no collision; that one belongs to the truck's
    // solid parts alone.
    EXPECT_EQ(own.collisions, 0);
}

TEST(Physics, AKinematicLoadFollowsTheTruckItIsPutOn) {
    PhysicsFixture f;
    auto& truck = f.vehicle("Truck", "truck3", {0, 0.1f, 0});
    auto& load = f.box("Load", {20, 5, 0}, {2, 1, 3}, 500);
    f.seconds(0.5);
    // By now the load is falling freely. It is made kinematic before it is attached, since a
    // dynamic body would go on being moved by the simulation instead of its parent.
    load.getComponent<hw::RigidBody>()->isKinematic = true;
    load.setParent(&truck.object(), false);
    load.setLocalPosition({0, 3, -1});
    // glm takes w first, so this is the identity rotation.
    load.setLocalRotation({1, 0, 0, 0});
    f.package().scripted.throttle = 1;
    // Steering makes the truck turn as well as move, so a load that followed only the position
    // would miss the spot, which is 1 off the truck's origin in z.
    f.package().scripted.steer = 0.3f;
    f.seconds(4);
    // The load's local position carried into the world by the truck's matrix; w = 1 makes the
    // translation count.
    glm::vec3 want = glm::vec3(truck.object().worldMatrix() * glm::vec4(0, 3, -1, 1));
    EXPECT_LT(glm::length(load.position() - want), 0.01f);
    EXPECT_GT(truck.speed, 20);  // and it neither pushes nor holds the truck
}

TEST(Physics, ABodySentToNonFiniteValuesIsPutBackWithOneLogLine) {
    PhysicsFixture f;
    auto& crate = f.box("Crate", {3, 0.5f, 0}, {1, 1, 1}, 20);
    f.seconds(1);
    // Still a finite float, as the limit is about 3.4e38, but its square is not. So a check for
    // NaN or infinity on the value alone would not catch it.
    crate.getComponent<hw::RigidBody>()->velocity = {3e38f, 0, 0};
    f.seconds(0.2);
    EXPECT_TRUE(std::isfinite(crate.position().x));
    // Back near the x = 3 where it rested before, and not at the origin.
    EXPECT_NEAR(crate.position().x, 3, 0.1f);
    EXPECT_GE(f.world().stats().resets, 1u);
    int lines = 0;
    // Each comparison adds 0 or 1, so this counts the matching lines.
    for (auto& l : f.engine->log().lines()) lines += l.find("out of bounds") != std::string::npos;
    EXPECT_GE(lines, 1);
}

TEST(Physics, WrongValuesFromGameCodeAreRefusedOrClamped) {
    PhysicsFixture f;
    auto& crate = f.box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 20);
    auto& rb = *crate.getComponent<hw::RigidBody>();
    f.seconds(0.5);
    rb.mass = -4;
    rb.drag = NAN;
    rb.angularDrag = -1;
    rb.velocity = {NAN, 0, 0};
    f.seconds(0.5);
    // A bad mass gives way to the last good one, while the two drags below go to 0.
    EXPECT_EQ(rb.mass, 20);
    EXPECT_EQ(rb.drag, 0);
    EXPECT_EQ(rb.angularDrag, 0);
    EXPECT_TRUE(std::isfinite(crate.position().x));
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);

    auto& truck = f.vehicle("Truck", "truck3", {10, 0.2f, 0});
    f.seconds(0.5);
    truck.maxSpeed = NAN;
    truck.brakeInput = 7;
    truck.canControl = false;
    f.seconds(0.1);
    // NaN cannot be clamped by comparison, as it compares false with every number, so it needs a
    // case of its own and becomes 0. The brake's 7 is cut to the top of its range, 1.
    EXPECT_EQ(truck.maxSpeed, 0);
    EXPECT_EQ(truck.brakeInput, 1);
    auto& rig = f.make("Cam", {0, 10, 0}, [](hw::SceneObject& o) { o.addComponent<hw::VehicleCamera>(); });
    auto& cam = *rig.getComponent<hw::VehicleCamera>();
    cam.setTarget(&truck);
    cam.distance = INFINITY;
    cam.height = NAN;
    f.seconds(0.1);
    EXPECT_TRUE(std::isfinite(rig.position().x) && std::isfinite(rig.position().y));
}

// A folder for one test's assets, removed with all it contains when the object goes out of scope.
// It must therefore outlive the engine's use of it.
struct TempAssets {
    fs::path root = hwtest::tempPath("haulworks-physics-");
    TempAssets() {
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "vehicles");
        fs::copy(hw::defaultAssets() / "vehicles", root / "vehicles", fs::copy_options::overwrite_existing);
    }
    ~TempAssets() { fs::remove_all(root); }
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // on disk before an engine reads it. The subfolder must exist already.
    void write(const fs::path& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};

TEST(Physics, BadBodyDataIsRefusedAtLoadNamingFileObjectAndField) {
    struct Case {
        std::string component, field;
    };
    // Each entry has one wrong value and the field that the error must name. In the mesh, index 5
    // is past the three vertices (0 to 2); the 2 x 2 height field needs four heights and has
    // three.
    std::vector<Case> cases = {
        {R"({"class": "RigidBody", "mass": 0})", "mass"},
        {R"({"class": "RigidBody", "drag": -1})", "drag"},
        {R"({"class": "BoxCollider", "size": [1, 0, 1]})", "size"},
        {R"({"class": "SphereCollider", "radius": -2})", "radius"},
        {R"({"class": "CapsuleCollider", "direction": 3})", "direction"},
        {R"({"class": "GroundCollider", "shape": "cone"})", "shape"},
        {R"({"class": "GroundCollider", "shape": "mesh", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0,1,5]})",
         "triangles"},
        {R"({"class": "GroundCollider", "shape": "heightfield", "rows": 2, "columns": 2, "heights": [1, 2, 3]})",
         "heights"},
        {R"({"class": "VehicleController", "preset": "../truck3"})", "preset"},
        {R"({"class": "VehicleCamera", "mode": 7})", "mode"},
    };
    for (auto& c : cases) {
        TempAssets assets;
        assets.write("scenes/Bad.json", R"({"objects": [{"name": "Thing", "components": [)" + c.component + "]}]}");
        hw::Engine::Options o;
        o.assets = assets.root;
        auto e = hw::makeGameEngine(o);
        try {
            e->loadSceneNow("Bad");
            // Reached only if the load did not throw. It records a failure without leaving the
            // loop, so the other cases still run.
            ADD_FAILURE() << c.component << " was accepted";
        } catch (const hw::SceneError& err) {
            std::string m = err.what();
            EXPECT_NE(m.find("Bad.json"), std::string::npos) << m;
            EXPECT_NE(m.find("Thing"), std::string::npos) << m;
            // With the quotes the match is for the field as the message names it, not for the same
            // letters inside another word.
            EXPECT_NE(m.find("'" + c.field + "'"), std::string::npos) << m;
        }
    }
}

TEST(Physics, EveryShippedVehiclePresetLoads) {
    int n = 0;
    for (auto& entry : fs::directory_iterator(hw::defaultAssets() / "vehicles")) {
        // rfind with position 0 can match only at the start, so this asks whether the file name
        // begins with "trailer". Those presets are loaded with the second argument false.
        bool trailer = entry.path().stem().string().rfind("trailer", 0) == 0;
        EXPECT_NO_THROW(hw::loadVehiclePreset(entry.path(), !trailer)) << entry.path();
        ++n;
    }
    // Guards the loop itself: with an empty folder it would check nothing and still pass.
    EXPECT_GE(n, 11);
}

TEST(Physics, BadPresetsAreRefusedNamingTheField) {
    // Written without the outer braces, so that a case can add a field at the end and close the
    // object itself.
    std::string good = R"("mass": 1000, "engineForce": 5000, "brakeForce": 8000, "maxSpeed": 100, "wheels": [
        {"position": [-1, 0.3, 1.2], "radius": 0.3, "steer": true},
        {"position": [1, 0.3, 1.2], "radius": 0.3, "steer": true},
        {"position": [-1, 0.3, -1.2], "radius": 0.3, "drive": true},
        {"position": [1, 0.3, -1.2], "radius": 0.3, "drive": true}])";
    struct Case {
        std::string text, field;
    };
    // An empty field name means that the preset must load. The added "mass" and "maxSpeed" follow
    // the good ones, so a reader that kept the first of two equal keys would accept them and fail
    // the test. The last case cuts the good mass off at the first comma and puts one with a //
    // comment in its place, which must be allowed.
    std::vector<Case> cases = {
        {"{" + good + "}", ""},
        {"{" + good + R"(, "mass": 0})", "mass"},
        {"{" + good + R"(, "maxSpeed": -3})", "maxSpeed"},
        {"{" + good + R"(, "tyres": 4})", "tyres"},
        {R"({"mass": 1000, "engineForce": 5000, "maxSpeed": 90, "wheels": [
            {"position": [1, 0.3, 1], "steer": true}, {"position": [1, 0.3, -1], "drive": true},
            {"position": [2, 0.3, 0]}]})",
         "wheels"},
        {R"({"mass": 1000, "engineForce": 5000, "maxSpeed": 90, "wheels": [{"position": [1, 0.3, 1]}]})", "wheels"},
        {"{ \"mass\": 1000, // kg\n" + good.substr(good.find(',') + 1) + "}", ""},
    };
    TempAssets assets;
    for (auto& c : cases) {
        // The same file is written anew each round; opening it for output empties it first, so
        // nothing of the last case remains.
        assets.write("vehicles/test.json", c.text);
        if (c.field.empty()) {
            EXPECT_NO_THROW(hw::loadVehiclePreset(assets.root / "vehicles/test.json", true)) << c.text;
            continue;
        }
        try {
            hw::loadVehiclePreset(assets.root / "vehicles/test.json", true);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const hw::SceneError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("test.json"), std::string::npos) << m;
            EXPECT_NE(m.find("'" + c.field + "'"), std::string::npos) << m;
        }
    }
}

TEST(Physics, AMissingPresetStopsTheSceneNamingTheObject) {
    TempAssets assets;
    assets.write("scenes/Bad.json",
                 R"({"objects": [{"name": "Thing", "components": [{"class": "RigidBody"},
                     {"class": "VehicleController", "preset": "hovercraft"}]}]})");
    hw::Engine::Options o;
    o.assets = assets.root;
    auto e = hw::makeGameEngine(o);
    // The scene's data is well formed and only the preset's file is absent. This does not throw as
    // bad field values do: the engine keeps the message in fatalError().
    e->loadSceneNow("Bad");
    EXPECT_NE(e->fatalError().find("hovercraft"), std::string::npos) << e->fatalError();
    EXPECT_NE(e->fatalError().find("/Thing"), std::string::npos) << e->fatalError();
}

}  // namespace
