// After a stage trigger stopped the truck: the load cut-scenes start, the oil tank fills, a second
// vehicle takes over (army tank, forklift, the carrier's cars) and control comes back to the truck.

#include "missions/Model_Trailer.hpp"
#include "missions/PlayerObjects.hpp"
#include "platform/animation.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/GamePlayScript.hpp"
#include "play/LevelDirector.hpp"

namespace hw {

// ---- cut-scene starts -------------------------------------------------------------------------

// 5 s after a loading row's pick-up: the stage text goes and the level's director films the load.
void PlayerObjects::startLoadingScene() {
    // Clear the screen for the director's film: the follow camera goes off before startLoading().
    // If director() gives no object, the film is skipped but the text and the follow camera are
    // already off.
    game().LevelMidStatement->setActive(false);
    setFollowCamera(false);
    if (LevelDirector* d = director("startLoading")) d->startLoading();
}

// The pick-up table in PlayerObjects_stages.cpp names these operations as strings for invoke(), so
// a rename here, odd spelling included, has to be made there too.
void PlayerObjects::AfetrCage() { startLoadingScene(); }
void PlayerObjects::AfterShark() {
    startLoadingScene();
    // The tank animation is set after the shared start, so the load camera change has already been
    // asked for when the trailer begins to change.
    FishTrailer->setInteger("FishTank", 1);
}
void PlayerObjects::AfterHelicopter() { startLoadingScene(); }
void PlayerObjects::AfterWaterTank() { startLoadingScene(); }
void PlayerObjects::AfterTrainEngine() { startLoadingScene(); }
// Two pick-up rows end here: the woods of level 8 and the accident car of level 9.
void PlayerObjects::AfterWood() { startLoadingScene(); }
void PlayerObjects::AfterCementPipe() { startLoadingScene(); }
void PlayerObjects::AfterContainer() { startLoadingScene(); }
void PlayerObjects::AfterMedicalCrate() { startLoadingScene(); }

// ---- oil filling (first mode) -----------------------------------------------------------------

void PlayerObjects::AfterOil() {
    // Level 5 films its load with the game's own cut-scene camera, not through a director. The
    // steps chain by name: this one, CheckOil 2 s later, CheckOilFill 2 s after that. The gauge
    // flag is therefore set 4 s after the view opens, or 9 s after the pick-up with the row's 5 s.
    GamePlayScript& gps = game();
    gps.LevelMidStatement->setActive(false);
    gps.OilSlider->object().setActive(true);
    gps.CutSceneCamera->setActive(true);
    setFollowCamera(false);
    // The camera is moved to the level's marker, so the view is changed by moving that marker in
    // the scene and not in code.
    gps.CutSceneCamera->setPosition(gps.Level6cutScenePosition->position());
    gps.CutSceneCamera->setRotation(gps.Level6cutScenePosition->rotation());
    invoke("CheckOil", 2);
    Cistern_Cap->setEnabled(true);
}

void PlayerObjects::CheckOil() {
    // The drops appear 2 s before the gauge flag is set, so oil is seen falling before the filling
    // starts.
    game().Oil_Drop->setActive(true);
    invoke("CheckOilFill", 2);
}

// This just raises a flag on the game script. SecondModeFuelToTruck ends in the same step, so a
// change here affects the oil levels of both modes.
void PlayerObjects::CheckOilFill() { game().checkoilslider = true; }

// ---- returns to the truck ---------------------------------------------------------------------

void PlayerObjects::PlayerReset() {
    // Undoes what a stage stop took away: view, buttons and camera drag first, then the body and
    // the trailer are let go. Releasing them last means the truck cannot move before the player
    // can see and steer it.
    GamePlayScript& gps = game();
    setFollowCamera(true);
    gps.DriveControl_Buttons->setActive(true);
    gps.CameraDrag->setActive(true);
    releaseBody(playerBody());
    unfreezeTrailer();
}

// Shared return after a filmed load. turnOffStage1 hides stage group 1 before group 2 shows;
// oilTanker picks the tanker framing over the normal truck one. After the train load (true,
// false), group 1 goes, group 2 comes and CameraForTruck() is used; the wood load (false, false)
// leaves group 1 as it was.
void PlayerObjects::switchToTruckAfterLoad(bool turnOffStage1, bool oilTanker) {
    GamePlayScript& gps = game();
    gps.CutSceneCamera->setActive(false);
    // The rig is reset while the follow camera is still off, so the switch back does not show the
    // reset.
    resetCameraRig();
    if (turnOffStage1) setStageGroup(1, false);
    setStageGroup(2, true);
    setFollowCamera(true);
    gps.DriveControl_Buttons->setActive(true);
    gps.CameraDrag->setActive(true);
    oilTanker ? gps.CameraForOilTanker() : gps.CameraForTruck();
    // Body and trailer are both let go, since the pick-up froze the truck; releasing one alone
    // would leave the other holding it back.
    releaseBody(truckBody());
    unfreezeTrailer();
}

void PlayerObjects::SwitchToTruckAfterTrainLoad() { switchToTruckAfterLoad(true, false); }
void PlayerObjects::SwitchToTruckAfterWoodLoad() { switchToTruckAfterLoad(false, false); }
void PlayerObjects::SwitchToTruckAfterOilFill() { switchToTruckAfterLoad(true, true); }

void PlayerObjects::FoodTruckSwitch() {
    GamePlayScript& gps = game();
    // The cut-scene view has to be closed here because PlayerReset() does not touch that camera.
    // PlayerReset() then sets the follow camera, buttons and drag again, which changes nothing,
    // and releases the truck and trailer.
    gps.CutSceneCamera->setActive(false);
    gps.DriveControl_Buttons->setActive(true);
    gps.CameraDrag->setActive(true);
    setFollowCamera(true);
    PlayerReset();
}

// The trailer bodies sit below the two trailer sets; the inactive set is reached as well.
void PlayerObjects::TrailerDrag() {
    // Both sets get the same drag, whichever one the level uses; a set with no rigid body below it
    // is skipped.
    for (auto* set : {&Model_Trailers, &Cistern_Trailer})
        if (auto* body = (*set)->getComponentInChildren<RigidBody>(true)) body->drag = 0.01f;
}

void PlayerObjects::FenceSetOff() {
    TrailerFence1->setActive(false);
    TrailerFence2->setActive(false);
}

// Started by name from the second mode's stages: ActiveOil 1.5 s into the level 5 filling,
// ActiveWater 2 s after a burning car is reached.
void PlayerObjects::ActiveOil() { Cistern_Oil_Drops->setActive(true); }
void PlayerObjects::ActiveWater() { Water_Drops->setActive(true); }

// ---- hand-overs -------------------------------------------------------------------------------

void PlayerObjects::Level2MidPoint() {
    // Runs 5 s after the tank's pick-up row, which froze the truck and took canControl from it.
    // The standing dummy is swapped for the drivable tank, so the two are not shown together.
    GamePlayScript& gps = game();
    gps.DummyTank->setActive(false);
    gps.LevelTank->object().setActive(true);
    gps.LevelTank->setEnabled(true);
    // The hand-over row switched DriveControl off for the wait; without this line the tank would
    // have no controls on screen.
    gps.DriveControl->setActive(true);
    gps.ResetBtn->setActive(true);
    gps.CameraBtn->setActive(false);
    gps.LevelMidStatement->setActive(false);
    gps.LevelTank->canControl = true;
    // The target is set before the framing, so the tank's camera settings are applied to a camera
    // that already follows the tank.
    gps.CarCamera->setTarget(gps.LevelTank.get());
    gps.CameraForArmyTank();
    TankPickup->setActive(true);
    // The trailer's animator is enabled now, ahead of the Blend value that SwitchToTruck() gives
    // it once the tank is parked.
    TruckTrailer->setEnabled(true);
}

// The reverse of Level2MidPoint(): the driven tank is hidden, TruckTank is shown in its place, and
// control, camera and active vehicle go back to the truck. The truck's body and trailer are
// released as well, as the pick-up froze them.
void PlayerObjects::SwitchToTruck() {
    GamePlayScript& gps = game();
    leaveFirstPersonView();
    gps.LevelTank->object().setActive(false);
    gps.ResetBtn->setActive(false);
    gps.CameraBtn->setActive(true);
    TruckTrailer->setInteger("Blend", 1);
    TruckTank->setActive(true);
    ownVehicle().canControl = true;
    gps.CameraForTruck();
    gps.CarCamera->setTarget(&truckVehicle());
    releaseBody(truckBody());
    unfreezeTrailer();
    // Removes the first child of TankParent; with no child there is nothing to destroy and the
    // hand-back goes on.
    if (SceneObject* parked = TankParent->child(0)) engine().destroy(*parked);
    makeActivePlayerVehicle(truckVehicle());
}

// The same pattern as the tank's hand-over, for the forklift of level 10: dummy out, drivable
// vehicle in, controls on, camera target set. It also shows Level10ForkPick, which the forklift's
// job needs from here on.
void PlayerObjects::Level10MidPoint() {
    GamePlayScript& gps = game();
    gps.DummyForklift->setActive(false);
    gps.Level10Forklift->object().setActive(true);
    gps.Level10Forklift->setEnabled(true);
    gps.DriveControl->setActive(true);
    gps.ResetBtn->setActive(true);
    gps.CameraBtn->setActive(false);
    gps.LevelMidStatement->setActive(false);
    gps.Level10Forklift->canControl = true;
    gps.CarCamera->setTarget(gps.Level10Forklift.get());
    gps.Level10ForkPick->setActive(true);
    gps.CameraForForklift();
}

void PlayerObjects::ActiveForklift() {
    GamePlayScript& gps = game();
    // onFork() calls this 4 s after the truck stops. Level 10 has its forklift in the level
    // itself, not in the game script's SMLevel13ForkLift, so it leaves before any of that
    // vehicle's fields are used.
    if (LevelIndexExcavator == 10) {
        ActiveContainerForklift();
        return;
    }
    gps.CarCamera->setTarget(gps.SMLevel13ForkLift.get());
    gps.SecondModeLevelMidStatement->setActive(false);
    gps.DriveControl_Buttons->setActive(true);
    gps.SMLevel13ForkLift->setEnabled(true);
    gps.SMLevel13ForkLift->canControl = true;
    gps.CameraForForklift();
    switchStageGroups(1, 2);
    // The truck goes to its mark only now, with the camera already on the forklift. Level 10 does
    // this earlier, in onFork().
    placeAt(object(), *gps.SMLevel13TruckPosition);
}

// Second-mode level 10: the level's own forklift (the box-on-trailer job) loads the container onto
// the frozen truck; the fork buttons drive that forklift's clips from now on.
void PlayerObjects::ActiveContainerForklift() {
    GamePlayScript& gps = game();
    // Everything needed is looked up and checked before the first change, so a level without a
    // forklift or its animator throws with the stage still as it was.
    LevelDirector* level = gps.levelDirector("PlayerObjects", "jobForklift");
    SceneObject* job = level ? level->jobForklift() : nullptr;
    VehicleController* forklift = job ? job->getComponent<VehicleController>() : nullptr;
    Animator* forks = job ? job->getComponentInChildren<Animator>(true) : nullptr;
    if (!forklift || !forks) throw EmptyRefError("the played level has no container forklift with its fork clips");
    gps.ForkliftAnim.reset(forks);
    gps.CarCamera->setTarget(forklift);
    gps.SecondModeLevelMidStatement->setActive(false);
    gps.DriveControl_Buttons->setActive(true);
    forklift->setEnabled(true);
    forklift->canControl = true;
    gps.CameraForForklift();
    // Level 10 shows stage group 1 here, where the other forklift level moves on from group 1 to
    // group 2.
    setStageGroup(1, true);
}

// ---- the car carrier of first-mode levels 4 and 12 --------------------------------------------

struct PlayerObjects::CarRow {
    // One row holds all that differs between the two carrier levels, so the step methods below are
    // written once. The strings after the text are operation names for invoke().
    const char* text;
    const char* secondText;  // the delayed call after the first car is parked
    const char* firstCar;
    const char* secondCar;
    // Pointers to members, not references: the table is built once, and the fields are read from
    // the live game script or player at each step. The cars belong to GamePlayScript, the pickups
    // and parked models to PlayerObjects.
    Ref<VehicleController> GamePlayScript::*car1;
    Ref<VehicleController> GamePlayScript::*car2;
    Ref<SceneObject> PlayerObjects::*pickup1;
    Ref<SceneObject> PlayerObjects::*pickup2;
    Ref<SceneObject> PlayerObjects::*model1;
    Ref<SceneObject> PlayerObjects::*model2;
};

const PlayerObjects::CarRow& PlayerObjects::carRow(int level) {
    // The rows are static, so the returned reference stays valid for the whole run. The level
    // index is one less than the number in the names: index 4 uses the Level5 fields, index 12 the
    // Level13 ones.
    static const CarRow level4{"DRIVE THE CAR AND PARK IT ON THE TRUCK",
                               "Level5MidPoint2",
                               "ActiveLevel5Car1",
                               "ActiveLevel5Car2",
                               &GamePlayScript::Level5Car1,
                               &GamePlayScript::Level5Car2,
                               &PlayerObjects::Car1Pickup,
                               &PlayerObjects::Car2Pickup,
                               &PlayerObjects::Car1Object,
                               &PlayerObjects::Car2Object};
    static const CarRow level12{"DRIVE THE POLICE CAR AND PARK IT ON THE TRUCK",
                                "Level13MidPoint2",
                                "ActiveLevel13Car1",
                                "ActiveLevel13Car2",
                                &GamePlayScript::Level13Car1,
                                &GamePlayScript::Level13Car2,
                                &PlayerObjects::Level13Car1Pickup,
                                &PlayerObjects::Level13Car2Pickup,
                                &PlayerObjects::Level13Car1Object,
                                &PlayerObjects::Level13Car2Object};
    // Any index other than 12 gets the row of level 4, so a third carrier level needs its own case
    // here.
    return level == 12 ? level12 : level4;
}

namespace {
// The carrier levels' views are fields of their director; without one, one fault line.
void showCarrierView(SceneObject* camera, SceneObject* pose) {
    // No camera means no change of view. A camera without a pose is still switched on and shows
    // from where it stands.
    if (!camera) return;
    camera->setActive(true);
    if (pose) {
        camera->setPosition(pose->position());
        camera->setRotation(pose->rotation());
    }
}
}  // namespace

// Starts the chain for both cars. The text comes 6 s after this call and the first car 6 s after
// that, so 12 s in all. Once the first car is parked, 4 s and another 6 s pass before the second
// is handed over; 4 s after the second is parked the truck is given back.
void PlayerObjects::carPick(const SceneObject& truckPose, const char* print, const char* firstStep) {
    leaveFirstPersonView();
    engine().log().print(print);
    // The truck is put on its mark before FreezeCar() at the end, so it is held in the place the
    // parked cars have to match.
    placeAt(object(), truckPose);
    showCarrierView(directorObject(&LevelDirector::loadingCamera, "loadingCamera"),
                    directorObject(&LevelDirector::pickupView, "pickupView"));
    setFollowCamera(false);
    stopDrivingInput();
    ownVehicle().canControl = false;
    setStageGroup(1, false);
    // Story and Ramp go to 1 together but end apart: firstCarParked() sets Story back to 0,
    // secondCarParked() sets Ramp to 0 when no more cars are to come.
    TrailerOfCars->setInteger("Story", 1);
    TrailerOfCars->setInteger("Ramp", 1);
    invoke(firstStep, 6);
    FreezeCar();
}

void PlayerObjects::carText(const CarRow& row, const char* next) {
    showStageText(row.text);
    invoke(next, 6);
}

// Opens the first drive: the reset button replaces the camera button, stage group 2 shows, and the
// loading view gives way to the follow camera before the car is handed over.
void PlayerObjects::firstCar(const CarRow& row) {
    GamePlayScript& gps = game();
    gps.ResetBtn->setActive(true);
    gps.CameraBtn->setActive(false);
    gps.DriveControl->setActive(true);
    gps.LevelMidStatement->setActive(false);
    resetCameraRig();
    setStageGroup(2, true);
    setFollowCamera(true);
    gps.DriveControl_Buttons->setActive(true);
    gps.CameraDrag->setActive(true);
    (this->*row.pickup1)->setActive(true);
    // The follow camera is already on when the loading view closes, so there is no moment without
    // a picture.
    if (SceneObject* view = directorObject(&LevelDirector::loadingCamera, "loadingCamera")) view->setActive(false);
    handTo((gps.*row.car1).checked());
    gps.CameraForCars();
}

// The driven car is swapped for its model on the trailer and the loading view returns while the
// next text waits 4 s. The car is hidden here, not destroyed as the second one is.
void PlayerObjects::firstCarParked(const CarRow& row, const char* next) {
    GamePlayScript& gps = game();
    leaveFirstPersonView();
    gps.ResetBtn->setActive(true);
    gps.CameraBtn->setActive(false);
    if (SceneObject* view = directorObject(&LevelDirector::loadingCamera, "loadingCamera")) view->setActive(true);
    setFollowCamera(false);
    gps.DriveControl_Buttons->setActive(false);
    gps.CameraDrag->setActive(false);
    (this->*row.model1)->setActive(true);
    (gps.*row.car1)->object().setActive(false);
    TrailerOfCars->setInteger("Story", 0);
    invoke(next, 4);
}

// Like firstCar(), but the reset and camera buttons are left alone because firstCarParked() has
// already set them, and the stage moves from group 2 to group 3.
void PlayerObjects::secondCar(const CarRow& row) {
    GamePlayScript& gps = game();
    gps.DriveControl->setActive(true);
    gps.LevelMidStatement->setActive(false);
    resetCameraRig();
    switchStageGroups(2, 3);
    setFollowCamera(true);
    gps.DriveControl_Buttons->setActive(true);
    gps.CameraDrag->setActive(true);
    (this->*row.pickup2)->setActive(true);
    if (SceneObject* view = directorObject(&LevelDirector::loadingCamera, "loadingCamera")) view->setActive(false);
    handTo((gps.*row.car2).checked());
    gps.CameraForCars();
}

// The last parking puts the buttons back for truck driving, raises the ramp state to its closing
// value and plans the return of the truck 4 s later.
void PlayerObjects::secondCarParked(const CarRow& row) {
    GamePlayScript& gps = game();
    leaveFirstPersonView();
    gps.ResetBtn->setActive(false);
    gps.CameraBtn->setActive(true);
    if (SceneObject* view = directorObject(&LevelDirector::loadingCamera, "loadingCamera")) view->setActive(true);
    setFollowCamera(false);
    gps.DriveControl_Buttons->setActive(false);
    gps.CameraDrag->setActive(false);
    // The object is fetched once and kept, since it is hidden at once but destroyed as the last
    // step, after the model stands in its place.
    SceneObject& car2 = (gps.*row.car2)->object();
    car2.setActive(false);
    (this->*row.model2)->setActive(true);
    TrailerOfCars->setInteger("Ramp", 0);
    invoke("SwitchToTruckAfterCars", 4);
    engine().destroy(car2);
}

// invoke() takes just a name and a delay, so each step needs a method without parameters that
// fixes its level and row.
void PlayerObjects::Level5MidPoint1() { carText(carRow(4), carRow(4).firstCar); }
void PlayerObjects::ActiveLevel5Car1() { firstCar(carRow(4)); }
void PlayerObjects::OnLevel5Car1Parking() { firstCarParked(carRow(4), carRow(4).secondText); }
void PlayerObjects::Level5MidPoint2() { carText(carRow(4), carRow(4).secondCar); }
void PlayerObjects::ActiveLevel5Car2() { secondCar(carRow(4)); }
void PlayerObjects::OnLevel5Car2Parking() { secondCarParked(carRow(4)); }
void PlayerObjects::Level13MidPoint1() { carText(carRow(12), carRow(12).firstCar); }
void PlayerObjects::ActiveLevel13Car1() { firstCar(carRow(12)); }
void PlayerObjects::OnLevel13Car1Parking() { firstCarParked(carRow(12), carRow(12).secondText); }
void PlayerObjects::Level13MidPoint2() { carText(carRow(12), carRow(12).secondCar); }
void PlayerObjects::ActiveLevel13Car2() { secondCar(carRow(12)); }
void PlayerObjects::OnLevel13Car2Parking() { secondCarParked(carRow(12)); }

// The carrier view is closed too: drawn over the follow camera it would leave the player
// driving on a fixed picture of the loading place.
void PlayerObjects::SwitchToTruckAfterCars() {
    GamePlayScript& gps = game();
    leaveFirstPersonView();
    if (SceneObject* view = directorObject(&LevelDirector::loadingCamera, "loadingCamera")) view->setActive(false);
    resetCameraRig();
    switchStageGroups(3, 4);
    setFollowCamera(true);
    gps.DriveControl_Buttons->setActive(true);
    gps.CameraDrag->setActive(true);
    // Gives back the control that carPick() took from the truck; releasing the body alone would
    // leave it standing without input.
    ownVehicle().canControl = true;
    gps.CameraForTruckForCars();
    gps.CarCamera->setTarget(&truckVehicle());
    releaseBody(truckBody());
    unfreezeTrailer();
    // The truck becomes the active player vehicle last, after the camera follows it and its body
    // and trailer are free.
    makeActivePlayerVehicle(truckVehicle());
}

}  // namespace hw
