// The routes of the second-mode levels 9, 11, 12, 14 and 15 through their dressed map: the road
// is clear all the way (props, the level's scenery groups and the buildings they replace stand
// beside it), the stage triggers sit on the route in the order the mission takes them, the
// pick-ups lie along it, the save point about half-way, and the clock leaves a careful driver
// time to spare.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../play/play_fixture.hpp"
#include "../world/ground_probe.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"

namespace {

using hw::SceneObject;

struct Route {
    int level;  // second-mode level index
    // The centre line the player drives, start first, as world x/z corners.
    std::vector<glm::vec2> line;
    // The stage triggers in the order the mission takes them.
    std::vector<std::string> stages;
};

const std::vector<Route>& routes() {
    static const std::vector<Route> all = {
        {8,
         {{4000, -520}, {4000, -600}, {4300, -600}, {4300, -200}, {4150, -200}, {4150, -470}},
         {"Firetruck", "FireCar1", "FireCar2"}},
        {10, {{3400, -800}, {4000, -800}, {4000, -1222}}, {"OnFork"}},
        {11,
         {{4300, -420}, {4300, -600}, {4000, -600}, {4000, -800}, {4862, -800}, {4862, -935}},
         {"Cistern", "pick", "drop"}},
        {13, {{4000, -220}, {4000, -800}, {3300, -800}, {3300, -875}}, {"drop"}},
        {14, {{3850, -300}, {3850, -600}, {3700, -600}, {3700, -800}, {4180, -800}, {4180, -868}}, {"drop"}},
    };
    return all;
}

// Where a point lies along a route: metres from the start, and how far off the line.
struct Along {
    float at = 0, off = 1e9f;
    glm::vec2 dir{0};
};
Along along(const Route& r, glm::vec2 p) {
    Along best;
    float walked = 0;
    for (std::size_t i = 0; i + 1 < r.line.size(); ++i) {
        glm::vec2 a = r.line[i], b = r.line[i + 1];
        float len = glm::length(b - a);
        glm::vec2 d = (b - a) / len;
        float t = std::clamp(glm::dot(p - a, d), 0.f, len);
        float off = glm::length(p - (a + d * t));
        if (off < best.off) best = {walked + t, off, d};
        walked += len;
    }
    return best;
}
float length(const Route& r) {
    float n = 0;
    for (std::size_t i = 0; i + 1 < r.line.size(); ++i) n += glm::length(r.line[i + 1] - r.line[i]);
    return n;
}

struct Level : hwtest::PlayScene {
    SceneObject* root = nullptr;
    explicit Level(int index) : PlayScene("Excavator", index, 0, 2) {
        root = gps->Level.get();
        // The truck itself would stand in the way of the rays at its start.
        gps->Player->setActive(false);
        seconds(0.05);
    }
    // What a truck's wheels would meet there: "Road", other ground, or "blocked" by a solid.
    std::string surfaceAt(glm::vec2 p) {
        hw::RayHit hit;
        if (!hwtest::groundBelow(*hw::PhysicsWorld::of(*engine), p.x, p.y, hit)) return "";
        if (hit.point.y > 0.5f && hit.collider->tag() != "Road") return "blocked by " + hit.collider->object().path();
        return hit.collider->tag();
    }
    SceneObject& id(const std::string& name) {
        SceneObject* o = engine->scene().findId(name);
        if (!o) throw std::runtime_error("no object with the id " + name);
        return *o;
    }
    std::vector<SceneObject*> tagged(const std::vector<std::string>& tags) {
        std::vector<SceneObject*> out;
        std::vector<SceneObject*> stack{root};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
            for (const std::string& t : tags)
                if (o->compareTag(t) && o->getComponent<hw::Collider>()) out.push_back(o);
        }
        return out;
    }
    SceneObject& stage(const std::string& tag) {
        auto found = tagged({tag});
        if (found.size() != 1) throw std::runtime_error(std::to_string(found.size()) + " triggers tagged " + tag);
        return *found[0];
    }
};

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

class SecondModeRoute : public testing::TestWithParam<Route> {};

TEST_P(SecondModeRoute, IsClearRoadAllTheWay) {
    const Route& r = GetParam();
    Level s(r.level);
    for (std::size_t i = 0; i + 1 < r.line.size(); ++i) {
        glm::vec2 a = r.line[i], b = r.line[i + 1];
        glm::vec2 d = glm::normalize(b - a), side(d.y, -d.x);
        for (float t = 0; t <= glm::length(b - a); t += 2)
            for (float lane : {-5.f, -2.5f, 0.f, 2.5f, 5.f}) {
                glm::vec2 p = a + d * t + side * lane;
                ASSERT_EQ(s.surfaceAt(p), "Road") << "level " << r.level << " at " << p.x << ", " << p.y;
            }
    }
}

TEST_P(SecondModeRoute, StartsFacingAlongItsFirstLeg) {
    const Route& r = GetParam();
    Level s(r.level);
    SceneObject& start = *s.gps->GameLevelExcavator[r.level].StartPoint;
    EXPECT_LT(glm::distance(flat(start.position()), r.line[0]), 1);
    EXPECT_GT(glm::dot(glm::normalize(flat(start.forward())), glm::normalize(r.line[1] - r.line[0])), 0.999f);
}

TEST_P(SecondModeRoute, StagesLieOnItInMissionOrderFacingAlongTheRoad) {
    const Route& r = GetParam();
    Level s(r.level);
    float last = -1;
    for (const std::string& tag : r.stages) {
        SceneObject& t = s.stage(tag);
        Along a = along(r, flat(t.position()));
        EXPECT_LT(a.off, 1) << tag;
        EXPECT_GT(a.at, last + 150) << tag << " is a real drive after the stage before";
        last = a.at;
        // The truck is snapped to the trigger's rotation: along the road, the way it came.
        EXPECT_GT(glm::dot(glm::normalize(flat(t.forward())), a.dir), 0.999f) << tag;
        if (t.name() != tag) ADD_FAILURE() << t.path() << " is not named after its tag";
    }
    EXPECT_NEAR(last, length(r), 1) << "the route ends at the last stage";
}

TEST_P(SecondModeRoute, PickUpsLineTheRoadAndTheSavePointIsAboutHalfWay) {
    const Route& r = GetParam();
    Level s(r.level);
    auto items = s.tagged({"Coin", "Star", "Gift", "Dimond", "Gold"});
    EXPECT_GE(items.size(), 8u);
    EXPECT_LE(items.size(), 15u);
    for (SceneObject* o : items) {
        EXPECT_LT(along(r, flat(o->position())).off, 4.5f) << o->path();
        EXPECT_EQ(s.surfaceAt(flat(o->position())), "Road") << o->path();
    }
    auto saves = s.tagged({"SavePoint"});
    ASSERT_EQ(saves.size(), 1u);
    Along a = along(r, flat(saves[0]->position()));
    EXPECT_LT(a.off, 1);
    EXPECT_GT(a.at / length(r), 0.3f);
    EXPECT_LT(a.at / length(r), 0.7f);
}

// 25 km/h over the whole route, with 20 s for the stops on the way.
TEST_P(SecondModeRoute, TheClockLeavesACarefulDriverTime) {
    const Route& r = GetParam();
    Level s(r.level);
    float seconds = s.gps->GameLevelExcavator[r.level].LevelTime;
    EXPECT_LT(length(r) / (25 / 3.6f) + 20, seconds) << length(r) << " m";
    EXPECT_GT(length(r), 600) << "a real drive";
}

INSTANTIATE_TEST_SUITE_P(Levels, SecondModeRoute, testing::ValuesIn(routes()),
                         [](const testing::TestParamInfo<Route>& i) {
                             return "Level" + std::to_string(i.param.level + 1);
                         });

// Where the truck stands for a stage: on the road, and for the fires with the burning car on the
// hose's side (the truck's right) a few metres away.
TEST(SecondModePoses, TheTruckStandsOnTheRoadBesideWhatItServes) {
    struct Pose {
        int level;
        const char* pose;
        const char* beside;  // "" for none
    };
    for (Pose p : {Pose{8, "SMLevel9TruckPosition1", "Car1FireParticle"},
                   Pose{8, "SMLevel9TruckPosition2", "Car2FireParticle"}, Pose{11, "SMLevel12TruckPosition", ""}}) {
        SCOPED_TRACE(p.pose);
        Level s(p.level);
        SceneObject& pose = s.id(p.pose);
        EXPECT_EQ(s.surfaceAt(flat(pose.position())), "Road");
        if (*p.beside) {
            glm::vec3 off = s.id(p.beside).position() - pose.position();
            float right = glm::dot(off, pose.right()), ahead = glm::dot(off, pose.forward());
            EXPECT_GT(right, 4);
            EXPECT_LT(right, 10);
            EXPECT_LT(std::fabs(ahead), 4);
        }
    }
}

// The refinery's oil stream falls onto the tanker's cap where the pick puts the truck.
TEST(SecondModePoses, TheOilStreamHangsOverTheTankersCap) {
    Level s(11);
    SceneObject& pose = s.id("SMLevel12TruckPosition");
    SceneObject& truck = *s.gps->Player;
    truck.setActive(true);
    SceneObject* cap = s.engine->scene().findPath(truck.path() + "/Cistern_Trailer/Cap");
    ASSERT_NE(cap, nullptr);
    // The cap's place on a truck standing at the pose, from its offset on the truck.
    glm::vec3 onTruck = glm::inverse(truck.rotation()) * (cap->position() - truck.position());
    glm::vec3 capAt = pose.position() + pose.rotation() * onTruck;
    glm::vec3 stream = s.id("SMLevel12Oil_Drop").position();
    EXPECT_LT(glm::length(glm::vec2(stream.x - capAt.x, stream.z - capAt.z)), 0.3f);
    EXPECT_GT(stream.y, capAt.y);
    EXPECT_LT(stream.y, capAt.y + 2);
}

}  // namespace
