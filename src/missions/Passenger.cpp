/*
 * Takes a passenger through a taxi ride, with flags read every late frame choosing the stage.
 * ActivePassenger lets the walk to the taxi run; on arrival the passenger is parented to the taxi,
 * and delayed calls work the door, release the car and seat them. OnExitPassenger starts the walk
 * away, which ends in LevelComplete and a delayed finish. TaxiDoors supplies the door and seat
 * places, and GamePlayScript the player's car, cameras and controls.
 */
#include "missions/Passenger.hpp"

#include "missions/PlayerObjects.hpp"
#include "missions/TaxiDoors.hpp"
#include "platform/animation.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"

namespace hw {

Passenger* Passenger::instance = nullptr;

namespace {
constexpr float kArrived = 0.2f;

GamePlayScript& game() {
    if (!GamePlayScript::instance) throw EmptyRefError("the taxi job runs outside the play scene");
    return *GamePlayScript::instance;
}

TaxiDoors& taxi() {
    if (!TaxiDoors::instance) throw EmptyRefError("the taxi job has no TaxiDoors");
    return *TaxiDoors::instance;
}

// A missing holder and a missing component end in the same error, so callers get a usable
// reference or an exception.
template <class T>
T& partOf(const Ref<SceneObject>& holder, const char* what) {
    T* part = holder ? holder->getComponent<T>() : nullptr;
    if (!part) throw EmptyRefError(std::string("the taxi job's player vehicle has no ") + what);
    return *part;
}

// Height is ignored, so a walk point above or below the ground can still be reached: (3, 0, 4) and
// (0, 7, 0) are 5 apart.
float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

void Passenger::describe(Schema& s) {
    s.field("PlayerBus", PlayerBus, Binding::Optional);
    s.field("points", points);
    s.field("exitpoints", exitpoints);
    s.field("speed", speed);
    s.field("counter", counter);
    s.field("iswalk", iswalk);
    s.field("ActivePassenger", ActivePassenger);
    s.field("OnExitPassenger", OnExitPassenger);
    s.field("destination", destination, Binding::Optional);
    s.field("exitdestination", exitdestination, Binding::Optional);
    s.field("DriverAnim", DriverAnim, Binding::Optional);
    s.field("CarDoorClose", CarDoorClose);
    s.field("OnComplete", OnComplete);
    s.op("pick", &Passenger::pick);
    s.op("drop", &Passenger::drop);
    s.op("LevelComplete", &Passenger::LevelComplete);
    s.op("FreezeCar", &Passenger::FreezeCar);
    s.op("activeComplete", &Passenger::activeComplete);
    s.op("DoorClose", &Passenger::DoorClose);
    s.op("LeftDoorOpen", &Passenger::LeftDoorOpen);
    s.op("PassengerPlacement", &Passenger::PassengerPlacement);
}

void Passenger::onStart() {
    // Checked before front() is called, which is undefined on an empty list.
    if (points.empty() || exitpoints.empty())
        throw EmptyRefError("'" + object().path() + "' needs a walk point to the taxi and one away from it");
    destination = points.front();
    exitdestination = exitpoints.front();
    counter = 0;
    iswalk = true;
    if (GamePlayScript::instance) PlayerBus = GamePlayScript::instance->Player;
    // May stay empty when the object has no animator; setAnim then does nothing and the walk still
    // works.
    DriverAnim.reset(object().getComponent<Animator>());
}

void Passenger::onLateFrame() {
    if (ActivePassenger) {
        if (iswalk && flatDistance(object().position(), destination->position()) > kArrived) {
            engine().log().print("CheckWalk");
            walkTowards(*destination);
        } else if (iswalk) {
            engine().log().print("CheckOperation");
            setAnim("DriverEnter", true);
            setAnim("PWalk", false);
            TaxiDoors& t = taxi();
            object().setPosition(t.PickPoint->position());
            object().setRotation(t.PickPoint->rotation());
            object().setParent(&*t.DriverParent, true);
            // Arms DoorClose, which returns without effect unless this is set and clears it when
            // it runs.
            CarDoorClose = true;
            // Counted from arrival, LeftDoorOpen runs at 1 second, DoorClose at 4.75 and,
            // scheduled from there, PassengerPlacement at 6.75.
            invoke("LeftDoorOpen", 1);
            invoke("DoorClose", 4.75);
            // Ends the walk stage; left on, this block would schedule the door calls again every
            // frame.
            iswalk = false;
        }
    }
    if (OnExitPassenger && !OnComplete) {
        // Getting out: off the seat mount and out by the door, then away on foot.
        if (object().parent() == TaxiDoors::instance->DriverParent.get()) {
            object().setParent(nullptr, true);
            object().setPosition(taxi().PickPoint->position());
        }
        engine().log().print("CheckWalkAfterExit");
        walkTowards(*exitdestination);
        if (flatDistance(object().position(), exitpoints.back()->position()) <= kArrived) {
            setAnim("PIdle", true);
            setAnim("PWalk", false);
            // Set before the call so that later frames skip this block and the level is completed
            // once.
            OnComplete = true;
            LevelComplete();
        }
    }
}

// Moves by speed times frame time, stopping on the target. At speed 1.5 and a 0.02 second frame
// the step is 0.03, a tenth of the way with 0.3 left. The small-distance test avoids dividing by
// almost zero.
void Passenger::walkTowards(const SceneObject& target) {
    glm::vec3 at = object().position(), to = target.position();
    glm::vec3 step = to - at;
    float left = glm::length(step), most = speed * static_cast<float>(engine().deltaTime());
    object().setPosition(left <= most || left < 1e-6f ? to : at + step * (most / left));
    // Looking at a point of the walker's own height keeps the body upright; right on top of the
    // target there is no direction to face, so the turn is skipped.
    glm::vec3 look(to.x, object().position().y, to.z);
    if (flatDistance(look, object().position()) > 1e-3f) object().lookAt(look);
    setAnim("PWalk", true);
}

void Passenger::setAnim(const char* param, bool on) {
    if (DriverAnim) DriverAnim->setBool(param, on);
}

void Passenger::pick() { iswalk = true; }

// Starts just the getting-out animation; the walk itself waits for OnExitPassenger, which is not
// set here.
void Passenger::drop() {
    engine().log().print("CheckOnDrop");
    setAnim("DriverExit", true);
}

void Passenger::LevelComplete() {
    GamePlayScript& gps = game();
    VehicleController& v = partOf<VehicleController>(gps.Player, "vehicle controller");
    v.killEngine();
    gps.MusicSound->clip = gps.YouWin;
    gps.MusicSound->loop = false;
    gps.MusicSound->play();
    // Kinematic stops the car dead. FreezeCar lifts this 0.125 seconds later, by which time the
    // zero top speed, lost control and handbrake are in place.
    partOf<RigidBody>(gps.Player, "physics body").isKinematic = true;
    invoke("FreezeCar", 0.125);
    v.maxSpeed = 0;
    v.canControl = false;
    v.engineRunning = false;
    v.handbrakeInput = 1;
    v.brakeInput = 0;
    gps.DriveControl->setActive(false);
    if (PlayerObjects::instance) PlayerObjects::instance->PlayerInnerCam->setActive(true);
    gps.CarCamera->object().setActive(false);
    gps.CameraDrag->setActive(false);
}

void Passenger::FreezeCar() {
    GamePlayScript& gps = game();
    RigidBody& body = partOf<RigidBody>(gps.Player, "physics body");
    body.isKinematic = false;
    // Heavy drag takes over from the kinematic hold, so the car is back under physics but can
    // hardly roll.
    body.drag = 20;
    gps.JobDone();
    // GameComplete follows 5 seconds after JobDone, or 5.125 after LevelComplete.
    invoke("activeComplete", 5);
}

void Passenger::activeComplete() { game().GameComplete(); }

void Passenger::DoorClose() {
    engine().log().print("CheckInvoke");
    if (!CarDoorClose) return;
    GamePlayScript& gps = game();
    TaxiDoors& t = taxi();
    setAnim("DriverDrive", true);
    setAnim("DriverEnter", false);
    t.LeftDoor->setInteger("CarDoorLeft", 1);
    t.UnFreezePlayer();
    invoke("PassengerPlacement", 2);
    CarDoorClose = false;
    seated_ = true;
    gps.DriveCarCamera->setRotation(glm::quat(1, 0, 0, 0));
    if (auto* camera = gps.DriveCarCameraComponent->getComponent<Camera>()) camera->setEnabled(true);
    // The cutscene camera is switched off just when the taxi has a PickView; the drop spot below
    // is optional in the same way.
    if (t.PickView) gps.CutSceneCamera->setActive(false);
    gps.DriveControl_Buttons->setActive(true);
    gps.CameraDrag->setActive(true);
    if (t.DropSpot) t.DropSpot->setActive(true);
}

void Passenger::LeftDoorOpen() { taxi().LeftDoor->setInteger("CarDoorLeft", 1); }

// Reads the seat's pose at the moment it runs, two seconds after the taxi was released, so the
// passenger lands in the seat even if the taxi has driven off meanwhile.
void Passenger::PassengerPlacement() {
    engine().log().print("CheckPlacement");
    TaxiDoors& t = taxi();
    object().setPosition(t.DriverPosiition->position());
    object().setRotation(t.DriverPosiition->rotation());
}

}  // namespace hw
