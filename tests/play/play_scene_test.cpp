// The play scene set up from saved state: every row of both level tables, a saved index that
// leads nowhere, and the respawn before and after a save point.

#include <gtest/gtest.h>

#include <string>

#include "app/game.hpp"
#include "missions/PlayerObjects.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui.hpp"
#include "play/GamePlayScript.hpp"
#include "play/TypeWriterEffect.hpp"
#include "play_fixture.hpp"

namespace {

using hw::GamePlayScript;
using hw::SceneObject;

// Inherits the fixture's constructors, so a test that names only mode and level gets vehicle 0 and
// a scene that has already run one frame.
struct PlayScene : hwtest::PlayScene {
    using hwtest::PlayScene::PlayScene;
    // Counts the levels of both modes whose own switch is on, adding each flag as 0 or 1. It reads
    // activeSelf, so a level left on under a switched-off parent still counts. A mode folder
    // missing from the scene makes at() throw instead of adding nothing.
    int activeLevels() {
        int n = 0;
        for (const char* mode : {"/Levels/FirstMode", "/Levels/SecondMode"})
            for (std::size_t i = 0; i < at(mode).childCount(); ++i) n += at(mode).child(i)->activeSelf();
        return n;
    }
};

// One saved choice and what set-up must make of it: level is the zero-based saved index, print is
// text the log must contain, and carIndex is the value expected in CarIndex.
struct Row {
    const char* mode;
    int level;
    const char* print;
    int carIndex;
};

class LevelRow : public testing::TestWithParam<Row> {};

TEST_P(LevelRow, SetsUpThatLevelOnly) {
    const Row& r = GetParam();
    // Vehicle 2 instead of the fixture's default 0, so the checks on VehicleIndex and TotalCars
    // show that the saved choice was taken up.
    PlayScene s(r.mode, r.level, 2);
    bool first = std::string(r.mode) == "Forklift";
    const auto& entry = (first ? s.gps->GameLevel : s.gps->GameLevelExcavator).at(r.level);
    // The count and the identity check below belong together: one level is on, and it is the one
    // this row's table entry points to.
    EXPECT_EQ(s.activeLevels(), 1);
    ASSERT_TRUE(s.gps->Level);
    EXPECT_EQ(s.gps->Level.get(), entry.root());
    EXPECT_TRUE(entry.root()->activeInHierarchy());
    // The frame already run must not have used up any time, since the clock has not been started
    // (TimerStart is false below).
    EXPECT_FLOAT_EQ(s.gps->GameTime, entry.LevelTime);
    EXPECT_GE(entry.LevelTime, 180);
    EXPECT_LE(entry.LevelTime, 360);
    // The player sees levels counted from one: saved index 0 reads "1" and index 14 reads "15".
    EXPECT_EQ(s.gps->LevelNumText->text, std::to_string(r.level + 1));
    EXPECT_EQ(s.gps->CarIndex, r.carIndex);
    EXPECT_TRUE(s.engine->log().contains(r.print));
    EXPECT_FALSE(s.gps->TimerStart);
    EXPECT_EQ(s.gps->VehicleIndex, 2);
    // Stage group 1 is the only stage shown at the start, but in the tanker and fire-truck levels,
    // where the trailer's hook-up switches it on, and the container level, where the forklift's
    // hand-over does.
    bool hookUpFirst = !first && (r.level == 5 || r.level == 8 || r.level == 10 || r.level == 11);
    // Children 1 to 5 of the level's root are its stage groups, so their order in the scene
    // matters. Forklift index 5 expects child 1 on and the rest off; Excavator index 5 expects all
    // five off. Child 0 is not looked at.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(entry.root()->child(k)->activeSelf(), k == 1 && !hookUpFirst) << "stage " << k;

    SceneObject& car = *s.gps->TotalCars.at(2);
    // The airplane level opens on its cut-scene; the wood-box level is driven with a forklift.
    bool hidden = !first && (r.level == 2 || r.level == 7);
    EXPECT_EQ(car.activeSelf(), !hidden);
    // Only Excavator index 7 hands the player another vehicle. In the airplane level the chosen
    // truck is hidden but is still the Player and the camera's target, so being hidden and being
    // replaced are separate cases.
    SceneObject* expectedPlayer = !first && r.level == 7 ? &s.gps->SMLevel8ForkLift->object() : &car;
    EXPECT_EQ(s.gps->Player.get(), expectedPlayer);
    EXPECT_EQ(s.gps->CarCamera->target.get(), expectedPlayer->getComponent<hw::VehicleController>());
    EXPECT_FALSE(expectedPlayer->getComponent<hw::VehicleController>()->engineRunning);
    // The place is checked even where the truck is hidden: set-up moves it to the start point in
    // each level of the table.
    EXPECT_NEAR(glm::distance(car.position(), entry.StartPoint->position()), 0, 0.05);
    EXPECT_EQ(s.gps->DriveCarCameraComponent->getComponent<hw::Camera>()->enabled(), !(!first && r.level == 2));
    // Exactly one mode's environment may exist; the other pointer has to be empty, not merely
    // point to something switched off.
    EXPECT_EQ(s.gps->FirstModeEnvironment.get() != nullptr, first);
    EXPECT_EQ(s.gps->SecondModeEnvironment.get() != nullptr, !first);
    EXPECT_EQ(s.gps->ObstacleSlider->object().activeSelf(), !first && r.level == 6);

    if (first) {
        auto& po = *car.getComponent<hw::PlayerObjects>();
        // Indices 4 and 12 are the two car-carrying levels. They swap TruckTrailer2 for
        // TrailerForCars, and the table below gives both the same log text and CarIndex 2.
        bool cars = r.level == 4 || r.level == 12;
        EXPECT_EQ(po.TrailerForCars->activeSelf(), cars);
        EXPECT_EQ(po.TruckTrailer2->activeSelf(), !cars);
        // The parts switch independently. Index 2 has the fish tanker on and the fence off, index
        // 3 has both off, and index 5 trades Model_Trailers for Cistern_Trailer while keeping the
        // fence.
        EXPECT_EQ(po.FishTanker->activeSelf(), r.level == 2);
        EXPECT_EQ(po.TrailerFence1->activeSelf(), r.level != 2 && r.level != 3);
        EXPECT_EQ(po.Cistern_Trailer->activeSelf(), r.level == 5);
        EXPECT_EQ(po.Model_Trailers->activeSelf(), r.level != 5);
    } else {
        // The first mode's box trailer rides only in the wood level; the airplane and forklift
        // levels leave the hidden truck as it is.
        auto& po = *car.getComponent<hw::PlayerObjects>();
        EXPECT_EQ(po.LevelIndexExcavator, r.level);
        EXPECT_EQ(po.Model_Trailers->activeSelf(), r.level == 2 || r.level == 4 || r.level == 7);
    }
}

// The log text does not simply follow the index. In the first mode it is index + 1 up to index 8
// (CheckLevel9), then equals the index from 9 on, so 8 and 9 share a text; index 12 repeats index
// 4's CheckLevel5. In the second mode it is the bare index.
const Row rows[] = {
    {"Forklift", 0, "CheckLevel1", 0},
    {"Forklift", 1, "CheckLevel2", 0},
    {"Forklift", 2, "CheckLevel3", 3},
    {"Forklift", 3, "CheckLevel4", 0},
    {"Forklift", 4, "CheckLevel5", 2},
    {"Forklift", 5, "CheckLevel6", 6},
    {"Forklift", 6, "CheckLevel7", 0},
    {"Forklift", 7, "CheckLevel8", 0},
    {"Forklift", 8, "CheckLevel9", 0},
    {"Forklift", 9, "CheckLevel9", 0},
    {"Forklift", 10, "CheckLevel10", 0},
    {"Forklift", 11, "CheckLevel11", 0},
    {"Forklift", 12, "CheckLevel5", 2},
    {"Forklift", 13, "CheckLevel13", 0},
    {"Forklift", 14, "CheckLevel14", 0},
    {"Excavator", 0, "0", 7},
    {"Excavator", 1, "1", 5},
    {"Excavator", 2, "2", 5},
    {"Excavator", 3, "3", 7},
    {"Excavator", 4, "4", 3},
    {"Excavator", 5, "5", 6},
    {"Excavator", 6, "6", 7},
    {"Excavator", 7, "7", 8},
    {"Excavator", 8, "8", 7},
    {"Excavator", 9, "9", 10},
    {"Excavator", 10, "10", 9},
    {"Excavator", 11, "11", 7},
    {"Excavator", 12, "12", 7},
    {"Excavator", 13, "13", 9},
    {"Excavator", 14, "14", 9},
};
INSTANTIATE_TEST_SUITE_P(BothTables, LevelRow, testing::ValuesIn(rows), [](const auto& info) {
    // Test names must be unique and made of letters and digits, so a mode and level pair may
    // appear only once in the table.
    return std::string(info.param.mode) + std::to_string(info.param.level);
});

// Each row has one bad value, either the level or the vehicle, and the full log line that must
// name it.
struct BadSave {
    const char* mode;
    int level, vehicle;
    const char* line;
};

class SavedIndexOutside : public testing::TestWithParam<BadSave> {};

// A saved index the tables do not have leaves the level unplayed with one clear line.
TEST_P(SavedIndexOutside, LeavesEveryLevelUnplayed) {
    const BadSave& b = GetParam();
    PlayScene s(b.mode, b.level, b.vehicle);
    EXPECT_EQ(s.activeLevels(), 0);
    EXPECT_FALSE(s.gps->Level);
    EXPECT_FALSE(s.gps->Player);
    for (auto& car : s.gps->TotalCars) EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(s.engine->log().contains(b.line));
    // The play screen still works: pausing and going home do not fault.
    s.engine->callOp(*s.gps, "PauseBtn");
    s.engine->callOp(*s.gps, "ResumeBtn");
    s.engine->callOp(*s.gps, "HomeBtn");
    // Six seconds of frames give the way home time to finish. From here on only the engine is
    // asked, because the play scene and its controller should be gone.
    for (int i = 0; i < 6 * 60; ++i) s.engine->frame(1.0 / 60);
    EXPECT_EQ(s.engine->fatalError(), "");
    EXPECT_EQ(s.engine->scene().name(), "MainMenu");
}

// Both ends are covered: 15 is the first index past 0..14, 5 the first past the garage's 0..4, and
// the negative values fall below zero.
const BadSave badSaves[] = {
    {"Forklift", 15, 0,
     "GamePlayScript: first-mode level index 15 is outside its table of 15 levels; no level is set up"},
    {"Excavator", -1, 0,
     "GamePlayScript: second-mode level index -1 is outside its table of 15 levels; no level is set up"},
    {"Forklift", 2, 5, "GamePlayScript: saved vehicle 5 is not one of the 5 garage vehicles; no level is set up"},
    {"Excavator", 2, -3, "GamePlayScript: saved vehicle -3 is not one of the 5 garage vehicles; no level is set up"},
};
INSTANTIATE_TEST_SUITE_P(Saves, SavedIndexOutside, testing::ValuesIn(badSaves), [](const auto& info) {
    // Named by the row's position, not its level: a level of -1 would put a minus sign into the
    // name, which GoogleTest does not accept.
    return std::string(info.param.mode) + "Level" + std::to_string(info.index);
});

TEST(PlayScene, UnknownModeSetsUpNothing) {
    PlayScene s("", 0);
    EXPECT_EQ(s.activeLevels(), 0);
    EXPECT_FALSE(s.gps->Player);
}

// Positions are checked in respawn.scn; here the turns: the remembered heading and the camera rig.
TEST(Respawn, TakesTheRememberedHeadingAndTurnsTheCameraRigBack) {
    PlayScene s("Forklift", 8, 1);
    SceneObject& car = *s.gps->Player;
    // The rig is turned a quarter away first, so that finding it straight afterwards can only be
    // the respawn's work.
    s.gps->DriveCarCamera->setEulerAngles({0, 90, 0});
    auto& po = *hw::PlayerObjects::instance;
    // Stands in for a save point already reached: the flag is set together with a place 120 m from
    // the car and a heading opposite to zero.
    po.CheckRespawn = true;
    po.PlayerPosition = car.position() + glm::vec3(0, 0, 120);
    po.PlayerRotation = {0, 180, 0};
    s.gps->RespwanPlayerBtn();
    // 180 and -180 degrees are the same heading, hence the absolute value.
    EXPECT_NEAR(std::abs(car.eulerAngles().y), 180, 1e-2);
    // A quaternion with w of 1 or -1 is no rotation at all, and both signs mean the same.
    EXPECT_NEAR(std::abs(s.gps->DriveCarCamera->rotation().w), 1, 1e-5);
}

}  // namespace

namespace {

// The typewriter created last types; a panel's typewriter is created when the panel first shows.
TEST(TypeWriter, PanelShownLastTypesAndRevealsInRealTime) {
    PlayScene s("Excavator", 4);
    // The pointer is static, so this also shows that no typewriter from an earlier scene is left
    // in it.
    EXPECT_EQ(hw::TypeWriterEffect::instance, nullptr);
    s.gps->SecondModeLevelMidStatement->setActive(true);
    hw::TypeWriterEffect* writer = hw::TypeWriterEffect::instance;
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(&writer->object(), &s.gps->SecondModeMidStatementText->object());

    // With game time stopped, letters can appear only if the routine counts real time. The 40
    // frames of 0.0125 s below give it half a second for three letters.
    s.engine->setTimeScale(0);
    s.gps->startRoutine(writer->ShowText("ABC"));
    auto& widget = *s.gps->SecondModeMidStatementText;
    EXPECT_EQ(widget.text, "");
    std::vector<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        s.engine->frame(0.0125);
        // A text is noted only when it changes, so the test fixes the order of the steps but not
        // how many frames each letter takes.
        if (seen.empty() || seen.back() != widget.text) seen.push_back(widget.text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "A", "AB", "ABC"}));

    // An empty statement clears the widget once and ends after one step.
    widget.text = "old";
    // Other routines may be running already, so the end of this one is seen as a return to the
    // earlier count, not to zero.
    std::size_t before = s.gps->runningRoutines();
    s.gps->startRoutine(writer->ShowText(""));
    // No frame has run since startRoutine, so the routine's first step must happen inside that
    // call.
    EXPECT_EQ(widget.text, "");
    for (int i = 0; i < 10; ++i) s.engine->frame(0.0125);
    EXPECT_EQ(s.gps->runningRoutines(), before);
}

}  // namespace

namespace {

TEST(ClickSounds, PlayOnTheControllersOwnSource) {
    PlayScene s("Forklift", 5);
    auto& played = s.engine->playedSounds();
    // A reference to the engine's own list: clearing it drops whatever set-up played. No frame
    // runs between the calls below, so the entries come from the calls themselves, in order.
    played.clear();
    s.gps->OnGameStart();
    s.gps->StartBtnOff();
    s.gps->PauseBtn();
    s.gps->ResumeBtn();
    s.gps->CoinSound();
    s.gps->PlayClickSound();
    s.gps->CarHornBtn();
    EXPECT_EQ(played,
              (std::vector<std::string>{"GamePlayScript: ClickBtn", "EngineStart: EngineStart",
                                        "GamePlayScript: ClickBack", "GamePlayScript: ClickBack", "MusicSound: Music1",
                                        "GamePlayScript: CoinHit", "GamePlayScript: ClickPlay", "CarHorn: CarHorn"}));
}

}  // namespace

namespace {

// Presses a button as a player could, so a button that cannot be pressed at that moment fails the
// test. A failed ASSERT leaves only this helper; the calling test goes on with its next step.
void click(PlayScene& s, const std::string& path) {
    auto* b = s.at(path).getComponent<hw::Button>();
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->pressable()) << path;
    b->click();
}

void run(PlayScene& s, double seconds) {
    // Adding a half rounds to the nearest frame and guards against a product just under a whole
    // number: 1.6 s gives 96 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) s.engine->frame(1.0 / 60);
}

// Every level but the airplane one, from the start button to the coins saved on leaving.
TEST(EveryLevel, StartsRunsPausesWinsAndSavesItsCoins) {
    for (const char* mode : {"Forklift", "Excavator"})
        for (int level = 0; level < 15; ++level) {
            if (std::string(mode) == "Excavator" && level == 2) continue;
            SCOPED_TRACE(std::string(mode) + " " + std::to_string(level));
            // The remainder takes the levels through all five garage vehicles, so level 7 is
            // driven with vehicle 2.
            PlayScene s(mode, level, level % 5);
            // Written after the scene has loaded, so the 40 reaches the final total only if the
            // score is read when the coins are saved.
            s.engine->saves().setInt("Score", 40);
            click(s, "/Canvas/StartButtonPanel/OnGameStart");
            click(s, "/Canvas/StartButtonPanel/StartButton");
            run(s, 1.6);
            EXPECT_TRUE(s.gps->ObjectivePanel->activeSelf());
            click(s, "/Canvas/ObjectivePanel/ObjectiveOk");
            EXPECT_TRUE(s.gps->TimerStart);
            float before = s.gps->GameTime;
            run(s, 1);
            // The tolerance is a little over one frame of 1/60 s.
            EXPECT_NEAR(s.gps->GameTime, before - 1, 0.02);
            click(s, "/Canvas/PauseBtn");
            run(s, 1);
            // Same expected value as before the pause: the second just run must cost no time.
            EXPECT_NEAR(s.gps->GameTime, before - 1, 0.02);
            click(s, "/Canvas/PausePanel/ResumeBtn");
            s.gps->OnCoinScore();
            s.gps->GameComplete();
            run(s, 3.1);
            // 10 coin points + the seconds left + 50, truncated when the scene goes.
            int expected = 40 + static_cast<int>(10 + s.gps->GameTime + 50);
            // Leaving the scene is what saves the coins, so the expected total is worked out
            // first, while GameTime can still be read. With 178.4 s left the sum 238.4 is cut to
            // 238, and the earlier 40 makes 278.
            s.engine->loadSceneNow("MainMenu");
            EXPECT_EQ(s.engine->saves().getInt("Score"), expected);
        }
}

}  // namespace

namespace {

struct Preset {
    void (GamePlayScript::*op)();
    const char* name;
    float distance, height, offset;  // offset NAN: left as it was
};

TEST(CameraPresets, SetDistanceHeightAndOffsetOfTheFollowCamera) {
    // NaN equals nothing, not even itself, so the check below has to ask isnan instead of
    // comparing.
    const float keep = NAN;
    const Preset presets[] = {
        {&GamePlayScript::CameraForTruck, "Truck", 22, 10, keep},
        {&GamePlayScript::CameraForCars, "Cars", 8, 2.5f, keep},
        {&GamePlayScript::CameraForTruckForCars, "TruckForCars", 23, 10, keep},
        {&GamePlayScript::CameraForFishTanker, "FishTanker", 23, 10, keep},
        {&GamePlayScript::CameraForTrainTruck, "TrainTruck", 26, 10, keep},
        {&GamePlayScript::CameraForExcavator, "Excavator", 19, 7, 0},
        {&GamePlayScript::CameraForOilTanker, "OilTanker", 22, 10.5f, keep},
        {&GamePlayScript::CameraOnlyTruck, "OnlyTruck", 9.5f, 4.5f, 2},
        {&GamePlayScript::CameraForForklift, "Forklift", 7, 3, keep},
        {&GamePlayScript::CameraForPlaneTrailer, "PlaneTrailer", 19, 7, 0},
        {&GamePlayScript::CameraForFoodTrailer, "FoodTrailer", 22, 10, keep},
        {&GamePlayScript::CameraForArmyTank, "ArmyTank", 8, 2.5f, keep},
        {&GamePlayScript::SecondModeCameraForCars, "SecondModeCars", 5.5f, 2.5f, 1},
        {&GamePlayScript::CameraForFiretruck, "Firetruck", 21, 10, keep},
    };
    PlayScene s("Forklift", 0);
    auto& cam = *s.gps->CarCamera;
    for (const Preset& p : presets) {
        SCOPED_TRACE(p.name);
        // A value no preset sets, put back before each one: a preset that leaves the offset alone
        // must still show 42, and one that sets 0 must overwrite it.
        cam.verticalOffset = 42;
        (s.gps->*p.op)();
        EXPECT_FLOAT_EQ(cam.distance, p.distance);
        EXPECT_FLOAT_EQ(cam.height, p.height);
        EXPECT_FLOAT_EQ(cam.verticalOffset, std::isnan(p.offset) ? 42 : p.offset);
    }
    // CheckCarCamera applies the first eleven by index and nothing else.
    for (int i = 0; i <= 10; ++i) {
        // No preset has a negative distance, so -1 shows whether the call wrote anything. Index i
        // is compared with row i of the table, so the first eleven rows must keep their order;
        // index 9, for one, expects PlaneTrailer's 19.
        cam.distance = -1;
        s.gps->CheckCarCamera(i);
        EXPECT_FLOAT_EQ(cam.distance, presets[i].distance) << i;
    }
    // One index below the range and two above it must leave the camera untouched, although the
    // table has a row 11 that can be applied directly.
    for (int i : {-1, 11, 12}) {
        cam.distance = -1;
        s.gps->CheckCarCamera(i);
        EXPECT_FLOAT_EQ(cam.distance, -1) << i;
    }
}

// Reset lifts the vehicle being driven, 2 m for an extra vehicle and 1 m for a car of a set, each
// press; a car waiting its turn, a parked one and the chosen vehicle stay where they are.
TEST(Reset, LiftsOnlyTheDrivenVehicleEachPress) {
    PlayScene s("Excavator", 0);
    auto* g = s.gps;
    // Every vehicle a press might wrongly move, including the one under test, so that each case
    // can check all the others for standing still.
    std::vector<SceneObject*> all{&g->Player.checked()};
    for (auto* v : {&g->LevelTank, &g->Level5Car1, &g->Level5Car2, &g->Level10Forklift, &g->Level13Car1,
                    &g->Level13Car2, &g->SMLevel8ForkLift, &g->SMLevel13ForkLift})
        all.push_back(&(*v)->object());
    for (auto* set : {&g->Level1PlayerCars, &g->Level3PlayerCars})
        for (auto& v : *set) all.push_back(&v->object());
    hw::VehicleController& car = g->Level1PlayerCars[1].checked();
    car.object().setActive(true);
    // Its own switch is not enough: under a switched-off parent the car would not be in play, and
    // the first case would prove nothing.
    ASSERT_TRUE(car.object().activeInHierarchy());
    struct Case {
        const char* what;
        hw::VehicleController* target;
        bool active;
        float lift;  // of `car`, over two presses
    };
    for (const Case& c : {Case{"the driven car", &car, true, 2}, Case{"the driven car, parked", &car, false, 0},
                          Case{"the chosen vehicle", g->Player->getComponent<hw::VehicleController>(), true, 0}}) {
        car.object().setActive(c.active);
        g->CarCamera->setTarget(c.target);
        // Taken anew for each case, because the first one leaves the car 2 m higher.
        std::vector<glm::vec3> before;
        for (SceneObject* o : all) before.push_back(o->position());
        // Two presses with no frame between them: the car must rise by 1 m each time, and nothing
        // has a chance to fall or roll before the positions are compared.
        g->ResetPlayerPosition();
        g->ResetPlayerPosition();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const float lift = all[i] == &car.object() ? c.lift : 0;
            // Comparing whole positions also catches a sideways shift, which a check of the height
            // alone would miss.
            EXPECT_NEAR(glm::distance(all[i]->position(), before[i] + glm::vec3(0, lift, 0)), 0, 1e-4)
                << c.what << ": " << all[i]->path();
        }
    }
}

}  // namespace
