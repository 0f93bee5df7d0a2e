// The minimaps of the play scene: each map's camera shows only over its own ground, and its goal
// marker leads to the played level's next stage trigger.

#include "world/Minimap.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../play/play_fixture.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"

namespace {

using hw::SceneObject;

struct MinimapCase {
    const char* mode;
    int level;
    const char* shown;   // the minimap of the played mode's map
    const char* hidden;  // the other map's
    const char* goal;    // the level's first stage trigger
};

class Minimaps : public ::testing::TestWithParam<MinimapCase> {};

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

struct Play : hwtest::PlayScene {
    explicit Play(const MinimapCase& c) : PlayScene(c.mode, c.level) {
        at("/Canvas/DriveControl").setActive(true);  // driving, as after the objective panel
        seconds(0.5);
    }
    bool drawing(const std::string& path) { return at(path).getComponent<hw::Camera>()->enabled(); }
    void truckTo(glm::vec3 p, float yaw) {
        SceneObject& truck = *gps->Player.get();
        auto* body = truck.getComponent<hw::RigidBody>();
        body->isKinematic = true;  // stands where it is put
        truck.setPosition(p);
        truck.setEulerAngles({0, yaw, 0});
        seconds(0.5);
    }
};

TEST_P(Minimaps, OnlyThePlayedMapsMinimapShowsAndItsMarkerLeadsToTheNextStage) {
    const MinimapCase& c = GetParam();
    Play p(c);
    EXPECT_TRUE(p.drawing(c.shown));
    EXPECT_FALSE(p.drawing(c.hidden));
    SceneObject& map = p.at(c.shown);
    SceneObject& marker = p.at(std::string(c.shown) + "/GoalMarker");
    SceneObject& goal = p.at(c.goal);
    ASSERT_EQ(map.getComponent<hw::Minimap>()->goal(), &goal);
    ASSERT_TRUE(marker.activeInHierarchy());
    // Far off, the marker stands inside the picture, in the goal's direction from the truck.
    glm::vec2 truck = flat(p.gps->Player->position()), toGoal = flat(goal.position()) - truck;
    glm::vec2 shown = flat(marker.position()) - truck;
    float half = map.getComponent<hw::Camera>()->orthographicSize;
    ASSERT_GT(glm::length(toGoal), 2 * half);
    EXPECT_LT(std::max(std::abs(glm::dot(shown, flat(map.right()))), std::abs(glm::dot(shown, flat(map.up())))), half);
    EXPECT_GT(glm::length(shown), 0.5f * half);
    EXPECT_GT(glm::dot(glm::normalize(shown), glm::normalize(toGoal)), 0.999f);
    // Near, it stands over the goal, whichever way the truck faces.
    p.truckTo(goal.position() + glm::vec3(25, 0.5f, -20), 130);
    EXPECT_LT(glm::length(flat(marker.position()) - flat(goal.position())), 0.5f);
    // The marker is seen from the map camera's height only, below it and above the vehicle marker.
    float camera = map.position().y, vehicleMarker = p.at(std::string(c.shown) + "/PlayerMarker").position().y;
    EXPECT_LT(marker.position().y, camera - 100);
    EXPECT_LT(marker.position().y, vehicleMarker);
    EXPECT_GT(marker.position().y, 20);
    // The stage done, the marker leaves it.
    goal.setActive(false);
    p.seconds(0.5);
    EXPECT_NE(map.getComponent<hw::Minimap>()->goal(), &goal);
}

TEST_P(Minimaps, TheMinimapFollowsTheTruckOntoTheOtherMap) {
    const MinimapCase& c = GetParam();
    Play p(c);
    glm::vec3 other = std::string(c.mode) == "Forklift" ? glm::vec3(4000, 0.5f, -1250) : glm::vec3(0, 0.5f, -300);
    p.truckTo(other, 0);
    EXPECT_FALSE(p.drawing(c.shown));
    EXPECT_TRUE(p.drawing(c.hidden));
}

INSTANTIATE_TEST_SUITE_P(
    BothModes, Minimaps,
    ::testing::Values(MinimapCase{"Forklift", 0, "/FirstModeWorld/MinimapCamera", "/SecondModeWorld/MinimapCamera",
                                  "/Levels/FirstMode/FirstLevel01/Stage1/pick"},
                      MinimapCase{"Excavator", 1, "/SecondModeWorld/MinimapCamera", "/FirstModeWorld/MinimapCamera",
                                  "/Levels/SecondMode/SecondLevel02/Stage1/pick"}),
    [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
