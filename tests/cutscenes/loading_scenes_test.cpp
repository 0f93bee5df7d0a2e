// The loading scenes of the first mode, director by director: what the start does, what the
// clip's three events lift and set down, which stage groups switch and what else the end does.
// The events are called as the clip calls them; a broken reference never keeps the scene from
// ending.

#include <functional>
#include <string>
#include <vector>

#include "director_fixture.hpp"
#include "missions/PlayerObjects.hpp"
#include "platform/render.hpp"

namespace {

using hwtest::DirectorScene;
using hwtest::expectAtPose;
using LoadPoint = hw::Ref<hw::SceneObject> hw::PlayerObjects::*;
using P = hw::PlayerObjects;

struct Loading {
    const char* director;
    int level;
    const char* start;
    const char* cargo;
    const char* lifter;        // the director's field that carries the cargo up; nullptr: nothing lifts it
    LoadPoint setDownOn;       // the truck's load point the cargo becomes a child of
    LoadPoint snappedTo;       // where the cargo sits once the scene is over
    double placedAfter;        // seconds after the end at which it is set down and snapped (0: by the events)
    const char* cameraPose;    // nullptr: the camera stays where the scene data put it
    const char* truckAtStart;  // nullptr: the start leaves the truck where the pick-up stage parked it
    bool stage1, stage2;       // after the end; before the scene 1 is shown and 2 hidden
    const char* truckAtEnd;    // nullptr: the end leaves the truck where the start put it
    std::vector<const char*> hiddenAtEnd;
    bool fishTankClosed;  // the fish trailer's "FishTank" back to 0
    bool clipStopped;     // the loading clip disabled at the end
    bool truckTakesOver;  // SwitchToTruckAfter...Load: the game's cut-scene camera closed
};

// clang-format off
const Loading loadings[] = {
    // director, level, start, cargo, lifter, set down on, snapped to, placed after,
    // camera pose, truck at start, stage 1, stage 2, truck at end, hidden at end, fish tank, clip stopped, take-over
    {"LevelCutscene", 0, "StartLevelCutscene", "PropObject", "CraneParent", &P::TrailerParent, &P::PropPosition, 0,
     "LevelPickupCamera", "TruckPositionReset", false, true, nullptr, {"LevelPickup"}, false, false, false},
    {"Level3CutScene", 2, "StartLevelCutscene", "PropObject", "CraneParent", &P::FishParent, &P::FishPosition, 0,
     "LevelPickupCamera", nullptr, false, false, "TruckPositionReset", {"GripStrip", "LevelPickup"}, true, false, false},
    {"Level4CutScene", 3, "StartLevelCutscene4", "HeliObject", nullptr, &P::HelicopterParent, &P::HelicopterPosition, 0.1,
     nullptr, "Level4TruckPosition", false, true, nullptr, {"LevelPickup"}, false, true, false},
    {"Level7CutScene", 6, "StartLevelCutscene", "WaterTankObject", "WaterTankParent", &P::WaterTankParent, &P::WaterTankPosition, 0,
     "CutSceneCameraPosition", "TruckPositionReset", false, true, nullptr, {}, false, false, false},
    {"Level8CutScene", 7, "StartLevelCutscene", "TrainObject", "TrainParent", &P::TrainParent, &P::TrainPosition, 0,
     "CutSceneCameraPosition", "TruckPositionReset", false, true, nullptr, {}, false, false, true},
    {"Level9CutScene", 8, "StartLevelCutscene", "WoodObject", "WoodParent", &P::WoodParent, &P::WoodPosition, 0,
     "CutSceneCameraPosition", "TruckPositionReset", true, true, nullptr, {}, false, false, true},
    {"Level9CutScene", 9, "StartLevelCutscene", "WoodObject", "WoodParent", &P::AccidentCarParent, &P::AccidentCarPosition, 0,
     "CutSceneCameraPosition", "TruckPositionReset", true, true, nullptr, {}, false, false, true},
    {"Level15Cutscene", 11, "StartLevelCutscene", "PropObject", "CraneParent", &P::CementPipeParent, &P::CementPipeParent, 0,
     "LevelPickupCamera", "TruckPositionReset", false, true, nullptr, {"LevelPickup"}, false, false, false},
    {"Level14CutScene", 13, "StartLevelCutscene", "PropObject", "CraneParent", &P::ContainerParent, &P::ContainerParent, 0,
     "LevelPickupCamera", "TruckPositionReset", false, true, "LevelTruckPositionAfterPick", {"LevelPickup"}, false, false, false},
    {"Level12CutScene", 14, "StartLevelCutscene", "PropObject", "CraneParent", &P::MedicalBoxParent, &P::MedicalBoxParent, 0,
     "LevelPickupCamera", "TruckPositionReset", false, true, "LevelTruckPositionAfterPick", {"LevelPickup"}, false, false, false},
};
// clang-format on

std::string rowName(const Loading& row) { return std::string(row.director) + "_level" + std::to_string(row.level); }
void PrintTo(const Loading& row, std::ostream* os) { *os << rowName(row); }

// What the pick-up stage leaves before the delayed start: no driving, no follow camera, no
// camera button, the game's own cut-scene camera shown (the oil level's; closed again by the
// truck's take-over).
void asThePickUpStageLeavesIt(DirectorScene& s) {
    s.gps->DriveControl_Buttons->setActive(false);
    s.gps->DriveCarCameraComponent->getComponent<hw::Camera>()->setEnabled(false);
    s.gps->CameraBtn->setActive(false);
    s.gps->CutSceneCamera->setActive(true);
    s.po->FishTrailer->setInteger("FishTank", 1);
}

// The driving controls, the follow camera and the released truck: PlayerObjects.PlayerReset ran.
void expectHandedBack(DirectorScene& s) {
    EXPECT_TRUE(s.gps->DriveControl_Buttons->activeSelf()) << "driving controls back";
    EXPECT_TRUE(s.followCameraOn());
    EXPECT_FALSE(s.truckBody().isKinematic) << "truck released";
}

class LoadingScenes : public ::testing::TestWithParam<Loading> {};

TEST_P(LoadingScenes, LiftSetDownAndHandBack) {
    const Loading& row = GetParam();
    DirectorScene s(row.director, row.level);
    hw::SceneObject& cargo = s.obj(row.cargo);
    hw::SceneObject& camera = s.obj("CutSceneCamera");
    hw::Animator& clip = s.anim("CutsceneAnim");
    EXPECT_FALSE(clip.enabled()) << "idle until the scene starts";
    EXPECT_FALSE(camera.activeSelf()) << "idle until the scene starts";
    asThePickUpStageLeavesIt(s);
    const glm::vec3 cameraAuthored = camera.position();
    const glm::vec3 parked = s.truck().position();

    s.call(row.start);
    EXPECT_TRUE(clip.enabled()) << "the loading clip plays";
    EXPECT_TRUE(camera.activeSelf());
    if (row.cameraPose)
        expectAtPose(camera, s.obj(row.cameraPose), "camera");
    else
        EXPECT_EQ(camera.position(), cameraAuthored);
    if (row.truckAtStart)
        expectAtPose(s.truck(), s.obj(row.truckAtStart), "truck");
    else
        EXPECT_EQ(s.truck().position(), parked);
    const glm::vec3 truckAfterStart = s.truck().position();

    hw::SceneObject* loadPoint = (s.po->*row.setDownOn).get();
    ASSERT_TRUE(loadPoint);
    const glm::vec3 cargoAt = cargo.position();
    if (row.lifter) {
        s.call("PickObject");
        EXPECT_EQ(cargo.parent(), &s.obj(row.lifter)) << "lifted by " << row.lifter;
        EXPECT_NEAR(glm::distance(cargo.position(), cargoAt), 0, 1e-3) << "lifted where it stood";
    } else {
        EXPECT_FALSE(s.offers("PickObject")) << "nothing lifts the cargo";
    }
    if (!row.placedAfter) {
        s.call("DropObject");
        EXPECT_EQ(cargo.parent(), loadPoint) << "set down on the truck";
        EXPECT_NEAR(glm::distance(cargo.position(), cargoAt), 0, 1e-3) << "set down where the hook left it";
    }

    s.call("OnCutSceneComplete");
    EXPECT_EQ(s.group(1)->activeSelf(), row.stage1) << "stage group 1";
    EXPECT_EQ(s.group(2)->activeSelf(), row.stage2) << "stage group 2";
    expectHandedBack(s);
    EXPECT_FALSE(camera.activeSelf());
    EXPECT_TRUE(s.gps->CameraBtn->activeSelf());
    for (const char* marker : row.hiddenAtEnd) EXPECT_FALSE(s.obj(marker).activeSelf()) << marker;
    EXPECT_EQ(s.po->FishTrailer->getInteger("FishTank"), row.fishTankClosed ? 0 : 1);
    EXPECT_EQ(clip.enabled(), !row.clipStopped);
    EXPECT_EQ(s.gps->CutSceneCamera->activeSelf(), !row.truckTakesOver) << "the truck's take-over closes it";
    if (row.truckAtEnd)
        expectAtPose(s.truck(), s.obj(row.truckAtEnd), "truck");
    else
        EXPECT_NEAR(glm::distance(s.truck().position(), truckAfterStart), 0, 1e-3);

    if (row.placedAfter) {
        EXPECT_NE(cargo.parent(), loadPoint) << "not yet placed at the end";
        s.seconds(row.placedAfter / 2);
        EXPECT_NE(cargo.parent(), loadPoint) << "not yet placed halfway";
        s.seconds(row.placedAfter / 2 + 0.05);
    }
    EXPECT_EQ(cargo.parent(), loadPoint) << "rides on the truck";
    expectAtPose(cargo, *(s.po->*row.snappedTo), "cargo");
    EXPECT_EQ(s.faults(), 0) << s.engine->log().lines().back();
}

INSTANTIATE_TEST_SUITE_P(Directors, LoadingScenes, ::testing::ValuesIn(loadings),
                         [](const auto& info) { return rowName(info.param); });

// A scene whose cargo, or whose camera and clip, are gone: fault lines, and still the end (the
// clip's events, or the director's own when no clip can play) gives the truck back.
struct Broken {
    const Loading* row;
    std::vector<const char*> gone;  // "cargo" stands for the row's cargo field
};

std::vector<Broken> brokenScenes() {
    std::vector<Broken> out;
    for (const Loading& row : loadings) {
        out.push_back({&row, {"cargo"}});
        out.push_back({&row, {"CutSceneCamera", "CutsceneAnim"}});
    }
    return out;
}

void PrintTo(const Broken& b, std::ostream* os) {
    *os << rowName(*b.row) << " without";
    for (const char* g : b.gone) *os << " " << g;
}

class BrokenLoadingScenes : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenLoadingScenes, StillEndAndHandTheTruckBack) {
    const Loading& row = *GetParam().row;
    DirectorScene s(row.director, row.level);
    bool clipGone = false;
    for (const char* field : GetParam().gone) {
        clipGone |= std::string(field) == "CutsceneAnim";
        s.engine->destroy(s.obj(field == std::string("cargo") ? row.cargo : field));
    }
    s.engine->frame(1.0 / 60);
    asThePickUpStageLeavesIt(s);
    const int before = s.faults();

    s.call(row.start);
    if (!clipGone) {
        // The clip plays and calls its events.
        if (row.lifter) s.call("PickObject");
        if (!row.placedAfter) s.call("DropObject");
        s.call("OnCutSceneComplete");
    }
    s.seconds(0.2);  // the director's own events when no clip plays; the helicopter's placement

    EXPECT_GT(s.faults(), before) << "the missing objects are reported";
    expectHandedBack(s);
    EXPECT_EQ(s.group(1)->activeSelf(), row.stage1);
    EXPECT_EQ(s.group(2)->activeSelf(), row.stage2);
    EXPECT_TRUE(s.gps->CameraBtn->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Directors, BrokenLoadingScenes, ::testing::ValuesIn(brokenScenes()), [](const auto& info) {
    std::string name = rowName(*info.param.row) + "_without";
    for (const char* g : info.param.gone) name += std::string("_") + g;
    return name;
});

// Levels 9 and 10 share one director: the level index read when it starts chooses the load point,
// and for any other level the cargo stays with its own carrier.
TEST(Level9CutScene, LoadsOnlyForItsTwoLevels) {
    DirectorScene s("Level9CutScene", 8);
    hw::Schema schema;
    s.director->describe(schema);
    EXPECT_EQ(schema.findField("LevelIndex")->text(), "8") << "read from the save before its first frame";
    ASSERT_TRUE(schema.findField("LevelIndex")->assign("7"));
    hw::SceneObject& wood = s.obj("WoodObject");
    const glm::vec3 at = wood.position();
    s.call("PickObject");
    s.call("DropObject");
    s.call("PropObjectPosition");
    EXPECT_EQ(wood.parent(), &s.obj("WoodParent"));
    EXPECT_NEAR(glm::distance(wood.position(), at), 0, 1e-3);
}

}  // namespace
