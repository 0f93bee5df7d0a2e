// The two outdoor maps of the play scene: every level starts on a road facing along it, every
// place a level's vehicles stand at is reachable from its start over paved ground, and a truck
// (with a trailer where the road climbs a bridge) drives off from the start and stays on the road.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../play/play_fixture.hpp"
#include "app/game.hpp"
#include "ground_probe.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"

namespace {

using hw::GamePlayScript;
using hw::SceneObject;

struct PlayScene : hwtest::PlayScene {
    using hwtest::PlayScene::PlayScene;
    hw::PhysicsWorld& world() { return *hw::PhysicsWorld::of(*engine); }

    // The tag of the first solid thing straight below a point high in the sky ("" for nothing).
    std::string surfaceAt(float x, float z) {
        hw::RayHit hit;
        if (!hwtest::groundBelow(world(), x, z, hit)) return "";
        // Anything standing higher than a kerb blocks the way.
        if (hit.point.y > 0.5f && hit.collider->tag() != "Road") return "blocked";
        return hit.collider->tag();
    }
    bool onRoad(glm::vec3 p) { return surfaceAt(p.x, p.z) == "Road"; }
    // For a vehicle: what is under its wheels, looking down from just under its body.
    bool underIsRoad(glm::vec3 p) {
        hw::RayHit hit;
        bool ok = world().raycast(p + glm::vec3(0, 0.6f, 0), {0, -1, 0}, 5, hit);
        return ok && hit.collider->tag() == "Road";
    }
};

struct Level {
    std::string mode;
    int index;
    SceneObject* start;
};

std::vector<Level> allLevels(PlayScene& s) {
    std::vector<Level> out;
    for (std::size_t i = 0; i < s.gps->GameLevel.size(); ++i)
        out.push_back({"Forklift", static_cast<int>(i), s.gps->GameLevel[i].StartPoint.get()});
    for (std::size_t i = 0; i < s.gps->GameLevelExcavator.size(); ++i)
        out.push_back({"Excavator", static_cast<int>(i), s.gps->GameLevelExcavator[i].StartPoint.get()});
    return out;
}

// A save point is a trigger the truck's tag dispatch knows: one named so but untagged never
// sets a respawn point.
TEST(WorldMaps, EveryLevelHasASavePointTheTruckCanUse) {
    PlayScene s("Forklift", 0);
    for (const Level& l : allLevels(s)) {
        ASSERT_NE(l.start, nullptr);
        int usable = 0;
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            if (o.name() == "SavePoint") {
                EXPECT_EQ(o.tag(), "SavePoint") << o.path();
                for (auto* c : o.getComponents<hw::Collider>())
                    if (c->isTrigger && o.tag() == "SavePoint") ++usable;
            }
            for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i));
        };
        walk(*l.start->parent());
        EXPECT_GE(usable, 1) << l.mode << " level " << l.index;
    }
}

TEST(WorldMaps, EveryStartPointStandsOnARoadFacingAlongIt) {
    PlayScene s("Forklift", 0);
    auto levels = allLevels(s);
    ASSERT_EQ(levels.size(), 30u);
    for (const Level& l : levels) {
        ASSERT_NE(l.start, nullptr) << l.mode << " " << l.index;
        glm::vec3 p = l.start->position();
        glm::vec3 ahead = l.start->forward();
        ahead.y = 0;
        ahead = glm::normalize(ahead);
        glm::vec3 side(ahead.z, 0, -ahead.x);
        for (float d : {0.f, 15.f, 30.f, 60.f}) {
            EXPECT_TRUE(s.onRoad(p + ahead * d)) << l.mode << " level " << l.index << ", " << d << " m ahead";
            // The road is wide enough for the truck on both sides of its start line.
            EXPECT_TRUE(s.onRoad(p + ahead * d + side * 2.5f)) << l.mode << " level " << l.index;
            EXPECT_TRUE(s.onRoad(p + ahead * d - side * 2.5f)) << l.mode << " level " << l.index;
        }
    }
}

// Paved ground reachable from one point, walked on a grid of `step` metres.
struct Reach {
    float step = 3;
    std::set<std::pair<int, int>> cells;
    std::pair<int, int> cell(glm::vec3 p) const {
        return {static_cast<int>(std::lround(p.x / step)), static_cast<int>(std::lround(p.z / step))};
    }
    void flood(PlayScene& s, glm::vec3 from) {
        std::map<std::pair<int, int>, bool> seen;
        std::vector<std::pair<int, int>> todo{cell(from)};
        seen[todo[0]] = true;
        while (!todo.empty()) {
            auto c = todo.back();
            todo.pop_back();
            cells.insert(c);
            for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                std::pair<int, int> n{c.first + dx, c.second + dz};
                if (seen.count(n)) continue;
                bool paved = s.surfaceAt(n.first * step, n.second * step) == "Road";
                seen[n] = paved;
                if (paved) todo.push_back(n);
            }
        }
    }
    // Reached when the nearest grid cell, or one next to it, is.
    bool reaches(glm::vec3 p) const {
        auto c = cell(p);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz)
                if (cells.count({c.first + dx, c.second + dz})) return true;
        return false;
    }
};

// One walk of each map's paved ground from its first level's start.
struct Maps {
    // Past level 10 the first-mode map keeps all its special areas (earlier levels hide those
    // they do not use), so every yard stands.
    PlayScene scene{"Forklift", 10};
    std::vector<Level> levels = allLevels(scene);
    std::map<std::string, Reach> reach;
    Maps() {
        for (const Level& l : levels)
            if (reach[l.mode].cells.empty()) reach[l.mode].flood(scene, l.start->position());
    }
    Reach& of(const std::string& mode) { return reach.at(mode); }
};

TEST(WorldMaps, WhereTheLevelsVehiclesStandIsReachableByRoadFromTheStart) {
    Maps m;
    for (auto& [mode, r] : m.reach) EXPECT_GT(r.cells.size(), 10000u) << mode;
    // The places where a level puts the truck, its loads and the vehicles it hands over.
    std::regex standing("TruckPosition\\d?|Level\\d+Car\\d|Level\\d+PlayerCar\\d|.*Fork[Ll]ift|(Level|Dummy)Tank");
    for (const Level& l : m.levels) {
        Reach& r = m.of(l.mode);
        EXPECT_TRUE(r.reaches(l.start->position())) << l.mode << " level " << l.index << " start";
        SceneObject* props = nullptr;
        for (std::size_t i = 0; i < l.start->parent()->childCount(); ++i)
            if (l.start->parent()->child(i)->name() == "Props") props = l.start->parent()->child(i);
        ASSERT_NE(props, nullptr);
        int checked = 0;
        std::vector<SceneObject*> stack{props};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
            if (o == props || !std::regex_match(o->name(), standing)) continue;
            ++checked;
            EXPECT_TRUE(r.reaches(o->position())) << l.mode << " level " << l.index << ": " << o->path() << " at "
                                                  << o->position().x << ", " << o->position().z;
        }
        if (l.mode == "Forklift" && (l.index == 1 || l.index == 4)) {
            EXPECT_GT(checked, 0) << l.index;
        }
    }
}

// Every yard of a place (zoo, camps, docks, airport, woodyard...) can be driven into.
TEST(WorldMaps, EveryPlaceCanBeDrivenInto) {
    Maps m;
    int yards = 0;
    for (const char* world : {"/FirstModeWorld", "/SecondModeWorld"}) {
        Reach& r = m.of(std::string(world) == "/FirstModeWorld" ? "Forklift" : "Excavator");
        SceneObject* root = m.scene.engine->scene().findPath(world);
        ASSERT_NE(root, nullptr) << world;
        std::vector<SceneObject*> stack{root};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
            auto* pad = o->getComponent<hw::GroundCollider>();
            if (!pad || o->parent()->name() == "Roads" || pad->vertices.size() != 4) continue;
            ++yards;
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (glm::vec3 v : pad->vertices) {
                glm::vec3 w = o->position() + o->rotation() * v;
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            bool inside = false;
            for (auto [cx, cz] : r.cells) {
                float x = cx * r.step, z = cz * r.step;
                if (x > lo.x + 2 && x < hi.x - 2 && z > lo.z + 2 && z < hi.z - 2) {
                    inside = true;
                    break;
                }
            }
            EXPECT_TRUE(inside) << o->path() << " cannot be driven into";
        }
    }
    EXPECT_GT(yards, 20);
}

struct Drive {
    const char* mode;
    int level;
    float seconds;
    float atLeast;  // metres covered along the start's facing
    bool trailer;
    float climbs = 0;  // metres the road rises on the way
};

class DriveFromStart : public testing::TestWithParam<Drive> {};

// Drives the player's own truck, and its trailer, from the level's start point.
TEST_P(DriveFromStart, StaysOnTheRoad) {
    const Drive& d = GetParam();
    PlayScene s(d.mode, d.level);
    SceneObject& car = *s.gps->Player;
    glm::vec3 start = car.position();
    glm::vec3 ahead = car.forward();
    auto* controller = car.getComponent<hw::VehicleController>();
    ASSERT_NE(controller, nullptr) << "the player's truck is drivable";
    auto& vc = *controller;
    vc.canControl = true;
    vc.startEngine();
    auto& contacts = car.addComponent<hw::ContactRecorder>();
    hw::ContactRecorder* trailerContacts = nullptr;
    SceneObject* trailer = nullptr;
    s.engine->scene().forEach([&](SceneObject& o) {
        auto* t = o.getComponent<hw::Trailer>();
        if (t && t->truck.get() == car.getComponent<hw::RigidBody>() && o.activeInHierarchy()) trailer = &o;
    });
    if (d.trailer) {
        ASSERT_NE(trailer, nullptr) << "the truck has its trailer";
        trailerContacts = &trailer->addComponent<hw::ContactRecorder>();
    }
    s.seconds(0.5);
    float base = car.position().y;
    auto& pkg = *hw::VehiclePackage::of(*s.engine);
    pkg.scripted.throttle = 1;
    float lowest = 100, highest = -100;
    for (float t = 0; t < d.seconds; t += 0.5f) {
        s.seconds(0.5);
        glm::vec3 p = car.position();
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        ASSERT_TRUE(s.underIsRoad(p)) << "left the road at " << p.x << ", " << p.y << ", " << p.z << " after " << t
                                      << " s";
    }
    pkg.scripted.throttle = 0;
    glm::vec3 end = car.position();
    EXPECT_GT(glm::dot(end - start, ahead), d.atLeast);
    EXPECT_GT(vc.speed, 20);
    EXPECT_GT(lowest, base - 0.3f);              // never sank through the road
    EXPECT_LT(highest, base + d.climbs + 1.5f);  // nor was thrown off it
    EXPECT_GT(highest - base, d.climbs - 0.5f);
    EXPECT_FALSE(contacts.saw("enter", "Water"));
    for (const std::string& tag : contacts.hit) EXPECT_EQ(tag, "Road") << "the truck hit something";
    if (trailerContacts) {
        EXPECT_TRUE(trailer->getComponent<hw::Trailer>()->hitched());
        EXPECT_LT(glm::length(trailer->position() - (end - ahead * 6.8f)), 3.f);
        EXPECT_FALSE(trailerContacts->saw("enter", "Water"));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, DriveFromStart,
                         testing::Values(Drive{"Forklift", 0, 14, 80, false},
                                         // North of the river bridge up to the ring road.
                                         Drive{"Forklift", 14, 16, 150, true}, Drive{"Excavator", 0, 14, 80, false},
                                         // Across the offroad track into the city, the tanker
                                         // not yet hitched; the wood level keeps its trailer.
                                         Drive{"Excavator", 5, 24, 200, false}, Drive{"Excavator", 4, 14, 80, true}),
                         [](const testing::TestParamInfo<Drive>& i) {
                             return std::string(i.param.mode) + std::to_string(i.param.level);
                         });

}  // namespace
