// The directors as the first mode's stage logic reaches them through the level root: the
// pick-up trigger parks the truck and starts the scene 5 s later, the drop of level 1 films the
// delivery and lets the gorilla run, and the carrier levels show the carrier view.

#include <string>

#include "cutscenes/Level5CutScene.hpp"
#include "director_fixture.hpp"
#include "missions/PlayerObjects.hpp"
#include "play/LevelRoot.hpp"

namespace {

using hwtest::DirectorScene;
using hwtest::expectAtPose;

struct Start {
    const char* director;
    int level;
    const char* truckPose;   // where the pick-up stage parks the truck, through the director
    const char* cameraPose;  // nullptr: the camera keeps its own pose
};

void PrintTo(const Start& r, std::ostream* os) { *os << r.director << " at level " << r.level; }

class StartedByThePickUp : public ::testing::TestWithParam<Start> {};

TEST_P(StartedByThePickUp, ParksTheTruckAndStartsTheClipFiveSecondsLater) {
    const Start& row = GetParam();
    DirectorScene s(row.director, row.level);
    hw::SceneObject& camera = s.obj("CutSceneCamera");
    hw::Animator& clip = s.anim("CutsceneAnim");
    const glm::vec3 cameraAuthored = camera.position();
    s.touch("pick");
    expectAtPose(s.truck(), s.obj(row.truckPose), "truck");
    s.seconds(4.9);
    EXPECT_FALSE(clip.enabled());
    EXPECT_FALSE(camera.activeSelf());
    s.seconds(0.2);
    EXPECT_TRUE(clip.enabled()) << "started";
    EXPECT_TRUE(camera.activeSelf());
    if (row.cameraPose)
        expectAtPose(camera, s.obj(row.cameraPose), "camera");
    else
        EXPECT_EQ(camera.position(), cameraAuthored);
    EXPECT_FALSE(s.followCameraOn());
    expectAtPose(s.truck(), s.obj(row.truckPose), "truck");
    EXPECT_EQ(s.faults(), 0) << s.engine->log().lines().back();
}

INSTANTIATE_TEST_SUITE_P(Directors, StartedByThePickUp,
                         ::testing::Values(Start{"LevelCutscene", 0, "TruckPositionReset", "LevelPickupCamera"},
                                           Start{"Level3CutScene", 2, "Level3TruckPosition", "LevelPickupCamera"},
                                           Start{"Level4CutScene", 3, "Level4TruckPosition", nullptr},
                                           Start{"Level7CutScene", 6, "TruckPositionReset", "CutSceneCameraPosition"},
                                           Start{"Level8CutScene", 7, "TruckPositionReset", "CutSceneCameraPosition"},
                                           Start{"Level9CutScene", 8, "TruckPositionReset", "CutSceneCameraPosition"},
                                           Start{"Level9CutScene", 9, "TruckPositionReset", "CutSceneCameraPosition"},
                                           Start{"Level15Cutscene", 11, "TruckPositionReset", "LevelPickupCamera"},
                                           Start{"Level14CutScene", 13, "TruckPositionReset", "LevelPickupCamera"},
                                           Start{"Level12CutScene", 14, "TruckPositionReset", "LevelPickupCamera"}),
                         [](const auto& info) {
                             return std::string(info.param.director) + "_level" + std::to_string(info.param.level);
                         });

// Levels 9 and 10 each keep a director in their own level root; the one of the level not played
// is never created, and the stage logic reaches the played level's.
TEST(Level9CutScene, ThePickUpStartsThePlayedLevelsDirector) {
    DirectorScene s("Level9CutScene", 9);
    hw::SceneObject* otherLevel = s.gps->GameLevel.at(8).root();
    ASSERT_TRUE(otherLevel && !otherLevel->activeInHierarchy());
    s.engine->scene().createObject("WoodScene", otherLevel).attach(s.engine->factory().make("Level9CutScene"));
    s.touch("pick");
    s.seconds(5.1);
    EXPECT_TRUE(s.anim("CutsceneAnim").enabled());
    EXPECT_EQ(s.faults(), 0) << s.engine->log().lines().back();
}

// The delivery shot: the camera at the drop pose and, except on level 3, the truck at its own.
struct Delivery {
    const char* director;
    int level;
    const char* truckPose;  // nullptr: the truck stays where it stands
};

void PrintTo(const Delivery& r, std::ostream* os) { *os << r.director; }

class DeliveryShots : public ::testing::TestWithParam<Delivery> {};

TEST_P(DeliveryShots, FilmTheDrop) {
    const Delivery& row = GetParam();
    DirectorScene s(row.director, row.level);
    hw::SceneObject& camera = s.obj("CutSceneCamera");
    const glm::vec3 stood = s.truck().position();
    s.call("OnLevelDrop");
    EXPECT_TRUE(camera.activeSelf());
    expectAtPose(camera, s.obj("LevelDropCamera"), "camera");
    if (row.truckPose)
        expectAtPose(s.truck(), s.obj(row.truckPose), "truck");
    else
        EXPECT_EQ(s.truck().position(), stood);
}

INSTANTIATE_TEST_SUITE_P(Directors, DeliveryShots,
                         ::testing::Values(Delivery{"LevelCutscene", 0, "Level1TruckDropPosition"},
                                           Delivery{"Level3CutScene", 2, nullptr},
                                           Delivery{"Level14CutScene", 13, "LevelTruckDropPosition"},
                                           Delivery{"Level12CutScene", 14, "LevelTruckDropPosition"}),
                         [](const auto& info) { return std::string(info.param.director); });

// Level 1's drop: the delivery shot, the cage opening at once and the gorilla running 2 s later.
TEST(LevelCutscene, TheDropOpensTheCageAndTheGorillaRunsTwoSecondsLater) {
    DirectorScene s("LevelCutscene", 0);
    hw::Animator& cage = s.anim("Cage");
    hw::Animator& gorilla = s.anim("Gorilla");
    hw::Animator& run = s.anim("GorillaRunAnim");
    s.touch("drop");
    EXPECT_TRUE(s.obj("CutSceneCamera").activeSelf());
    expectAtPose(s.obj("CutSceneCamera"), s.obj("LevelDropCamera"), "camera");
    expectAtPose(s.truck(), s.obj("Level1TruckDropPosition"), "truck");
    EXPECT_TRUE(cage.enabled());
    s.seconds(1.9);
    EXPECT_FALSE(gorilla.getBool("Run"));
    EXPECT_FALSE(run.enabled());
    s.seconds(0.2);
    EXPECT_TRUE(gorilla.getBool("Run"));
    EXPECT_TRUE(run.enabled());
    EXPECT_EQ(s.faults(), 0) << s.engine->log().lines().back();
}

// Levels 5 and 13 show the carrier view of their Level5CutScene at the pick-up, and close it when
// the first car is handed over.
class CarrierView : public ::testing::TestWithParam<int> {};

TEST_P(CarrierView, ShowsAtThePickUpAndClosesForTheFirstCar) {
    DirectorScene s("Level5CutScene", GetParam());
    hw::SceneObject& camera = s.obj("CutSceneCamera");
    EXPECT_EQ(static_cast<hw::Component*>(s.gps->levelDirector("test", "view")), s.director) << "the level's own";
    s.touch("pick");
    EXPECT_TRUE(camera.activeSelf());
    expectAtPose(camera, s.obj("LevelPickupCamera"), "camera");
    s.seconds(12.1);  // the text at 6 s, the first car at 12 s
    EXPECT_FALSE(camera.activeSelf());
    EXPECT_EQ(s.faults(), 0) << s.engine->log().lines().back();
}

INSTANTIATE_TEST_SUITE_P(Levels, CarrierView, ::testing::Values(4, 12));

// A level root whose director reference is gone: each step that wanted it is one fault line
// naming the level and the step, and the level stops there with the truck still parked.
TEST(LevelRoot, AMissingDirectorIsOneFaultLinePerStepAndTheLevelStops) {
    hwtest::MissionScene s("Forklift", 6);
    auto* link = s.gps->Level->getComponent<hw::LevelRoot>();
    ASSERT_TRUE(link && link->Director) << "level 7 names its director";
    link->Director.reset();
    s.touch("pick");
    s.seconds(5.1);
    int faults = 0;
    for (auto& l : s.engine->log().lines()) faults += l.rfind("fault:", 0) == 0;
    EXPECT_EQ(faults, 2);
    EXPECT_TRUE(s.logged("fault: PlayerObjects: level 'FirstLevel07' has no director for resetTruck"));
    EXPECT_TRUE(s.logged("fault: PlayerObjects: level 'FirstLevel07' has no director for startLoading"));
    EXPECT_TRUE(s.frozen()) << "the truck waits where the pick-up parked it";
}

// A level root that names a director without the steps its rows call: one fault line per step,
// naming the director and the step.
TEST(LevelRoot, ADirectorWithoutAStepIsOneFaultLineNamingIt) {
    DirectorScene s("Level5CutScene", 6);  // the carrier view's director on a loading level
    const int before = s.faults();
    s.touch("pick");
    s.seconds(5.1);
    EXPECT_EQ(s.faults(), before + 2);
    EXPECT_TRUE(
        s.logged("fault: LevelDirector: Level5CutScene on '/CutsceneRig/Level5CutScene' has no step resetTruck"));
    EXPECT_TRUE(
        s.logged("fault: LevelDirector: Level5CutScene on '/CutsceneRig/Level5CutScene' has no step startLoading"));
}

}  // namespace
