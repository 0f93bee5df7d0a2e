// The stage triggers: what "pick", "drop" and the second mode's own stage tags do, level by
// level. Each row of the mission design is one case, in the order its steps run.

#include "missions/PlayerObjects.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"

namespace hw {

// ---- "pick" -----------------------------------------------------------------------------------

void PlayerObjects::pick(SceneObject& trigger) {
    trigger.setActive(false);
    rememberRespawnPoint(trigger);
    snapTo(trigger);
    if (firstMode()) {
        resetTrailer();
        pickFirstMode(trigger);
    }
    if (secondMode()) pickSecondMode(trigger);
}

void PlayerObjects::pickFirstMode(SceneObject&) {
    GamePlayScript& gps = game();
    switch (LevelIndexForklift) {
        case 0:
            leaveFirstPersonView();
            runOnDirector("LevelCutscene", "PlayerReset");
            gps.CameraBtn->setActive(false);
            showStageTextAndStop("PICK THE ANIMAL CAGE AND DROP IT ON TRUCK");
            setStageGroup(2, true);
            FreezeCar();
            invoke("AfetrCage", 5);
            break;
        case 1:
            leaveFirstPersonView();
            gps.CameraBtn->setActive(false);
            gps.DriveControl->setActive(false);
            ownVehicle().canControl = false;
            FreezeCar();
            showStageText("DRIVE ARMY TANK AND PARK IT ON THE TRUCK");
            invoke("Level2MidPoint", 5);
            break;
        case 2:
            leaveFirstPersonView();
            gps.CameraBtn->setActive(false);
            if (SceneObject* pose = directorObject("Level3CutScene", "Level3TruckPosition")) placeAt(truck(), *pose);
            showStageText("PICK THE SHARK FISH AND DROP IT ON TRUCK");
            setStageGroup(2, true);
            stopDrivingInput();
            FreezeCar();
            invoke("AfterShark", 5);
            break;
        case 3:
            leaveFirstPersonView();
            gps.CameraBtn->setActive(false);
            runOnDirector("Level4CutScene", "PlayerReset");
            showStageText("DROP THE HELICOPTER TO ANOTHER ARMY CAMP");
            setStageGroup(2, true);
            stopDrivingInput();
            FreezeCar();
            invoke("AfterHelicopter", 5);
            break;
        case 4:
            carPick(*gps.Level5TruckPosition, "Level5th", "Level5MidPoint1");
            break;
        case 5:
            leaveFirstPersonView();
            gps.CameraBtn->setActive(false);
            showStageTextAndStop("FILL WITH OIL AND DROP IT TO THE PETROL PUMP");
            FreezeCar();
            invoke("AfterOil", 5);
            break;
        case 6:
            leaveFirstPersonView();
            gps.CameraBtn->setActive(false);
            runOnDirector("Level7CutScene", "PlayerReset");
            showStageTextAndStop("PICK WATER TANK AND DROP IT IN THE SITE AREA");
            FreezeCar();
            invoke("AfterWaterTank", 5);
            break;
        case 7:
            leaveFirstPersonView();
            runOnDirector("Level8CutScene", "PlayerReset");
            gps.CameraBtn->setActive(false);
            showStageTextAndStop("LOAD TRAIN ENGINE AND DROP TO WORKSHOP");
            FreezeCar();
            invoke("AfterTrainEngine", 5);
            break;
        case 8:
        case 9:
            leaveFirstPersonView();
            gps.CameraBtn->setActive(false);
            runOnDirector("Level9CutScene", "PlayerReset");
            showStageTextAndStop(LevelIndexForklift == 8 ? "PICK WOODS AND LOAD ON TRUCK"
                                                         : "PICK ACCIDENTAL CAR AND LOAD ON TRUCK");
            FreezeCar();
            invoke("AfterWood", 5);
            break;
        case 10:
            leaveFirstPersonView();
            gps.CameraBtn->setActive(false);
            gps.DriveControl->setActive(false);
            ownVehicle().canControl = false;
            FreezeCar();
            showStageText("DRIVE FORKLIFT AND PLACE CONTAINER ON TRUCK");
            invoke("Level10MidPoint", 5);
            break;
        case 11:
            leaveFirstPersonView();
            runOnDirector("Level15Cutscene", "PlayerReset");
            gps.CameraBtn->setActive(false);
            showStageTextAndStop("PICK CEMENT PIPE AND DROP IT TO SITE AREA");
            FreezeCar();
            invoke("AfterCementPipe", 5);
            break;
        case 12:
            carPick(*gps.Level13TruckPosition, "Level13th", "Level13MidPoint1");
            break;
        case 13:
            leaveFirstPersonView();
            runOnDirector("Level14CutScene", "PlayerReset");
            gps.CameraBtn->setActive(false);
            showStageTextAndStop("PICK THE CONTAINER AND CARGO TO THE CARGO SHIP");
            FreezeCar();
            invoke("AfterContainer", 5);
            break;
        case 14:
            leaveFirstPersonView();
            runOnDirector("Level12CutScene", "PlayerReset");
            gps.CameraBtn->setActive(false);
            showStageTextAndStop("PICK MEDICAL CRATE AND DROP IT TO ANOTHER HOSPITAL");
            FreezeCar();
            invoke("AfterMedicalCrate", 5);
            break;
        default:
            break;
    }
}

void PlayerObjects::pickSecondMode(SceneObject&) {
    GamePlayScript& gps = game();
    switch (LevelIndexExcavator) {
        case 0:
            leaveFirstPersonView();
            gps.DriveControl_Buttons->setActive(false);
            ownVehicle().speed = 0;
            ownVehicle().canControl = false;
            setStageGroup(1, false);
            SecondModeCar1 = true;
            invoke("SecondModeAnimationOpen", 2);
            invoke("OpenCutSceneCamera", 1);
            FreezeTruck();
            break;
        case 1:
            resetTrailer();
            leaveFirstPersonView();
            placeAt(object(), *gps.SMLevel2TruckPosition);
            gps.DriveControl_Buttons->setActive(false);
            ownVehicle().speed = 0;
            setStageGroup(1, false);
            showSecondModeStageText("OPERATE TOWER CRANE AND PLACE CONTAINER ON TRAILER");
            invoke("SecondModeCraneAnimationOpen", 6);
            FreezeTruck();
            break;
        case 4:
            cutSceneViewAt(*gps.SMLevel5CutScenePosition);
            for (auto* o : {&gps.ResetBtn, &gps.CameraBtn, &gps.DriveControl_Buttons, &gps.CameraDrag})
                (*o)->setActive(false);
            showSecondModeStageText("DETACH THE TRAILER FROM TRUCK AND UNLOAD WOODS");
            FreezeTruck();
            invoke("SecondModeDetachTrailer", 6);
            break;
        case 5:
            resetTrailer();
            if (!CheckCistern) break;
            cutSceneViewAt(*gps.SMLevel6CutScenePosition);
            placeAt(truck(), *gps.SMLevel6TruckPosition);
            for (auto* o : {&gps.CameraDrag, &gps.ResetBtn, &gps.CameraBtn, &gps.DriveControl_Buttons})
                (*o)->setActive(false);
            gps.OilSlider->object().setActive(true);
            Oil_Pipe->setActive(true);
            FreezeTruck();
            invoke("ActiveOil", 1.5);
            invoke("SecondModeFuelToTruck", 6);
            break;
        case 11:
            resetTrailer();
            if (!CheckCistern) break;
            cutSceneViewAt(*gps.SMLevel12CutScenePosition);
            placeAt(truck(), *gps.SMLevel12TruckPosition);
            for (auto* o : {&gps.CameraDrag, &gps.ResetBtn, &gps.CameraBtn, &gps.DriveControl_Buttons})
                (*o)->setActive(false);
            gps.OilSlider->object().setActive(true);
            gps.SMLevel12Oil_Drop->setActive(true);
            Cistern_Cap->setEnabled(true);
            FreezeTruck();
            invoke("SecondModeFuelToTruck", 4);
            break;
        default:
            break;
    }
}

// ---- "drop" -----------------------------------------------------------------------------------

void PlayerObjects::drop(SceneObject& trigger) {
    snapTo(trigger);
    trigger.setActive(false);
    rememberRespawnPoint(trigger);
    setFollowCamera(false);
    stopDrivingInput();
    if (firstMode()) {
        resetTrailer();
        FreezeCar();
        dropFirstMode();
    }
    if (secondMode()) dropSecondMode();
}

void PlayerObjects::dropFirstMode() {
    GamePlayScript& gps = game();
    if (LevelIndexForklift == 0) {
        gps.CameraBtn->setActive(false);
        runOnDirector("LevelCutscene", "OnLevelDrop");
        runOnDirector("LevelCutscene", "OnLevelCompletion");
        gps.JobDone();
        invoke("OnLevelComplete", 2);
    } else if (LevelIndexForklift >= 1 && LevelIndexForklift <= 14) {
        PlayerInnerCam->setActive(true);
        gps.JobDone();
        invoke("OnComplete", 2);
        gps.DriveControl->setActive(false);
    }
}

void PlayerObjects::dropSecondMode() {
    GamePlayScript& gps = game();
    switch (LevelIndexExcavator) {
        case 1:
            resetTrailer();
            FreezeCar();
            PlayerInnerCam->setActive(true);
            gps.JobDone();
            invoke("OnComplete", 2);
            gps.DriveControl->setActive(false);
            break;
        case 3:
            freezeBody(truckBody());
            ownVehicle().speed = 0;
            placeAt(truck(), *gps.SMLevel4TruckPosition);
            PlayerInnerCam->setActive(true);
            gps.JobDone();
            invoke("OnComplete", 3);
            gps.DriveControl->setActive(false);
            break;
        case 6:
            PlayerInnerCam->setActive(true);
            gps.DriveControl->setActive(false);
            TruckArrow->setActive(false);
            freezeBody(truckBody());
            gps.JobDone();
            invoke("OnComplete", 3);
            break;
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
            PlayerInnerCam->setActive(true);
            gps.DriveControl->setActive(false);
            freezeBody(truckBody());
            gps.JobDone();
            invoke("OnComplete", 3);
            break;
        default:
            break;
    }
}

// ---- the second mode's stage tags -------------------------------------------------------------

void PlayerObjects::food(SceneObject& trigger, const char* walk, const char* viewField) {
    trigger.setActive(false);
    rememberRespawnPoint(trigger);
    snapTo(trigger);
    runOnDirector("SMLevel10Character", walk);
    stopDrivingInput();
    if (SceneObject* view = directorObject("SMLevel10Character", viewField)) cutSceneViewAt(*view);
    FreezeCar();
    resetTrailer();
}

void PlayerObjects::cistern(SceneObject& trigger) {
    trigger.setActive(false);
    Cistern_Trailer->setActive(true);
    game().CameraForOilTanker();
    setStageGroup(1, true);
    CheckCistern = true;
}

void PlayerObjects::firetruck(SceneObject& trigger) {
    trigger.setActive(false);
    Firetruck_Trailer->setActive(true);
    game().CameraForFiretruck();
    setStageGroup(1, true);
    FiretruckCheck1 = true;
}

void PlayerObjects::fireCar1(SceneObject& trigger) {
    GamePlayScript& gps = game();
    trigger.setActive(false);
    placeAt(truck(), *gps.SMLevel9TruckPosition1);
    for (auto* o : {&gps.ResetBtn, &gps.CameraBtn, &gps.DriveControl_Buttons}) (*o)->setActive(false);
    gps.WaterSlider->object().setActive(true);
    Water_Pipe->setActive(true);
    FreezeTruck();
    resetTrailer();
    FiretruckCheck1 = true;
    invoke("SecondModeWaterToCar", 6);
    invoke("ActiveWater", 2);
}

void PlayerObjects::fireCar2(SceneObject& trigger) {
    GamePlayScript& gps = game();
    trigger.setActive(false);
    placeAt(truck(), *gps.SMLevel9TruckPosition2);
    for (auto* o : {&gps.ResetBtn, &gps.CameraBtn, &gps.DriveControl_Buttons}) (*o)->setActive(false);
    gps.WaterSlider->object().setActive(true);
    Water_Pipe->setActive(true);
    resetTrailer();
    FreezeTrailer();
    gps.WaterCounter = 0;
    gps.WaterSlider->setValue(0);
    gps.WaterSliderText->text = "0";
    FreezeTruck();
    FiretruckCheck2 = true;
    invoke("SecondModeWaterToCar", 6);
    invoke("ActiveWater", 2);
}

// The frozen truck cannot enter the trigger again, so the stage runs once without hiding it.
void PlayerObjects::onFork() {
    GamePlayScript& gps = game();
    ownVehicle().setEnabled(false);
    ownVehicle().canControl = false;
    ownBody().isKinematic = true;
    gps.CameraBtn->setActive(false);
    gps.DriveControl_Buttons->setActive(false);
    showSecondModeStageText("DRIVE FROKLIFT AND RESCUE BURNING CAR");
    FreezeTruck();
    invoke("ActiveForklift", 4);
}

}  // namespace hw
