/*
 * Reacts to the pick and drop spots the taxi drives into: each stop freezes the body, puts the
 * taxi on the spot and hands the next step to the passenger. A drop goes on through OnPExit and,
 * two seconds later, OnMoveTo. The body stays kinematic until UnFreezePlayer runs, so that call
 * has to follow a stop before the taxi can drive on.
 */
#include "missions/TaxiDoors.hpp"

#include "missions/Passenger.hpp"
#include "platform/animation.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/tags.hpp"

namespace hw {

TaxiDoors* TaxiDoors::instance = nullptr;

void TaxiDoors::describe(Schema& s) {
    s.field("PickNow", PickNow);
    s.field("LeftDoor", LeftDoor);
    s.field("DriverParent", DriverParent);
    s.field("DriverPosiition", DriverPosiition);
    s.field("PickPoint", PickPoint);
    s.field("DropSpot", DropSpot, Binding::Optional);
    s.field("PickView", PickView, Binding::Optional);
    s.op("OnPExit", &TaxiDoors::OnPExit);
    s.op("OnMoveTo", &TaxiDoors::OnMoveTo);
    s.op("UnFreezePlayer", &TaxiDoors::UnFreezePlayer);
}

// Throws rather than returning null, so the handlers can use the result directly.
static GamePlayScript& game() {
    if (!GamePlayScript::instance) throw EmptyRefError("the taxi job runs outside the play scene");
    return *GamePlayScript::instance;
}

static Passenger& passenger() {
    if (!Passenger::instance) throw EmptyRefError("the taxi job has no Passenger");
    return *Passenger::instance;
}

void TaxiDoors::onTriggerEnter(Collider& other) {
    SceneObject& spot = other.object();
    // May be null; the stop then goes ahead without resetting a speed.
    VehicleController* vehicle = object().getComponent<VehicleController>();
    if (spot.compareTag(tags::Pick)) {
        GamePlayScript& gps = game();
        if (auto* camera = gps.DriveCarCameraComponent->getComponent<Camera>()) camera->setEnabled(false);
        // With the follow camera off something must show the passenger walking in.
        if (PickView) {
            gps.CutSceneCamera->setActive(true);
            gps.CutSceneCamera->setPosition(PickView->position());
            gps.CutSceneCamera->setRotation(PickView->rotation());
        }
        gps.DriveControl_Buttons->setActive(false);
        gps.CameraDrag->setActive(false);
        if (vehicle) vehicle->speed = 0;
        PickNow = true;
        passenger().ActivePassenger = true;
        // Freezing comes before the move, because a kinematic body follows its object to the new
        // pose.
        setFrozen(true);
        stopAt(spot);
    } else if (spot.compareTag(tags::Drop)) {
        // Without a passenger on board there is nobody to set down: the spot waits for one.
        if (!passenger().riding()) return;
        GamePlayScript& gps = game();
        gps.DriveControl_Buttons->setActive(false);
        gps.CameraDrag->setActive(false);
        PickNow = true;
        setFrozen(true);
        // Picks the door clip through the Animator's parameter: the first state whose conditions
        // hold with 2 plays.
        LeftDoor->setInteger("CarDoorLeft", 2);
        stopAt(spot);
        if (vehicle) vehicle->speed = 0;
        invoke("OnPExit", 0);
    }
}

void TaxiDoors::OnPExit() {
    passenger().drop();
    invoke("OnMoveTo", 2);
}

void TaxiDoors::OnMoveTo() { passenger().OnExitPassenger = true; }

void TaxiDoors::UnFreezePlayer() { setFrozen(false); }

// The taxi keeps its own height and takes the spot's place and heading.
void TaxiDoors::stopAt(SceneObject& spot) {
    // Switched off so that the same spot does not trigger again; its pose is still read below.
    spot.setActive(false);
    glm::vec3 at = spot.position();
    at.y = object().position().y;
    placeAtPose(object(), at, spot.rotation());
}

// A taxi without a body is left as it is, without an error.
void TaxiDoors::setFrozen(bool frozen) {
    if (RigidBody* body = object().getComponent<RigidBody>()) body->isKinematic = frozen;
}

}  // namespace hw
