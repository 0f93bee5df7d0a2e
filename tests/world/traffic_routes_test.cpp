// The traffic of both maps: its loops keep to the road, away from where the levels start and
// from their stage triggers, and the cars drive them through the toll gates and barriers, which
// open for them.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../play/play_fixture.hpp"
#include "ground_probe.hpp"
#include "platform/animation.hpp"
#include "platform/physics.hpp"
#include "platform/tween.hpp"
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

// One map of the play scene with a level of its mode loaded.
struct MapCase {
    const char* mode;
    int level;
    const char* world;
    std::size_t routes, cars;
    std::vector<std::string> gatesOnLoops;   // toll plazas the cars drive through
    std::vector<std::string> gatesOffLoops;  // the ones only the player opens
    std::vector<std::string> barriersOnLoops;
};

const std::vector<MapCase>& maps() {
    static const std::vector<MapCase> cases = {
        {"Forklift",
         14,
         "/FirstModeWorld",
         3,
         4,
         {"TollPlazaEast", "TollPlazaNorth", "TollPlazaWest"},
         {"TollPlazaMain"},
         {}},
        {"Excavator", 1, "/SecondModeWorld", 2, 4, {"TollPlazaPortEast", "TollPlazaPortWest"}, {}, {"PortGate"}},
    };
    return cases;
}

struct Map : hwtest::PlayScene {
    explicit Map(const MapCase& c) : PlayScene(c.mode, c.level), world(at(c.world)) {}
    SceneObject& world;
    SceneObject& traffic = *world.find("Traffic");
    std::vector<SceneObject*> routes = childrenOf(*traffic.find("Routes"));
    std::vector<SceneObject*> cars = childrenOf(*traffic.find("Cars"));

    std::string surfaceAt(glm::vec2 p) {
        hw::RayHit hit;
        if (!hwtest::groundBelow(*hw::PhysicsWorld::of(*engine), p.x, p.y, hit)) return "";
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

class TrafficRoutes : public ::testing::TestWithParam<MapCase> {};

TEST_P(TrafficRoutes, KeepToTheRoadAwayFromTheLevelsStartsAndStageTriggers) {
    Map m(GetParam());
    ASSERT_EQ(m.routes.size(), GetParam().routes);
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

TEST_P(TrafficRoutes, TheCarsDriveTheirLoopsAndTheGatesOpenForThem) {
    const MapCase& c = GetParam();
    Map m(c);
    ASSERT_EQ(m.cars.size(), c.cars);
    std::set<std::string> opened;
    std::vector<hw::Animator*> gates;
    for (SceneObject* plaza : childrenOf(*m.world.find("TollPlazas")))
        gates.push_back(plaza->find("Gate")->getComponent<hw::Animator>());
    std::vector<hw::Tween*> arms;
    for (const std::string& name : c.barriersOnLoops)
        arms.push_back(m.at(std::string(c.world) + "/Barriers/" + name + "/Arm").getComponent<hw::Tween>());
    // The player's truck stands at the start of the level, far from most loops: all drive here.
    for (SceneObject* car : m.cars) car->getComponent<hw::TrafficDriver>()->WakeDistance = 0;
    for (int i = 0; i < 60 * 50; ++i) {
        m.engine->frame(1.0 / 60);
        for (hw::Animator* g : gates)
            if (g->getInteger("OpenGate") == 1) opened.insert(g->object().parent()->name());
        for (hw::Tween* t : arms)
            if (t->enabled()) opened.insert(t->object().parent()->name());
    }
    for (SceneObject* car : m.cars) {
        auto* driver = car->getComponent<hw::TrafficDriver>();
        EXPECT_TRUE(car->activeInHierarchy()) << car->name();
        EXPECT_FALSE(car->getComponent<hw::TrafficCar>()->CheckDown) << car->name();
        EXPECT_FALSE(driver->parked()) << car->name();
        EXPECT_GT(driver->travelled(), 400) << car->name();
    }
    for (const auto& name : c.gatesOnLoops) EXPECT_TRUE(opened.count(name)) << name;
    for (const auto& name : c.barriersOnLoops) EXPECT_TRUE(opened.count(name)) << name;
    for (const auto& name : c.gatesOffLoops) EXPECT_FALSE(opened.count(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(BothMaps, TrafficRoutes, ::testing::ValuesIn(maps()),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
