// The stage triggers: what "pick", "drop" and the second mode's own stage tags do, level by
// level. Each row of the mission design is one case, in the order its steps run.

#include "missions/PlayerObjects.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"
#include "play/LevelDirector.hpp"
#include "shell/save_keys.hpp"

namespace hw {

// ---- "pick" -----------------------------------------------------------------------------------

void PlayerObjects::pick(SceneObject& trigger) {
    // The trigger is hidden before the truck is moved, so standing in it cannot start the stage a
    // second time.
    trigger.setActive(false);
    rememberRespawnPoint(trigger);
    snapTo(trigger);
    // The two modes are tested on their own, not as either-or: with both keys saved, both handlers
    // run, the first mode's first. The trailer reset here belongs to the first mode; second-mode
    // levels that need it call it in their own case.
    if (keys::firstModeSaved(engine().saves())) {
        resetTrailer();
        pickFirstMode(trigger);
    }
    if (keys::secondModeSaved(engine().saves())) pickSecondMode(trigger);
}

// The first mode's pick-up rows, by level index. A loading row stops the truck under its
// stage text and starts the level's loading scene 5 s later through the level's director; a
// hand-over row gives the controls to the level's own vehicle 5 s later; a carrier row opens the
// car carrier at the level's truck pose.
struct PlayerObjects::PickRow {
    // Loading waits for a filmed load, HandOver for a second vehicle, Carrier leaves the whole
    // stage to carPick().
    enum Kind { Loading, HandOver, Carrier };
    Kind kind;
    bool director;  // the director puts the truck at its loading pose first
    bool stage2;    // stage group 2 shows with the text
    // Empty on a carrier row, whose text comes later from the car table.
    const char* text;
    const char* next;  // the operation 5 s later (a carrier row: its first car step, 6 s later)
    // The defaults let loading and hand-over rows stop after the operation name; pickFirstMode()
    // reads these two fields on carrier rows alone.
    Ref<SceneObject> GamePlayScript::*truckPose = nullptr;  // a carrier row's
    const char* print = nullptr;                            // a carrier row's debug line
};

const PlayerObjects::PickRow* PlayerObjects::pickRow(int level) {
    using R = PickRow;
    // A row's place is its level index, so the order must not change and a new row belongs at the
    // end. The first row is level 0, the carriers are 4 and 12, the last row is 14.
    static const PickRow rows[] = {
        {R::Loading, true, true, "PICK THE ANIMAL CAGE AND DROP IT ON TRUCK", "AfetrCage"},
        {R::HandOver, false, false, "DRIVE ARMY TANK AND PARK IT ON THE TRUCK", "Level2MidPoint"},
        {R::Loading, true, true, "PICK THE SHARK FISH AND DROP IT ON TRUCK", "AfterShark"},
        {R::Loading, true, true, "DROP THE HELICOPTER TO ANOTHER ARMY CAMP", "AfterHelicopter"},
        {R::Carrier, false, false, "", "Level5MidPoint1", &GamePlayScript::Level5TruckPosition, "Level5th"},
        {R::Loading, false, false, "FILL WITH OIL AND DROP IT TO THE PETROL PUMP", "AfterOil"},
        {R::Loading, true, false, "PICK WATER TANK AND DROP IT IN THE SITE AREA", "AfterWaterTank"},
        {R::Loading, true, false, "LOAD TRAIN ENGINE AND DROP TO WORKSHOP", "AfterTrainEngine"},
        {R::Loading, true, false, "PICK WOODS AND LOAD ON TRUCK", "AfterWood"},
        {R::Loading, true, false, "PICK ACCIDENTAL CAR AND LOAD ON TRUCK", "AfterWood"},
        {R::HandOver, false, false, "DRIVE FORKLIFT AND PLACE CONTAINER ON TRUCK", "Level10MidPoint"},
        {R::Loading, true, false, "PICK CEMENT PIPE AND DROP IT TO SITE AREA", "AfterCementPipe"},
        {R::Carrier, false, false, "", "Level13MidPoint1", &GamePlayScript::Level13TruckPosition, "Level13th"},
        {R::Loading, true, false, "PICK THE CONTAINER AND CARGO TO THE CARGO SHIP", "AfterContainer"},
        {R::Loading, true, false, "PICK MEDICAL CRATE AND DROP IT TO ANOTHER HOSPITAL", "AfterMedicalCrate"},
    };
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    // With 15 rows, 14 is the last index that gives a row; 15 gives null, and the caller then does
    // nothing.
    if (level < 0 || static_cast<std::size_t>(level) >= std::size(rows)) return nullptr;
    return &rows[level];
}

void PlayerObjects::pickFirstMode(SceneObject&) {
    const PickRow* row = pickRow(LevelIndexForklift);
    if (!row) return;
    GamePlayScript& gps = game();
    // A carrier row ends here: carPick() closes the first-person view, freezes the truck and plans
    // its own next step after 6 s, so the 5 s call below must not run as well.
    if (row->kind == PickRow::Carrier) return carPick(*(gps.*row->truckPose), row->print, row->next);
    leaveFirstPersonView();
    gps.CameraBtn->setActive(false);
    if (row->kind == PickRow::HandOver) {
        // The controls go off for the wait and come back in the level's hand-over step, where they
        // drive the other vehicle. The truck's own canControl stays off until that vehicle's job
        // is done.
        gps.DriveControl->setActive(false);
        ownVehicle().canControl = false;
        FreezeCar();
        showStageText(row->text);
    } else {
        // The director moves the truck before it is stopped and frozen; the other way round it
        // would be held away from its loading pose. The oil row, level 5, has no such move and
        // stays where the trigger stopped it.
        if (row->director)
            if (LevelDirector* d = director("resetTruck")) d->resetTruck();
        showStageTextAndStop(row->text);
        if (row->stage2) setStageGroup(2, true);
        FreezeCar();
    }
    // Named, not called: the string must match the method's name exactly.
    invoke(row->next, 5);
}

void PlayerObjects::pickSecondMode(SceneObject&) {
    GamePlayScript& gps = game();
    // Levels without a case get what pick() did to the trigger, respawn point and truck position,
    // and nothing more.
    switch (LevelIndexExcavator) {
        case 0:
            leaveFirstPersonView();
            gps.DriveControl_Buttons->setActive(false);
            ownVehicle().speed = 0;
            ownVehicle().canControl = false;
            setStageGroup(1, false);
            SecondModeCar1 = true;
            // The delays decide the order, not the lines: the carrier view opens after 1 s and the
            // animation panel after 2 s, so the panel comes up over a view that is already there.
            invoke("SecondModeAnimationOpen", 2);
            invoke("OpenCutSceneCamera", 1);
            FreezeTruck();
            break;
        case 1:
            resetTrailer();
            leaveFirstPersonView();
            // The truck is set on the crane's mark before FreezeTruck() at the end of the case
            // holds it there, so the container has a fixed place to land.
            placeAt(object(), *gps.SMLevel2TruckPosition);
            gps.DriveControl_Buttons->setActive(false);
            ownVehicle().speed = 0;
            setStageGroup(1, false);
            showSecondModeStageText("OPERATE TOWER CRANE AND PLACE CONTAINER ON TRAILER");
            // The text stays for these 6 s; the crane step then hides it as it opens the crane
            // camera.
            invoke("SecondModeCraneAnimationOpen", 6);
            FreezeTruck();
            break;
        case 4:
            // The trailer is not reset in this level. The view and buttons change first, the text
            // stays up for 6 s, and SecondModeDetachTrailer then replaces it with the detach
            // panel.
            cutSceneViewAt(*gps.SMLevel5CutScenePosition);
            for (auto* o : {&gps.ResetBtn, &gps.CameraBtn, &gps.DriveControl_Buttons, &gps.CameraDrag})
                (*o)->setActive(false);
            showSecondModeStageText("DETACH THE TRAILER FROM TRUCK AND UNLOAD WOODS");
            FreezeTruck();
            invoke("SecondModeDetachTrailer", 6);
            break;
        case 5:
            resetTrailer();
            // The filling needs the cistern: cistern() sets this flag when it shows that trailer.
            // Without it the case ends after the trailer reset, with no view change, no freeze and
            // no gauge.
            if (!CheckCistern) break;
            cutSceneViewAt(*gps.SMLevel6CutScenePosition);
            placeAt(truck(), *gps.SMLevel6TruckPosition);
            for (auto* o : {&gps.CameraDrag, &gps.ResetBtn, &gps.CameraBtn, &gps.DriveControl_Buttons})
                (*o)->setActive(false);
            gps.OilSlider->object().setActive(true);
            Oil_Pipe->setActive(true);
            FreezeTruck();
            // Two timers run side by side: the drops show after 1.5 s and the gauge starts after 6
            // s, so oil flows for 4.5 s before the gauge is released.
            invoke("ActiveOil", 1.5);
            invoke("SecondModeFuelToTruck", 6);
            break;
        case 11:
            // The same gate and steps as level 5, with other props: the drops show at once, the
            // cistern cap's component is enabled and the gauge starts after 4 s, with no separate
            // ActiveOil call.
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
    // The truck is placed from the trigger first, then the trigger is hidden, and the view and
    // input are closed before either mode's ending runs.
    snapTo(trigger);
    trigger.setActive(false);
    rememberRespawnPoint(trigger);
    setFollowCamera(false);
    stopDrivingInput();
    if (keys::firstModeSaved(engine().saves())) {
        // Trailer reset and freeze are done here for the whole first mode. The second mode's cases
        // do their own holding, as their levels differ in what has to be stopped.
        resetTrailer();
        FreezeCar();
        dropFirstMode();
    }
    if (keys::secondModeSaved(engine().saves())) dropSecondMode();
}

void PlayerObjects::dropFirstMode() {
    GamePlayScript& gps = game();
    // Level 0 ends through its director, which films the drop and finishes the level, and calls
    // OnLevelComplete. Levels 1 to 14 show the inner camera and call OnComplete. Both wait 2 s,
    // and an index outside 0 to 14 does nothing.
    if (LevelIndexForklift == 0) {
        gps.CameraBtn->setActive(false);
        if (LevelDirector* d = director("filmDrop")) {
            d->filmDrop();
            d->finishLevel();
        }
        // Outside the director's block, so the job is counted as done and the ending comes even
        // when director() gives no object.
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
    // Levels 0, 2, 4, 5, 7, 8 and 9 have no case, so their drop adds nothing to the stop made in
    // drop().
    switch (LevelIndexExcavator) {
        case 1:
            // Needed here because drop() resets and freezes for the first mode only.
            resetTrailer();
            FreezeCar();
            PlayerInnerCam->setActive(true);
            gps.JobDone();
            invoke("OnComplete", 2);
            gps.DriveControl->setActive(false);
            break;
        case 3:
            // The truck is frozen and its speed cleared before it is moved, so it does not roll
            // off the mark with what speed it had left. The ending waits 3 s, one more than level
            // 1.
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
            // Hides the arrow that CheckLevelsForSecondMode() showed for this level.
            TruckArrow->setActive(false);
            freezeBody(truckBody());
            gps.JobDone();
            invoke("OnComplete", 3);
            break;
        // These five levels share one ending: the truck is held where it stopped and the level
        // completes 3 s later.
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

void PlayerObjects::food(SceneObject& trigger, int customer) {
    trigger.setActive(false);
    rememberRespawnPoint(trigger);
    snapTo(trigger);
    // The director may be null, and each later use tests it. A director without a view of this
    // customer logs a fault and the stage goes on without a change of view; with no director there
    // is no fault line from here.
    LevelDirector* d = director("customerWalks");
    if (d) d->customerWalks(customer);
    stopDrivingInput();
    if (SceneObject* view = d ? d->customerView(customer) : nullptr)
        cutSceneViewAt(*view);
    else if (d)
        engine().log().fault("PlayerObjects: " + d->className() + " has no view of customer " +
                             std::to_string(customer));
    // Runs whether or not a view was found, so the truck stands still during the customer's walk
    // in each case.
    FreezeCar();
    resetTrailer();
}

void PlayerObjects::cistern(SceneObject& trigger) {
    trigger.setActive(false);
    Cistern_Trailer->setActive(true);
    game().CameraForOilTanker();
    setStageGroup(1, true);
    // Opens the oil filling: the pick-up cases of levels 5 and 11 do nothing but reset the trailer
    // until this is set.
    CheckCistern = true;
}

void PlayerObjects::firetruck(SceneObject& trigger) {
    trigger.setActive(false);
    Firetruck_Trailer->setActive(true);
    game().CameraForFiretruck();
    // Stage group 1 shows once the trailer is on, so the next goal appears after the truck has
    // what it needs for it.
    setStageGroup(1, true);
    FiretruckCheck1 = true;
}

void PlayerObjects::fireCar1(SceneObject& trigger) {
    GamePlayScript& gps = game();
    trigger.setActive(false);
    // The truck is put beside the fire before FreezeTruck() holds it, so the water has a fixed
    // start.
    placeAt(truck(), *gps.SMLevel9TruckPosition1);
    for (auto* o : {&gps.ResetBtn, &gps.CameraBtn, &gps.DriveControl_Buttons}) (*o)->setActive(false);
    gps.WaterSlider->object().setActive(true);
    Water_Pipe->setActive(true);
    FreezeTruck();
    resetTrailer();
    FiretruckCheck1 = true;
    // By delay the water shows first, after 2 s, and the gauge starts after 6 s, although the
    // lines stand the other way round.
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
    // Counter, slider and shown number go back to zero together, so the second fire does not start
    // from the amount the first one reached and the text agrees with the bar. This is done well
    // before the gauge starts 6 s later.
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
    // The truck gives way to the forklift: its controller is disabled, its input taken away and
    // its body made kinematic, so pushes from the forklift or the load do not move it.
    ownVehicle().setEnabled(false);
    ownVehicle().canControl = false;
    ownBody().isKinematic = true;
    gps.CameraBtn->setActive(false);
    gps.DriveControl_Buttons->setActive(false);
    if (LevelIndexExcavator == 10) {
        // The forklift loads the truck where it stands: it stops on its mark.
        if (SceneObject* pose = gps.Level ? gps.Level->findInSubtree("SMLevel11TruckPosition") : nullptr)
            placeAt(object(), *pose);
        showSecondModeStageText("DRIVE FORKLIFT AND PLACE CONTAINER ON TRUCK");
    } else {
        showSecondModeStageText("DRIVE FROKLIFT AND RESCUE BURNING CAR");
    }
    FreezeTruck();
    // The text can be read for 4 s before ActiveForklift() hides it and hands over the forklift
    // that belongs to the level.
    invoke("ActiveForklift", 4);
}

}  // namespace hw
