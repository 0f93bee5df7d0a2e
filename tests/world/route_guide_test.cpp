// The route guide of the play scene: the way from the vehicle the camera follows to the next
// stage trigger, the chevrons on it, the minimap's line, the beacon and the next-step line; and
// the casual bot that drives by that line alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../play/play_fixture.hpp"
#include "bot/bot.hpp"
#include "platform/device.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/save_store.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "world/Minimap.hpp"
#include "world/RouteGuide.hpp"

namespace {

using hw::RouteGuide;
using hw::SceneObject;

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

float distanceToRoute(const RouteGuide& g, glm::vec2 p) {
    float best = 1e9f;
    for (glm::vec2 q : g.route().points) best = std::min(best, glm::length(q - p));
    return best;
}

TEST(RouteGuideText, TheNextStepSaysWhereAndHowFar) {
    struct Case {
        float metres;
        const char* want;
    } cases[] = {
        {423, "Drive to the zoo \xC2\xB7 420 m"},   {3, "Drive to the zoo \xC2\xB7 0 m"},
        {994, "Drive to the zoo \xC2\xB7 990 m"},   {995, "Drive to the zoo \xC2\xB7 1.0 km"},
        {1234, "Drive to the zoo \xC2\xB7 1.2 km"}, {-1, "Drive to the zoo"},
    };
    for (const Case& c : cases) EXPECT_EQ(RouteGuide::formatStep("Drive to the zoo", c.metres), c.want) << c.metres;
}

TEST(RouteGuideText, TheGearReadsReverseNeutralOrDrive) {
    struct Case {
        float kmh, throttle;
        const char* want;
    } cases[] = {{-3, 0, "R"}, {-3, 1, "R"}, {0, 0, "N"}, {0.2f, 0, "N"}, {0, 0.6f, "D"}, {25, 0, "D"}};
    for (const Case& c : cases) EXPECT_STREQ(RouteGuide::gearOf(c.kmh, c.throttle), c.want) << c.kmh;
}

struct Play : hwtest::PlayScene {
    explicit Play(const char* mode = "Forklift", int level = 0) : PlayScene(mode, level) {
        at("/Canvas/DriveControl").setActive(true);  // driving, as after the objective panel
        seconds(1);
    }
    RouteGuide& guide() { return *RouteGuide::instance; }
    void truckTo(glm::vec3 p, float yaw) {
        SceneObject& truck = *gps->Player.get();
        truck.getComponent<hw::RigidBody>()->isKinematic = true;  // stands where it is put
        truck.setPosition(p);
        truck.setEulerAngles({0, yaw, 0});
    }
};

TEST(RouteGuide, LeadsFromTheTruckToTheNextStageAndShowsItThreeWays) {
    Play p;
    RouteGuide& g = p.guide();
    SceneObject& pick = p.at("/Levels/FirstMode/FirstLevel01/Stage1/pick");
    ASSERT_TRUE(g.goal());
    EXPECT_EQ(&g.goal()->trigger->object(), &pick);
    // The minimap marks the same goal.
    EXPECT_EQ(p.at("/FirstModeWorld/MinimapCamera").getComponent<hw::Minimap>()->goal(), &pick);
    ASSERT_FALSE(g.route().empty());
    glm::vec2 truck = flat(p.gps->Player->position());
    EXPECT_LT(glm::length(g.route().points.front() - truck), 10);
    EXPECT_TRUE(g.goal()->inside(g.route().points.back(), 3));
    // The line on the HUD: the stage's own name and the way's length.
    EXPECT_EQ(g.stepLine(), RouteGuide::formatStep("Drive to the monkey's cage", g.distanceLeft()));
    EXPECT_NEAR(g.distanceLeft(), g.route().length(), 15);
    EXPECT_TRUE(p.at("/Canvas/RouteStepBox").activeInHierarchy());
    EXPECT_TRUE(p.at("/Canvas/SpeedBox").activeInHierarchy());
    // Chevrons on the way ahead, pointing along it.
    glm::vec2 fwd = flat(p.gps->Player->forward());
    int chevrons = 0;
    SceneObject& group = p.at("/RouteGuide/Chevrons");
    for (std::size_t i = 0; i < group.childCount(); ++i) {
        SceneObject& c = *group.child(i);
        if (!c.activeInHierarchy()) continue;
        ++chevrons;
        EXPECT_LT(distanceToRoute(g, flat(c.position())), 1.5f);
        EXPECT_GT(glm::dot(flat(c.position()) - truck, fwd), 3);
    }
    EXPECT_GE(chevrons, 5);
    // The minimap's line, seen by map cameras only, and the beacon over the goal.
    SceneObject& line = p.at("/RouteGuide/MapLine");
    ASSERT_TRUE(line.child(0)->activeInHierarchy());
    EXPECT_TRUE(line.child(0)->getComponent<hw::MeshRenderer>()->mapOnly);
    EXPECT_LT(distanceToRoute(g, flat(line.child(0)->position())), 6);
    EXPECT_TRUE(p.at("/FirstModeWorld/MinimapCamera").getComponent<hw::Camera>()->map);
    EXPECT_LT(glm::length(flat(p.at("/RouteGuide/Beacon").position()) - flat(g.goal()->point)), 0.5f);
}

TEST(RouteGuide, PlansAgainWithinASecondWhenTheDriverLeavesTheWay) {
    Play p;
    RouteGuide& g = p.guide();
    ASSERT_FALSE(g.route().empty());
    int plans = g.plans();
    glm::vec3 was = p.gps->Player->position();
    p.truckTo(was + glm::vec3(-40, 0, 30), 0);  // off the road, well away from the way
    p.seconds(1);
    EXPECT_GT(g.plans(), plans);
    ASSERT_FALSE(g.route().empty());
    EXPECT_LT(glm::length(g.route().points.front() - flat(p.gps->Player->position())), 10);
    // Standing on the way, it keeps the plan it has.
    plans = g.plans();
    p.seconds(1);
    EXPECT_EQ(g.plans(), plans);
}

TEST(RouteGuide, FollowsTheStageChangeAndTheHandOver) {
    Play p("Forklift", 1);  // the tank level
    RouteGuide& g = p.guide();
    ASSERT_TRUE(g.goal());
    EXPECT_EQ(g.goal()->trigger->object().tag(), "pick");
    // The stage done: the next one's trigger, name and way.
    p.at("/Levels/FirstMode/FirstLevel02/Stage1").setActive(false);
    p.at("/Levels/FirstMode/FirstLevel02/Stage2").setActive(true);
    p.seconds(0.5);
    ASSERT_TRUE(g.goal());
    EXPECT_EQ(g.goal()->trigger->object().tag(), "drop");
    EXPECT_EQ(g.stepLine().rfind("Drive to the other army camp", 0), 0u) << g.stepLine();
    // The tank handed over: its own goal, and a way from the tank.
    SceneObject& tank = p.at("/Levels/FirstMode/FirstLevel02/Props/LevelTank");
    tank.setActive(true);
    p.at("/Levels/FirstMode/FirstLevel02/Props/TankPickup").setActive(true);
    p.gps->CarCamera->target.reset(tank.getComponent<hw::VehicleController>());
    p.seconds(0.5);
    ASSERT_TRUE(g.goal());
    EXPECT_EQ(g.goal()->trigger->object().tag(), "TankPark");
    ASSERT_FALSE(g.route().empty());
    EXPECT_LT(glm::length(g.route().points.front() - flat(tank.position())), 10);
    // The minimap's ring leads where the line does.
    p.seconds(0.5);
    EXPECT_EQ(p.at("/FirstModeWorld/MinimapCamera").getComponent<hw::Minimap>()->goal(),
              &p.at("/Levels/FirstMode/FirstLevel02/Props/TankPickup"));
}

// Whether the rig's own shapes stand between the eye and the point (sampled along the sight line).
bool hiddenByRig(const SceneObject& rig, glm::vec3 eye, glm::vec3 point) {
    std::vector<glm::mat4> boxes;
    hw::drawnBoxes(rig, false, boxes);
    for (const glm::mat4& b : boxes) {
        glm::mat4 inv = glm::inverse(b);
        for (int i = 1; i < 200; ++i) {
            glm::vec3 q = glm::vec3(inv * glm::vec4(glm::mix(eye, point, float(i) / 200), 1));
            if (glm::all(glm::lessThan(glm::abs(q), glm::vec3(0.5f)))) return true;
        }
    }
    return false;
}

TEST(RouteGuide, TheChevronsShowBeyondWhatTheRigHidesFromTheFollowCamera) {
    // The truck and trailer of the first level, the forklift of the second mode's index 7 with
    // its mast up front; the first chevrons lay where the cab and the mast hid them.
    struct Case {
        const char* mode;
        int level;
        double drive;  // s of driving along the way first
    } cases[] = {{"Forklift", 0, 0}, {"Excavator", 7, 0}};
    for (const Case& c : cases) {
        Play p(c.mode, c.level);
        RouteGuide& g = p.guide();
        auto& bot = hw::bot::Bot::attach(*p.engine);
        bot.setCasual(true);
        bot.start(200);
        int frames = 0, checked = 0, hidden = 0, fewest = 100;
        for (int i = 0; i < 60 * 30 && bot.playing(); ++i) {
            p.engine->frame(1.0 / 60);
            hw::VehicleCamera* cam = p.gps->CarCamera.get();
            if (i % 20 || !cam || !cam->isActiveAndEnabled() || !cam->target || g.route().empty()) continue;
            ++frames;
            const SceneObject& rig = cam->target->object();
            SceneObject& group = p.at("/RouteGuide/Chevrons");
            int shown = 0;
            for (std::size_t k = 0; k < group.childCount(); ++k) {
                SceneObject& chevron = *group.child(k);
                if (!chevron.activeInHierarchy()) continue;
                ++shown, ++checked;
                hidden += hiddenByRig(rig, cam->object().position(), chevron.position() + glm::vec3(0, 0.1f, 0));
            }
            if (g.distanceLeft() > 100) fewest = std::min(fewest, shown);
        }
        bot.stop();
        EXPECT_GT(frames, 30) << c.mode << " " << c.level;
        EXPECT_EQ(hidden, 0) << c.mode << " " << c.level << ": of " << checked;
        EXPECT_GE(fewest, 5) << c.mode << " " << c.level;  // far from the goal, a row of them
    }
}

TEST(RouteGuide, TheChevronsStayPutOnTheRoadAsTheTruckDrivesOver) {
    Play p;
    RouteGuide& g = p.guide();
    ASSERT_FALSE(g.route().empty());
    auto& bot = hw::bot::Bot::attach(*p.engine);
    bot.setCasual(true);
    bot.start(200);
    p.seconds(8);  // under way
    SceneObject& group = p.at("/RouteGuide/Chevrons");
    auto places = [&] {
        std::vector<glm::vec3> out;
        for (std::size_t k = 0; k < group.childCount(); ++k)
            if (group.child(k)->activeInHierarchy()) out.push_back(group.child(k)->position());
        return out;
    };
    std::vector<glm::vec3> before = places();
    int plans = g.plans();
    p.seconds(0.5);
    std::vector<glm::vec3> after = places();
    bot.stop();
    ASSERT_EQ(g.plans(), plans);  // the same way
    ASSERT_GE(before.size(), 3u);
    // Every chevron still shown stands where one stood half a second before, though the truck moved on.
    int kept = 0;
    for (glm::vec3 a : after)
        for (glm::vec3 b : before) kept += glm::length(flat(a) - flat(b)) < 0.3f;
    EXPECT_GE(kept, int(after.size()) - 2);
    EXPECT_GT(glm::length(flat(p.gps->Player->position()) - flat(before.front())), 1);
}

TEST(Minimap, WidensForAFarGoalAndKeepsNorthUpWhenAsked) {
    Play p;
    SceneObject& map = p.at("/FirstModeWorld/MinimapCamera");
    auto* cam = map.getComponent<hw::Camera>();
    const float base = 70;  // the camera's size in the scene data
    // The first level's pick is far from its start: the picture widens, and its markers grow.
    p.seconds(2);
    EXPECT_GT(cam->orthographicSize, base * 1.3f);
    EXPECT_GT(p.at("/FirstModeWorld/MinimapCamera/GoalMarker").localScale().x, 1.3f);
    // Near the goal it comes back.
    SceneObject& pick = p.at("/Levels/FirstMode/FirstLevel01/Stage1/pick");
    p.truckTo(pick.position() + glm::vec3(20, 0, -20), 130);
    p.seconds(4);
    EXPECT_LT(cam->orthographicSize, base * 1.05f);
    // Turning with the truck by default; north up by the saved setting, the truck's marker turning.
    auto upOfPicture = [&] { return glm::degrees(std::atan2(map.up().x, map.up().z)); };
    EXPECT_NEAR(upOfPicture(), 130, 1);
    p.engine->saves().setInt("MinimapNorthUp", 1);
    p.seconds(0.5);
    EXPECT_NEAR(upOfPicture(), 0, 1);
    glm::vec3 nose = p.at("/FirstModeWorld/MinimapCamera/PlayerMarker").forward();
    EXPECT_NEAR(glm::degrees(std::atan2(nose.x, nose.z)), 130, 1);
}

TEST(Minimap, TheGoalRingStaysInsideANarrowerPicture) {
    Play p;
    p.engine->device().screenWidth = 800;  // a 4:3 window: the picture is narrower than tall
    p.engine->device().screenHeight = 600;
    SceneObject& map = p.at("/FirstModeWorld/MinimapCamera");
    p.truckTo({0, 0.5f, 420}, 0);  // the first level's start, the pick far off to the east
    p.seconds(0.5);
    auto* cam = map.getComponent<hw::Camera>();
    float halfW = cam->orthographicSize * (cam->rect.z * 800) / (cam->rect.w * 600);
    glm::vec2 d = flat(p.at("/FirstModeWorld/MinimapCamera/GoalMarker").position()) - flat(map.position());
    float across = std::abs(glm::dot(d, flat(map.right()))), up = std::abs(glm::dot(d, flat(map.up())));
    EXPECT_LT(across, halfW * 0.9f);
    EXPECT_LT(up, cam->orthographicSize * 0.9f);
    EXPECT_GT(std::max(across / halfW, up / cam->orthographicSize), 0.8f);  // at the edge, pointing the way
}

TEST(CasualBot, DrivesAtMost40KmhAlongTheLineTheHudDraws) {
    Play p;
    auto& bot = hw::bot::Bot::attach(*p.engine);
    bot.setCasual(true);
    bot.start(70);
    auto* truck = p.gps->Player->getComponent<hw::VehicleController>();
    float top = 0;
    int same = 0, looked = 0;
    for (int i = 0; i < 60 * 60 && bot.playing(); ++i) {
        p.engine->frame(1.0 / 60);
        top = std::max(top, std::fabs(truck->forwardSpeed()));
        if (i % 60 == 0 && !bot.path().empty()) {
            ++looked;
            same += bot.path() == RouteGuide::instance->route().points;
        }
    }
    EXPECT_GT(top, 30);
    EXPECT_LE(top, 41.5f);
    EXPECT_GT(looked, 20);
    EXPECT_EQ(same, looked);
    // It got where the line led: the pick-up's loading started, or it stands in the trigger.
    EXPECT_TRUE(bot.playing());
    bot.stop();
}

}  // namespace
