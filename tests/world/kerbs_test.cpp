// The maps' kerbs: where a paved yard, a quay or a city block meets a road, a low bevelled
// ridge the truck climbs at a walk; the yards' fences beside them stay solid.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../play/play_fixture.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"

namespace {

using hw::SceneObject;

std::vector<SceneObject*> kerbsOf(hw::Engine& engine, const std::string& map) {
    std::vector<SceneObject*> out;
    engine.scene().forEach([&](SceneObject& o) {
        if (o.path().rfind(map, 0) == 0 && o.parent() && o.parent()->name() == "Kerbs" && o.activeInHierarchy())
            out.push_back(&o);
    });
    return out;
}

// Every drawn kerb stands on a collider: straight down on its middle the first solid is the
// kerb's ridge, 6 to 20 cm above the ground a metre to either side, and its flanks slope.
TEST(Kerbs, EveryDrawnKerbIsALowBevelledRidge) {
    hwtest::PlayScene s("Excavator", 0);
    auto& world = *hw::PhysicsWorld::of(*s.engine);
    int seen = 0;
    for (const char* map : {"/FirstModeWorld", "/SecondModeWorld"}) {
        std::vector<SceneObject*> kerbs = kerbsOf(*s.engine, map);
        EXPECT_GE(kerbs.size(), std::string(map) == "/FirstModeWorld" ? 5u : 100u) << map;
        for (SceneObject* k : kerbs) {
            SCOPED_TRACE(k->path());
            auto* drawn = k->getComponent<hw::MeshRenderer>();
            ASSERT_NE(drawn, nullptr);
            glm::vec3 mid = k->position(), along = k->forward(), across = k->right();
            // Off the middle a little, clear of a pole or a sign that may stand on the kerb.
            glm::vec3 at = mid + along * (drawn->size.z * 0.13f);
            hw::RayHit top, left, right, flank, flank2;
            ASSERT_TRUE(world.raycast(at + glm::vec3(0, 2, 0), {0, -1, 0}, 4, top));
            ASSERT_TRUE(world.raycast(at + across + glm::vec3(0, 2, 0), {0, -1, 0}, 4, left));
            ASSERT_TRUE(world.raycast(at - across + glm::vec3(0, 2, 0), {0, -1, 0}, 4, right));
            ASSERT_TRUE(world.raycast(at + across * 0.08f + glm::vec3(0, 2, 0), {0, -1, 0}, 4, flank));
            ASSERT_TRUE(world.raycast(at - across * 0.08f + glm::vec3(0, 2, 0), {0, -1, 0}, 4, flank2));
            float ground = std::max(left.point.y, right.point.y);
            EXPECT_GT(top.point.y - ground, 0.06f) << "a kerb has a collider";
            EXPECT_LT(top.point.y - ground, 0.2f) << "low enough to climb";
            // (A yard's fence may stand along one side of it.)
            EXPECT_LT(std::min(flank.point.y, flank2.point.y), top.point.y - 0.04f) << "bevelled, not square";
            EXPECT_EQ(top.collider->tag(), "Road");
            ++seen;
        }
    }
    EXPECT_GT(seen, 100);
}

struct Climb {
    const char* what;
    const char* mode;
    glm::vec3 from;  // facing +z
    float line;      // z of the kerb or the fence
    bool over;
};

// The level's own rig, put on the road facing the kerb, driven at a walk: over the yard's mouth
// it goes, trailer and all; the fence a few metres along stops it.
TEST(Kerbs, TheRigClimbsARealKerbAtAWalkAndTheFenceBesideItStopsIt) {
    for (const Climb& c : {Climb{"the hospital yard's mouth", "Forklift", {205, 0.3f, 697}, 707, true},
                           Climb{"the hospital yard's fence", "Forklift", {175, 0.3f, 697}, 707, false},
                           Climb{"the port's quay", "Excavator", {4600, 0.3f, 797}, 807, true}}) {
        SCOPED_TRACE(c.what);
        hwtest::PlayScene s(c.mode, 0);
        SceneObject& car = *s.gps->Player;
        auto* body = car.getComponent<hw::RigidBody>();
        auto* vc = car.getComponent<hw::VehicleController>();
        ASSERT_TRUE(body && vc);
        hw::Trailer* trailer = nullptr;
        s.engine->scene().forEach([&](SceneObject& o) {
            auto* t = o.getComponent<hw::Trailer>();
            if (t && t->truck.get() == body && o.activeInHierarchy() && t->hitched()) trailer = t;
        });
        body->teleport(c.from, glm::quat(1, 0, 0, 0));
        if (trailer) trailer->detach(), trailer->attach();
        vc->canControl = true;
        vc->startEngine();
        s.seconds(1);
        auto& pkg = *hw::VehiclePackage::of(*s.engine);
        for (int i = 0; i < 20 * 60; ++i) {
            pkg.scripted.throttle = vc->forwardSpeed() < 8 ? 1.f : 0.f;
            s.seconds(1.0 / 60);
        }
        pkg.scripted.throttle = 0;
        float z = car.position().z;
        if (c.over) {
            EXPECT_GT(z, c.line + 12) << "over the kerb and on its way";
        } else {
            EXPECT_LT(z, c.line) << "the fence holds";
        }
        EXPECT_GT(car.up().y, 0.95f);
        if (trailer) {
            EXPECT_TRUE(trailer->hitched());
        }
    }
}

}  // namespace
