// The first-mode map's traffic: its loops keep to the road, away from where the levels start and
// from their stage triggers, and the cars drive them through the toll gates, which open for them.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../play/play_fixture.hpp"
#include "platform/animation.hpp"
#include "platform/physics.hpp"
#include "world/TrafficCar.hpp"
#include "world/TrafficDriver.hpp"

namespace {

using hw::SceneObject;

std::vector<SceneObject*> childrenOf(SceneObject& o) {
    std::vector<SceneObject*> out;
    for (std::size_t i = 0; i < o.childCount(); ++i) out.push_back(o.child(i));
    return out;
}

template <class F>
void walk(SceneObject& o, F&& visit) {
    visit(o);
    for (SceneObject* c : childrenOf(o)) walk(*c, visit);
}

struct Map : hwtest::PlayScene {
    Map() : PlayScene("Forklift", 14) {}
    SceneObject& traffic = at("/FirstModeWorld/Traffic");
    std::vector<SceneObject*> routes = childrenOf(*traffic.find("Routes"));
    std::vector<SceneObject*> cars = childrenOf(*traffic.find("Cars"));

    std::string surfaceAt(glm::vec2 p) {
        hw::RayHit hit;
        if (!hw::PhysicsWorld::of(*engine)->raycast({p.x, 150, p.y}, {0, -1, 0}, 300, hit)) return "";
        return hit.collider->tag();
    }
    // Points every metre round a loop, with the way it heads there.
    struct Sample {
        glm::vec2 at, heading;
    };
    static std::vector<Sample> samples(SceneObject& route) {
        std::vector<Sample> out;
        auto pts = childrenOf(route);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            glm::vec3 a = pts[i]->position(), b = pts[(i + 1) % pts.size()]->position();
            glm::vec2 d(b.x - a.x, b.z - a.z);
            float len = glm::length(d);
            for (float s = 0; s < len; s += 1) out.push_back({glm::vec2(a.x, a.z) + d * (s / len), d / len});
        }
        return out;
    }
};

TEST(TrafficRoutes, KeepToTheRoadAwayFromTheLevelsStartsAndStageTriggers) {
    Map m;
    ASSERT_EQ(m.routes.size(), 3u);
    m.traffic.find("Cars")->setActive(false);  // the ground under them, not the cars
    m.seconds(0.1);
    // What the levels put on the map: start points and every trigger of every level.
    std::vector<std::pair<glm::vec2, float>> keepOff;  // centre, radius
    walk(m.at("/Levels"), [&](SceneObject& o) {
        if (o.name() == "StartPoint") keepOff.push_back({{o.position().x, o.position().z}, 30});
        for (auto* box : o.getComponents<hw::BoxCollider>()) {
            if (!box->isTrigger) continue;
            glm::vec3 c = o.position() + o.rotation() * box->center;
            keepOff.push_back({{c.x, c.z}, 10 + 0.5f * glm::length(glm::vec2(box->size.x, box->size.z))});
        }
    });
    EXPECT_GT(keepOff.size(), 30u);
    for (SceneObject* route : m.routes) {
        auto pts = Map::samples(*route);
        EXPECT_GT(pts.size(), 400u) << route->name();
        for (const auto& s : pts) {
            glm::vec2 side(s.heading.y, -s.heading.x);
            for (float across : {-1.2f, 0.f, 1.2f})
                ASSERT_EQ(m.surfaceAt(s.at + side * across), "Road")
                    << route->name() << " leaves the road at " << s.at.x << ", " << s.at.y;
            for (auto& [c, r] : keepOff)
                ASSERT_GT(glm::length(s.at - c), r)
                    << route->name() << " passes " << c.x << ", " << c.y << " at " << s.at.x << ", " << s.at.y;
        }
    }
}

TEST(TrafficRoutes, TheCarsDriveTheirLoopsAndTheTollGatesOpenForThem) {
    Map m;
    ASSERT_EQ(m.cars.size(), 4u);
    std::map<std::string, bool> opened;
    std::vector<hw::Animator*> gates;
    for (SceneObject* plaza : childrenOf(m.at("/FirstModeWorld/TollPlazas")))
        gates.push_back(plaza->find("Gate")->getComponent<hw::Animator>());
    // The player's truck stands at the start of the level, far from most loops: all drive here.
    for (SceneObject* car : m.cars) car->getComponent<hw::TrafficDriver>()->WakeDistance = 0;
    for (int i = 0; i < 60 * 50; ++i) {
        m.engine->frame(1.0 / 60);
        for (hw::Animator* g : gates)
            if (g->getInteger("OpenGate") == 1) opened[g->object().parent()->name()] = true;
    }
    for (SceneObject* car : m.cars) {
        auto* driver = car->getComponent<hw::TrafficDriver>();
        EXPECT_TRUE(car->activeInHierarchy()) << car->name();
        EXPECT_FALSE(car->getComponent<hw::TrafficCar>()->CheckDown) << car->name();
        EXPECT_FALSE(driver->parked()) << car->name();
        EXPECT_GT(driver->travelled(), 400) << car->name();
    }
    // The three plazas on the loops; the one on the main road opens only for the player.
    EXPECT_TRUE(opened["TollPlazaEast"]);
    EXPECT_TRUE(opened["TollPlazaNorth"]);
    EXPECT_TRUE(opened["TollPlazaWest"]);
    EXPECT_FALSE(opened["TollPlazaMain"]);
}

}  // namespace
