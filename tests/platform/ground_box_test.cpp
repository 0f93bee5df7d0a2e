// Large boxes as ground: a road box over a kilometre long must carry vehicles, rays and bodies
// as the ground plane does, all along its length.

#include <gtest/gtest.h>

#include "physics_fixture.hpp"

using hwtest::PhysicsFixture;

namespace {

// A road whose top face lies at y = 0: sized, or a unit box scaled up (both turn up in scenes).
struct Road {
    // Printed with each failed check, since the same checks run over several roads.
    const char* name;
    // The real extent is size times scale on each axis: the scaled entry gives 1 x 14, 1 x 0.05
    // and 1 x 1400.
    glm::vec3 size, scale;
    float yaw = 0;  // degrees; 90 runs the road along x
    // Adds a kinematic RigidBody, so the road also gets tried as a body and not just as a static
    // collider.
    bool kinematic = false;
};

// The first two entries are picked by index further down, for runs along z, so they must stay
// first and unturned.
const Road kRoads[] = {
    {"sized", {14, 0.1f, 1400}, {1, 1, 1}},
    {"scaled", {1, 1, 1}, {14, 0.05f, 1400}},
    {"turned", {14, 0.1f, 1400}, {1, 1, 1}, 90},
    {"kinematic deck", {14, 0.1f, 1400}, {1, 1, 1}, 0, true},
};

// Returns the collider itself so that a ray's hit can be compared with it by address.
hw::BoxCollider& road(PhysicsFixture& f, const Road& r) {
    // With the top at y = 0 the centre lies half a thickness down: 0.1 * 1 gives y = -0.05, and 1
    // * 0.05 gives y = -0.025.
    float thickness = r.size.y * r.scale.y;
    hw::SceneObject& o = f.make("Road", {0, -thickness / 2, 0}, [&](hw::SceneObject& o) {
        o.setLocalScale(r.scale);
        o.setRotation(glm::angleAxis(glm::radians(r.yaw), glm::vec3(0, 1, 0)));
        o.addComponent<hw::BoxCollider>().size = r.size;
        if (r.kinematic) o.addComponent<hw::RigidBody>().isKinematic = true;
    });
    return *o.getComponent<hw::BoxCollider>();
}

// Along the road, `along` metres from its middle, `across` to the side.
glm::vec3 onRoad(const Road& r, float along, float across) {
    // At yaw 90 the local (across, 0, along) becomes (along, 0, -across), so one pair of numbers
    // serves both headings.
    return glm::angleAxis(glm::radians(r.yaw), glm::vec3(0, 1, 0)) * glm::vec3(across, 0, along);
}

TEST(LargeBoxGround, RaysMeetTheTopFaceAllAlongTheRoad) {
    for (const Road& r : kRoads) {
        PhysicsFixture f(false);
        hw::BoxCollider& c = road(f, r);
        f.seconds(0.1);
        // The road ends 700 m from its middle and its edge is 7 m to the side, so 695 and 6.9
        // probe just inside both limits.
        for (float along : {-695.f, -600.f, -300.f, -37.f, 0.f, 250.f, 512.f, 695.f})
            for (float across : {-6.9f, 0.f, 3.3f}) {
                glm::vec3 at = onRoad(r, along, across);
                hw::RayHit hit;
                // Stops the test on a miss, as the checks below would read a hit that was never
                // filled in.
                ASSERT_TRUE(f.world().raycast(at + glm::vec3(0, 1.2f, 0), {0, -1, 0}, 2, hit))
                    << r.name << " at " << along << ", " << across;
                EXPECT_EQ(hit.collider, &c) << r.name;
                EXPECT_NEAR(hit.point.y, 0, 1e-3f) << r.name << " at " << along << ", " << across;
                EXPECT_NEAR(hit.distance, 1.2f, 1e-3f) << r.name;
                EXPECT_NEAR(hit.normal.y, 1, 1e-5f) << r.name;
            }
        // Off the road's edge the ray goes by; into its side it meets the side face.
        hw::RayHit hit;
        // 7.2 m across is 0.2 m past the edge. No ground plane was made, so nothing else can catch
        // the ray.
        EXPECT_FALSE(f.world().raycast(onRoad(r, 0, 7.2f) + glm::vec3(0, 1, 0), {0, -1, 0}, 3, hit)) << r.name;
        // One metre across with no yaw offset left in it: a unit vector that points out of the
        // side face.
        glm::vec3 side = onRoad(r, 0, 1);
        // Starts 20 m out and flies inwards to the face at 7 m, hence the 13 m below. A height of
        // -0.02 lies within even the thinner road, which reaches down to -0.05.
        ASSERT_TRUE(f.world().raycast(onRoad(r, 400, 20) + glm::vec3(0, -0.02f, 0), -side, 30, hit)) << r.name;
        EXPECT_NEAR(hit.distance, 13, 1e-3f) << r.name;
        EXPECT_NEAR(glm::dot(hit.normal, side), 1, 1e-5f) << r.name;
    }
}

TEST(LargeBoxGround, ATruckDrivesOnTheRoadAsOnTheGroundPlane) {
    struct Run {
        float speed, height;
        int wheels;
    };
    auto drive = [](const Road* r, float z) {
        // The plane is made only when there is no road; with both, the plane could carry the truck
        // and hide a fault of the box.
        PhysicsFixture f(r == nullptr);
        if (r) road(f, *r);
        auto& truck = f.vehicle("Truck", "truck1", {0, 0.2f, z});
        // Lets the truck drop from 0.2 m and settle on its wheels before the throttle opens, so
        // each run starts from rest.
        f.seconds(1);
        f.package().scripted.throttle = 1;
        f.seconds(3);
        return Run{truck.speed, truck.object().position().y, truck.wheelsOnGround()};
    };
    Run plane = drive(nullptr, 0);
    EXPECT_GT(plane.speed, 20);
    EXPECT_EQ(plane.wheels, 4);
    // The truck drives along z, so just roads that run along z will do. The list holds copies,
    // which live as long as the loop, so &r stays valid.
    for (const Road& r : {kRoads[0], kRoads[1]})
        for (float z : {-600.f, 0.f, 500.f}) {
            Run box = drive(&r, z);
            EXPECT_NEAR(box.speed, plane.speed, 0.5f) << r.name << " from z " << z;
            EXPECT_NEAR(box.height, plane.height, 0.01f) << r.name << " from z " << z;
            EXPECT_EQ(box.wheels, 4) << r.name << " from z " << z;
        }
}

TEST(LargeBoxGround, SpheresCapsulesAndBoxesRestOnItsTopAllAlongIt) {
    PhysicsFixture f(false);
    road(f, kRoads[0]);
    std::vector<hw::SceneObject*> bodies;
    for (float z : {-650.f, -300.f, 0.f, 650.f}) {
        // All three shapes are half a metre from centre to underside when at rest, so one height
        // check of 0.5 fits them all.
        bodies.push_back(&f.box("Box", {-3, 1, z}, {1, 1, 1}, 10));
        bodies.push_back(&f.make("Sphere", {0, 1, z}, [](hw::SceneObject& o) {
            o.addComponent<hw::SphereCollider>();
            o.addComponent<hw::RigidBody>();
        }));
        bodies.push_back(&f.make("Capsule", {3, 1, z}, [](hw::SceneObject& o) {
            o.addComponent<hw::CapsuleCollider>().direction = 0;
            o.addComponent<hw::RigidBody>();
        }));
    }
    std::vector<glm::vec3> start;
    // Taken before the first frame, as the slide is measured from where each body was put.
    for (auto* b : bodies) start.push_back(b->position());
    f.seconds(3);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        glm::vec3 p = bodies[i]->position();
        EXPECT_NEAR(p.y, 0.5f, 0.01f) << bodies[i]->name() << " at z " << start[i].z;
        // A capsule settles with a few centimetres of slide, on the plane too.
        EXPECT_LT(glm::length(glm::vec2(p.x, p.z) - glm::vec2(start[i].x, start[i].z)), 0.15f)
            << bodies[i]->name() << " at z " << start[i].z;
    }
}

TEST(LargeBoxGround, RollingBodiesGoAlongItAsAlongTheGroundPlane) {
    // The parameter hides the function of the same name inside this lambda.
    auto roll = [](bool onRoad) {
        PhysicsFixture f(!onRoad);
        if (onRoad) road(f, kRoads[0]);
        // Starts 60 m inside the end at -700. At 30 m/s for 10 s it covers 300 m at most, so it
        // cannot run off the far end.
        auto& sphere = f.make("Sphere", {0, 0.5f, -640}, [](hw::SceneObject& o) {
            o.addComponent<hw::SphereCollider>();
            o.addComponent<hw::RigidBody>().velocity = {0, 0, 30};
        });
        auto& capsule = f.make("Capsule", {3, 0.5f, -640}, [](hw::SceneObject& o) {
            o.addComponent<hw::CapsuleCollider>().direction = 0;
            o.addComponent<hw::RigidBody>().velocity = {0, 0, 30};
        });
        f.seconds(10);
        return std::pair{sphere.position(), capsule.position()};
    };
    auto [planeSphere, planeCapsule] = roll(false);
    EXPECT_GT(planeSphere.z, -500);  // some 150 m and more down the road
    auto [sphere, capsule] = roll(true);
    // Compares whole positions, so a sideways drift or a hop at some point of the box counts as
    // well as lost speed.
    EXPECT_LT(glm::length(sphere - planeSphere), 0.05f);
    EXPECT_LT(glm::length(capsule - planeCapsule), 0.05f);
}

}  // namespace
