/*
 * Directs the airplane level as a timed chain followed by three parking reports. ActiveLevel leads
 * to the flight, and the flight's end to ActivePlaneAnimation, which starts the opening and moves
 * the view on to the cargo box, where the open panel appears. After that carParked drives the
 * level: cars 1 and 2 each hand over to the next car through nextCar, while car 3 closes the
 * sequence with the box in view. landed_ and parked_ keep repeated reports from running a stage
 * again. The scene objects it switches mostly belong to GamePlayScript, whose car lists must share
 * one order.
 */
#include "second_mode/SMLevel3.hpp"

#include <string>

#include "platform/animation.hpp"
#include "platform/engine.hpp"
#include "platform/render.hpp"
#include "platform/scene_object.hpp"
#include "platform/tween.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"
#include "play/TypeWriterEffect.hpp"

namespace hw {

SMLevel3* SMLevel3::instance = nullptr;

void SMLevel3::describe(Schema& s) {
    s.field("CutSceneCamera", CutSceneCamera);
    s.field("SpeedEffect", SpeedEffect);
    s.op("ActiveLevel", &SMLevel3::ActiveLevel);
    s.op("FocusOnAirplane", &SMLevel3::FocusOnAirplane);
    s.op("ActivePlaneAnimation", &SMLevel3::ActivePlaneAnimation);
    s.op("FocusOnCargoBox", &SMLevel3::FocusOnCargoBox);
    s.op("SetOffMidStatement", &SMLevel3::SetOffMidStatement);
    s.op("ActiveAnimationBtn", &SMLevel3::ActiveAnimationBtn);
    s.op("OnSecondModeLevel3Car1", &SMLevel3::OnSecondModeLevel3Car1);
    s.op("OnSecondModeLevel3Car2", &SMLevel3::OnSecondModeLevel3Car2);
    s.op("OnSecondModeLevel3Car3", &SMLevel3::OnSecondModeLevel3Car3);
    s.op("ActiveSecondModeLevel1Car2", &SMLevel3::ActiveSecondModeLevel1Car2);
    s.op("ActiveSecondModeLevel1Car3", &SMLevel3::ActiveSecondModeLevel1Car3);
}

void SMLevel3::onCreate() { instance = this; }

void SMLevel3::onDestroy() {
    // An older instance destroyed late must not wipe out the pointer of its successor.
    if (instance == this) instance = nullptr;
}

// The level opens on the airfield, the plane not yet in sight.
void SMLevel3::onStart() {
    CutSceneCamera->setActive(true);
    cameraAt(0);
}

// Point 0 is the opening view, 1 rides on the plane, 2 is the view after landing and 3 the cargo
// box. The pose is copied once, so a moving point isn't followed unless the camera is also made
// its child.
void SMLevel3::cameraAt(int point) {
    auto& points = GamePlayScript::current().Level3CutSceneCameraPosition;
    // With four points, 0 to 3 pass and 4 throws, before the camera has been moved.
    if (point < 0 || static_cast<std::size_t>(point) >= points.size())
        throw EmptyRefError("Level3CutSceneCameraPosition has no point " + std::to_string(point));
    SceneObject& pose = points[static_cast<std::size_t>(point)].checked();
    CutSceneCamera->setPosition(pose.position());
    CutSceneCamera->setRotation(pose.rotation());
}

void SMLevel3::showStageText(const char* text) {
    GamePlayScript& gps = GamePlayScript::current();
    gps.SecondModeLevelMidStatement->setActive(true);
    TypeWriterEffect* writer = TypeWriterEffect::instance;
    // The text panel is already on when this throws, so a missing typewriter leaves it showing
    // whatever it held before.
    if (!writer) throw EmptyRefError("the play screen has no typewriter for the stage text");
    gps.SecondModeMidStatementString = text;
    startRoutine(writer->ShowText(text));
    gps.SecondModeMidStatementText->text = writer->LevelStatement;
}

// The objective is dismissed: the clock waits (the play controller holds it) while the plane comes in.
void SMLevel3::ActiveLevel() {
    GamePlayScript& gps = GamePlayScript::current();
    gps.ResetBtn->setActive(false);
    gps.CameraBtn->setActive(false);
    gps.DriveControl->setActive(true);
    // The drive control as a whole is on but its buttons stay hidden, so the player can't drive
    // during the flight; driveControlsBack shows them later.
    gps.DriveControl_Buttons->setActive(false);
    invoke("FocusOnAirplane", 1.5);
}

void SMLevel3::FocusOnAirplane() {
    auto* flight = object().getComponent<Tween>();
    if (!flight) throw EmptyRefError("'" + object().path() + "' has no flight path");
    flight->restart();
    cameraAt(1);
    // Riding with the plane: the point is part of the plane, so the camera goes where it goes.
    CutSceneCamera->setParent(&GamePlayScript::current().Level3CutSceneCameraPosition[1].checked());
    SpeedEffect->setActive(true);
}

// The end of the flight path. A frame long enough to pass the whole flight still ends here, once.
void SMLevel3::ActivePlaneAnimation() {
    if (landed_) return;
    landed_ = true;
    SpeedEffect->setActive(false);
    // The camera has to leave the plane before it takes its next pose, or it would remain a child
    // of the plane and be carried along by any further movement.
    CutSceneCamera->setParent(nullptr);
    cameraAt(2);
    auto* opening = object().getComponent<Animator>();
    if (!opening) throw EmptyRefError("'" + object().path() + "' has no animation controller");
    // Enabling the animator is what starts the opening, so it must stay disabled in the scene
    // until the landing.
    opening->setEnabled(true);
    showStageText("DRIVE ALL SPORTS CARS AND PARK IN THE TRUCK");
    invoke("SetOffMidStatement", 5);
    // Counted from the landing, the view moves to the cargo box at 3 s, the text goes at 5 s, and
    // the open panel appears at 6 s (3 + 3).
    invoke("FocusOnCargoBox", 3);
}

void SMLevel3::FocusOnCargoBox() {
    cameraAt(3);
    invoke("ActiveAnimationBtn", 3);
}

void SMLevel3::SetOffMidStatement() { GamePlayScript::current().SecondModeLevelMidStatement->setActive(false); }

void SMLevel3::ActiveAnimationBtn() { GamePlayScript::current().AnimationOpenPanel->setActive(true); }

// Car `parked` (1 or 2) is in the box: its copy stands there, and the next car is handed over
// at once, its driving buttons coming back 6 s later.
void SMLevel3::nextCar(int parked, const char* text, const char* handOver) {
    GamePlayScript& gps = GamePlayScript::current();
    // Every list access goes through this check, so a short list or an empty reference throws with
    // a message instead of reading past the end. Changes made before the throw stay in place.
    auto entry = [](auto& list, int i) -> auto& {
        if (i < 0 || static_cast<std::size_t>(i) >= list.size())
            throw EmptyRefError("a list of the airplane level's cars has no entry " + std::to_string(i));
        return list[static_cast<std::size_t>(i)].checked();
    };
    // Cars are reported from 1 and the lists count from 0: when car 1 is parked, entry 0 is put
    // away and entry 1 handed over.
    const int done = parked - 1, next = parked;
    gps.CameraDrag->setActive(false);
    gps.DriveControl_Buttons->setActive(false);
    entry(gps.Level3CargoBoxDummyCars, done).setActive(true);
    entry(gps.Level3PlayerCars, done).object().setActive(false);
    showStageText(text);
    // The identity rotation clears whatever turn the camera had gathered behind the previous car.
    gps.DriveCarCamera->setRotation(glm::quat(1, 0, 0, 0));
    entry(gps.Level3CarPickups, done).setActive(false);
    entry(gps.Level3CarPickups, next).setActive(true);
    entry(gps.Level3DummyCars, next).setActive(false);
    VehicleController& car = entry(gps.Level3PlayerCars, next);
    car.object().setActive(true);
    car.setEnabled(true);
    car.canControl = true;
    // The target must be the new car by now, since the previous one was deactivated above.
    gps.CarCamera->setTarget(&car);
    gps.SecondModeCameraForCars();
    // handOver is an operation name registered in describe; both names used lead to
    // driveControlsBack, which also takes the text away after these 6 s.
    invoke(handOver, 6);
}

void SMLevel3::OnSecondModeLevel3Car1() {
    // A report at or below the count is dropped: with parked_ at 2, hearing of car 1 or 2 again
    // does nothing. The count is raised before nextCar, so a repeat can't hand the same car over
    // twice.
    if (parked_ >= 1) return;
    parked_ = 1;
    nextCar(1, "DRIVE THE SECOND CAR AND PARK IT ON THE TRUCK", "ActiveSecondModeLevel1Car2");
}

void SMLevel3::OnSecondModeLevel3Car2() {
    if (parked_ >= 2) return;
    parked_ = 2;
    nextCar(2, "DRIVE THE THIRD CAR AND PARK IT ON THE TRUCK", "ActiveSecondModeLevel1Car3");
}

void SMLevel3::OnSecondModeLevel3Car3() {
    if (parked_ >= 3) return;
    parked_ = 3;
    GamePlayScript& gps = GamePlayScript::current();
    // No car follows the third, so the view returns to the cargo box and the follow camera is
    // switched off in its favour.
    CutSceneCamera->setActive(true);
    cameraAt(3);
    auto* follow = gps.DriveCarCameraComponent->getComponent<Camera>();
    if (!follow) throw EmptyRefError("'" + gps.DriveCarCameraComponent->path() + "' has no camera");
    follow->setEnabled(false);
    gps.CameraDrag->setActive(false);
    gps.DriveControl_Buttons->setActive(false);
    gps.AnimationClosePanel->setActive(true);
    // The direct [2] accesses below rely on this check. The pickup marker has its own softer test,
    // so a level without a third one still finishes.
    if (gps.Level3CargoBoxDummyCars.size() < 3 || gps.Level3PlayerCars.size() < 3)
        throw EmptyRefError("the airplane level has fewer than three cars");
    gps.Level3CargoBoxDummyCars[2]->setActive(true);
    gps.Level3PlayerCars[2]->object().setActive(false);
    // The last marker and the way in would stay shown round the closed box.
    if (gps.Level3CarPickups.size() > 2) gps.Level3CarPickups[2]->setActive(false);
    gps.Level3CarArrows->setActive(false);
}

void SMLevel3::driveControlsBack() {
    GamePlayScript& gps = GamePlayScript::current();
    gps.ResetBtn->setActive(true);
    gps.CameraBtn->setActive(false);
    gps.DriveControl->setActive(true);
    gps.SecondModeLevelMidStatement->setActive(false);
    gps.CameraDrag->setActive(true);
    gps.DriveControl_Buttons->setActive(true);
}

void SMLevel3::ActiveSecondModeLevel1Car2() { driveControlsBack(); }
void SMLevel3::ActiveSecondModeLevel1Car3() { driveControlsBack(); }

// Car 1, 2 or 3 parked in the cargo box, as its parking trigger reports it.
void SMLevel3::carParked(int car) {
    switch (car) {
        case 1:
            return OnSecondModeLevel3Car1();
        case 2:
            return OnSecondModeLevel3Car2();
        case 3:
            return OnSecondModeLevel3Car3();
        default:
            // An unknown number is only logged, and parked_ keeps its value.
            engine().log().fault("SMLevel3: no car " + std::to_string(car) + " to park");
    }
}

}  // namespace hw
