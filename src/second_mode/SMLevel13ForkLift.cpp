#include "second_mode/SMLevel13ForkLift.hpp"

#include "platform/animation.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/tags.hpp"

namespace hw {

void SMLevel13ForkLift::describe(Schema& s) {
    using F = SMLevel13ForkLift;
    s.field("ParticleParent", ParticleParent);
    s.field("BurningCar", BurningCar);
    s.field("BurningCarParent", BurningCarParent);
    s.field("TrailerCarParent", TrailerCarParent);
    s.field("OnForkliftPickPosition", OnForkliftPickPosition);
    s.field("OnForkliftDropPosition", OnForkliftDropPosition);
    s.field("OnForkliftParkPosition", OnForkliftParkPosition);
    describeShared(s);
    s.op("OnBurningCarShift", &F::OnBurningCarShift);
    s.op("AfterBurningCarShift", &F::AfterBurningCarShift);
    s.op("OnPickCar", &F::OnPickCar);
    s.op("OnDropCar", &F::OnDropCar);
    s.op("ActiveTruck", &F::ActiveTruck);
}

void SMLevel13ForkLift::onTriggerEnter(Collider& other) {
    // Before the hand-over, and parked on the trailer, the forklift only rides along.
    if (!vehicle().enabled()) return;
    SceneObject& o = other.object();
    GamePlayScript& gps = game();
    if (o.compareTag(tags::Pick)) {
        haltAt(o, *OnForkliftPickPosition);
        showStageText("PICK THE BURNING CAR AND PLACE ON TRAILER");
        invoke("OnBurningCarShift", 2);
        invoke("OnPickCar", 6);
    }
    if (o.compareTag(tags::Drop)) {
        haltAt(o, *OnForkliftDropPosition);
        gps.Level13ForkliftAnim->setBool("ForkliftDown", true);
        hideStageText();  // the car is placed now; the parking text comes with the ramp
        invoke("AfterBurningCarShift", 1);
        invoke("OnDropCar", 6);
    }
    // The guide pad behind the ramp goes once the forklift has lined up on it.
    if (o.compareTag(tags::RampLineUp)) o.setActive(false);
    if (o.compareTag(tags::ForkPark)) park(o);
    if (o.compareTag(tags::Water)) waterFail();
    if (o.compareTag(tags::Coin)) coin(o);
}

void SMLevel13ForkLift::mount(SceneObject& what, SceneObject& on) {
    what.setParent(&on, false);
    // Zeroing the local pose after the parent change puts the object exactly on the parent's
    // origin and orientation. The quaternion is given w first, so this is the identity.
    what.setLocalPosition(glm::vec3(0));
    what.setLocalRotation(glm::quat(1, 0, 0, 0));
}

void SMLevel13ForkLift::OnBurningCarShift() { mount(*BurningCar, *BurningCarParent); }
void SMLevel13ForkLift::AfterBurningCarShift() { mount(*BurningCar, *TrailerCarParent); }

void SMLevel13ForkLift::OnPickCar() {
    GamePlayScript& gps = game();
    release();
    // The player now carries the car to the trailer: the pick-up text stays until the drop.
    gps.DriveControl_Buttons->setActive(true);
    switchStageGroups(2, 3);
    gps.Level13ForkliftAnim->setBool("ForkliftUp", true);
}

void SMLevel13ForkLift::OnDropCar() {
    GamePlayScript& gps = game();
    switchStageGroups(3, 4);
    gps.RampOpenPanel->setActive(true);
    cutSceneViewAt(*gps.SMLevel13CutScenePosition);
    showStageText("DRIVE FORKLIFT AND PARK ON TRAILER");
    release();
}

void SMLevel13ForkLift::park(SceneObject& trigger) {
    GamePlayScript& gps = game();
    haltAt(trigger, *OnForkliftParkPosition);
    gps.SMLevel13ForkLift->setEnabled(false);
    gps.SMLevel13ForkLift->canControl = false;
    // Parked, it rides on the trailer it stands on.
    for (SceneObject* o = TrailerCarParent.get(); o; o = o->parent())
        if (o->getComponent<RigidBody>()) {
            object().setParent(o, true);
            break;
        }
    hideStageText();
    startRoutine(TruckText());
    invoke("ActiveTruck", 6);
}

// The truck's text shows when the truck is the player's again (stage group 5, once the ramp is
// closed), not while the ramp still waits.
Routine SMLevel13ForkLift::TruckText() {
    const std::string text = "DRIVE TRUCK AND PARK TO IT POSITION";
    for (;;) {
        SceneObject* g = game().stageGroup(5);
        if (g && g->activeSelf()) break;
        co_await waitSeconds(0.1);
    }
    showStageText(text);
    co_await waitSeconds(6);
    if (game().SecondModeMidStatementString == text) hideStageText();
}

void SMLevel13ForkLift::ActiveTruck() {
    GamePlayScript& gps = game();
    gps.RampClosePanel->setActive(true);
    cutSceneViewAt(*gps.SMLevel13CutScenePosition);
    hideStageText();
}

}  // namespace hw
