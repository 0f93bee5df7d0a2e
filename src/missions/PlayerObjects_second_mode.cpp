// The second mode on the truck: which trailer and load a level carries, the car carrier of level
// 0, the crane and detach panels, and the start of the oil and water gauges.

#include "missions/PlayerObjects.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"

namespace hw {

void PlayerObjects::CheckLevelsForSecondMode() {
    auto show = [](Ref<SceneObject>& o, bool on) { o->setActive(on); };
    switch (LevelIndexExcavator) {
        case 0:
        case 3:
        case 5:
        case 8:
        case 11:
        case 12:
            show(Model_Trailers, false);
            break;
        case 1:
            show(Plane_Trailer, true);
            show(Model_Trailers, false);
            break;
        case 4:
            show(SMLevel5Wood, true);
            break;
        case 6:
            show(Model_Trailers, false);
            show(TruckArrow, true);
            break;
        case 9:
            show(Model_Trailers, false);
            show(Food_Trailer, true);
            break;
        case 10:  // the forklift brings the container
            show(Model_Trailers, false);
            show(Plane_Trailer, true);
            break;
        case 14:
            show(Model_Trailers, false);
            show(Plane_Trailer, true);
            show(SMLevel11Props, true);
            break;
        case 13:
            show(Model_Trailers, false);
            show(Plane_Trailer, true);
            show(SMLevel14Props, true);
            break;
        default:  // 2 and 7 leave the truck as the scene gives it
            break;
    }
}

void PlayerObjects::SecondModeAnimationOpen() { game().AnimationOpenPanel->setActive(true); }
void PlayerObjects::SecondModeAnimationClose() { game().AnimationClosePanel->setActive(true); }

void PlayerObjects::OpenCutSceneCamera() {
    GamePlayScript& gps = game();
    CutSceneCamera->setActive(true);
    if (gps.CutSceneCameraPosition.empty()) throw EmptyRefError("CutSceneCameraPosition has no carrier view");
    SceneObject& pose = gps.CutSceneCameraPosition[0].checked();
    CutSceneCamera->setPosition(pose.position());
    CutSceneCamera->setRotation(pose.rotation());
    setFollowCamera(false);
    gps.CameraDrag->setActive(false);
    // The carrier waits in the car park, off the road the truck came by: the view opens on the
    // truck hitched to it (the carrier's own pose is the hitched truck's).
    if (LevelIndexExcavator == 0 && gps.Level1TruckTrailer) placeAt(truck(), gps.Level1TruckTrailer->object());
}

void PlayerObjects::SecondModeLevel1MidPoint() {
    showSecondModeStageText("DRIVE THE FIRST CAR AND PARK IT ON THE TRUCK");
    invoke("ActiveSecondModeLevel1Car1", 6);
}

void PlayerObjects::SecondModeLevel1Car2MidPoint() {
    showSecondModeStageText("DRIVE THE SECOND CAR AND PARK IT ON THE TRUCK");
    invoke("ActiveSecondModeLevel1Car2", 6);
}

void PlayerObjects::SecondModeLevel1Car3MidPoint() {
    showSecondModeStageText("DRIVE THE THIRD CAR AND PARK IT ON THE TRUCK");
    invoke("ActiveSecondModeLevel1Car3", 6);
}

void PlayerObjects::ActiveSecondModeLevel1Car1() { handLevel0Car(0); }
void PlayerObjects::ActiveSecondModeLevel1Car2() { handLevel0Car(1); }
void PlayerObjects::ActiveSecondModeLevel1Car3() { handLevel0Car(2); }

// Car i of level 0: entry i of the four level-0 lists. The second car comes while the first car's
// view is still the follow camera, so only the first and third hand-overs switch cameras.
void PlayerObjects::handLevel0Car(int car) {
    GamePlayScript& gps = game();
    auto entry = [&](std::vector<Ref<SceneObject>>& list, int i) -> SceneObject& {
        if (i < 0 || static_cast<std::size_t>(i) >= list.size())
            throw EmptyRefError("a level-0 car list has no entry " + std::to_string(i));
        return list[static_cast<std::size_t>(i)].checked();
    };
    if (car < 0 || static_cast<std::size_t>(car) >= gps.Level1PlayerCars.size())
        throw EmptyRefError("Level1PlayerCars has no car " + std::to_string(car));
    gps.ResetBtn->setActive(true);
    gps.CameraBtn->setActive(false);
    gps.DriveControl->setActive(true);
    gps.SecondModeLevelMidStatement->setActive(false);
    gps.CameraDrag->setActive(true);
    gps.DriveControl_Buttons->setActive(true);
    if (car != 1) {
        CutSceneCamera->setActive(false);
        setFollowCamera(true);
    }
    resetCameraRig();
    if (car > 0) {
        entry(gps.Level1CarArrows, car - 1).setActive(false);
        entry(gps.Level1CarPickups, car - 1).setActive(false);
    }
    entry(gps.Level1CarArrows, car).setActive(true);
    entry(gps.Level1CarPickups, car).setActive(true);
    entry(gps.Level1DummyCars, car).setActive(false);
    VehicleController& drivable = gps.Level1PlayerCars[static_cast<std::size_t>(car)].checked();
    drivable.object().setActive(true);
    handTo(drivable);
    gps.SecondModeCameraForCars();
}

void PlayerObjects::SecondModeCraneAnimationOpen() {
    GamePlayScript& gps = game();
    gps.SMLevel2CraneCamera->setActive(true);
    setFollowCamera(false);
    for (auto* o : {&gps.CameraDrag, &gps.ResetBtn, &gps.CameraBtn, &gps.SecondModeLevelMidStatement})
        (*o)->setActive(false);
    gps.CraneAnimationDownPanel->setActive(true);
}

void PlayerObjects::SecondModeDetachTrailer() {
    game().DetachTrailerPanel->setActive(true);
    game().SecondModeLevelMidStatement->setActive(false);
}

// The flag is set twice in a row (once here, once by the shared filling step); the gauge starts once.
void PlayerObjects::SecondModeFuelToTruck() {
    game().checkoilslider = true;
    CheckOilFill();
}

void PlayerObjects::SecondModeWaterToCar() { game().checkwaterslider = true; }

}  // namespace hw
