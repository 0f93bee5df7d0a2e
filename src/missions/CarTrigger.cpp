/*
 * Turns a car's trigger contacts into pickups, parking steps and the failure in water. onStart
 * reads the level indices, and onTriggerEnter picks a step by tag, saved mode and level, then
 * queues it by name with invoke. The steps work on shared objects reached through game() and
 * player(), while parked_ and sinking_ belong to the one car. Parking counts once per car, and so
 * does sinking.
 */
#include "missions/CarTrigger.hpp"

#include "missions/PlayerObjects.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/save_store.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/GamePlayScript.hpp"
#include "play/LevelDirector.hpp"
#include "shell/save_keys.hpp"
#include "shell/tags.hpp"

namespace hw {

void CarTrigger::describe(Schema& s) {
    using C = CarTrigger;
    s.field("LevelIndexForklift", LevelIndexForklift);
    s.field("LevelIndexExcavator", LevelIndexExcavator);
    s.op("OnCar1Park", &C::OnCar1Park);
    s.op("OnCar2Park", &C::OnCar2Park);
    s.op("OnSecondModeCar1Park", &C::OnSecondModeCar1Park);
    s.op("OnSecondModeCar2Park", &C::OnSecondModeCar2Park);
    s.op("OnSecondModeCar3Park", &C::OnSecondModeCar3Park);
    s.op("ActiveCloseBtn", &C::ActiveCloseBtn);
    s.op("OnSecondModeLevel3Car1Park", &C::OnSecondModeLevel3Car1Park);
    s.op("OnSecondModeLevel3Car2Park", &C::OnSecondModeLevel3Car2Park);
    s.op("OnSecondModeLevel3CarPark", &C::OnSecondModeLevel3CarPark);
    s.op("OnGameOver", &C::OnGameOver);
    s.op("PlayerOnFail", &C::PlayerOnFail);
    s.op("ResetCarsLevel1", &C::ResetCarsLevel1);
    s.op("ResetCarsLevel3", &C::ResetCarsLevel3);
}

// Every car of a level runs the reset; the result is the same however many do.
void CarTrigger::onStart() {
    // Both indices count from 0, while names such as OnLevel5Car1Parking count from 1: index 4 is
    // level 5.
    LevelIndexForklift = engine().saves().getInt(keys::LevelIndexForklift);
    LevelIndexExcavator = engine().saves().getInt(keys::LevelIndexExcavator);
    if (!keys::secondModeSaved(engine().saves())) return;
    if (LevelIndexExcavator == 0) ResetCarsLevel1();
    if (LevelIndexExcavator == 2) ResetCarsLevel3();
}

void CarTrigger::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    const bool first = keys::firstModeSaved(engine().saves()), second = keys::secondModeSaved(engine().saves());
    // Runs for every trigger met, before the tags are tested and whether or not the car is parked.
    // A missing PlayerObjects is allowed here, whereas player() throws.
    if (PlayerObjects::instance) PlayerObjects::instance->collectPickup(o);
    // park stands last in the condition because it freezes the car and hides the trigger; the tag
    // and mode must have matched first.
    if (o.compareTag(tags::Car1Park) && (first || second) && park(o)) {
        if (first) invoke("OnCar1Park", 0.2);
        if (second && LevelIndexExcavator == 0) invoke("OnSecondModeCar1Park", 0.5);
        // Example: in the second mode at level index 2, the first parking place leads to
        // carParked(1) through this call, with no delay.
        if (second && LevelIndexExcavator == 2) invoke("OnSecondModeLevel3Car1Park", 0);
    }
    if (o.compareTag(tags::Car2Park) && (first || second) && park(o)) {
        if (first) invoke("OnCar2Park", 0.2);
        if (second && LevelIndexExcavator == 0) invoke("OnSecondModeCar2Park", 0.2);
        if (second && LevelIndexExcavator == 2) invoke("OnSecondModeLevel3Car2Park", 0);
    }
    // The third parking place counts in the second mode only.
    if (o.compareTag(tags::Car3Park) && second && park(o)) {
        if (LevelIndexExcavator == 0) invoke("OnSecondModeCar3Park", 0.2);
        if (LevelIndexExcavator == 2) invoke("OnSecondModeLevel3CarPark", 0);
    }
    // Once is enough: the car stays in the water while the level ends.
    if (o.compareTag(tags::Water) && !sinking_) {
        sinking_ = true;
        // The reason is set now, ahead of GameOver, which follows about two seconds later: one
        // second to OnGameOver and one more to PlayerOnFail.
        game().setFailReason(GamePlayScript::kFellInWater);
        body().drag = 10;
        vehicle().speed = 0;
        game().TimerStart = false;
        invoke("OnGameOver", 1);
    }
}

// A parked car is frozen and its trigger is off; it still ignores any parking trigger it meets
// afterwards (a trigger the level shows again, the next car's place right beside it).
bool CarTrigger::park(SceneObject& trigger) {
    // The false result stops the caller from queuing a second parking step for this car.
    if (parked_) return false;
    parked_ = true;
    leaveFirstPersonView();
    trigger.setActive(false);
    VehicleController& v = vehicle();
    v.speed = 0;
    v.canControl = false;
    // A kinematic body is no longer moved by forces or collisions, so the parked car stays put.
    body().isKinematic = true;
    return true;
}

// ---- first mode -------------------------------------------------------------------------------

void CarTrigger::OnCar1Park() {
    // Levels 4 and 12 are the ones with a step here; at another index the car is simply parked.
    if (LevelIndexForklift == 4) player().OnLevel5Car1Parking();
    if (LevelIndexForklift == 12) player().OnLevel13Car1Parking();
}

void CarTrigger::OnCar2Park() {
    if (LevelIndexForklift == 4) player().OnLevel5Car2Parking();
    if (LevelIndexForklift == 12) player().OnLevel13Car2Parking();
}

// ---- second-mode level 0 ----------------------------------------------------------------------

namespace {
// Reports a bad index as an EmptyRefError naming the list, where plain vector indexing would be
// undefined. With three entries, index 3 gives "has no entry 3". checked() then deals with the
// reference in that slot.
template <class T>
T& entry(std::vector<Ref<T>>& list, int i, const char* what) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size())
        throw EmptyRefError(std::string(what) + " has no entry " + std::to_string(i));
    return list[static_cast<std::size_t>(i)].checked();
}
}  // namespace

// The drivable car leaves, its stand-still copy takes its place on the carrier.
void CarTrigger::showDummyAt(int car) {
    // One index picks the copy, the drivable car and the position, so the three lists must keep
    // the same order.
    GamePlayScript& gps = game();
    SceneObject& dummy = entry(gps.Level1DummyCars, car, "Level1DummyCars");
    dummy.setActive(true);
    entry(gps.Level1PlayerCars, car, "Level1PlayerCars").object().setActive(false);
    placeAtPose(dummy, entry(gps.Level1CarsPositions, car, "Level1CarsPositions"));
}

// Moves the view from the driving camera to the cut-scene camera, set to the first listed pose,
// and takes the driving controls off the screen.
void CarTrigger::carrierView() {
    GamePlayScript& gps = game();
    SceneObject& camera = player().CutSceneCamera.checked();
    SceneObject& pose = entry(gps.CutSceneCameraPosition, 0, "CutSceneCameraPosition");
    camera.setActive(true);
    camera.setPosition(pose.position());
    camera.setRotation(pose.rotation());
    auto* follow = gps.DriveCarCameraComponent->getComponent<Camera>();
    if (!follow) throw EmptyRefError("'" + gps.DriveCarCameraComponent->path() + "' has no camera");
    // Only the camera component is switched off; its object stays active.
    follow->setEnabled(false);
    gps.CameraDrag->setActive(false);
    gps.DriveControl_Buttons->setActive(false);
}

// The first car does not call carrierView, so the cut-scene camera is not brought in here.
void CarTrigger::OnSecondModeCar1Park() {
    game().DriveControl_Buttons->setActive(false);
    player().SecondModeLevel1Car2MidPoint();
    showDummyAt(0);
}

void CarTrigger::OnSecondModeCar2Park() {
    GamePlayScript& gps = game();
    player().SecondModeCar2 = true;
    carrierView();
    // Placed before it gets its new parent, so the copy joins the deck already standing at its
    // listed position.
    showDummyAt(1);
    // The second car rides on the deck that the close and open steps move.
    entry(gps.Level1DummyCars, 1, "Level1DummyCars").setParent(&gps.Car2Parent.checked(), true);
    // The close step waits two seconds here, while the third car starts it at once.
    invoke("ActiveCloseBtn", 2);
}

void CarTrigger::OnSecondModeCar3Park() {
    player().SecondModeCar3 = true;
    carrierView();
    player().SecondModeAnimationClose();
    showDummyAt(2);
}

void CarTrigger::ActiveCloseBtn() { player().SecondModeAnimationClose(); }

// Each car where its stand-still copy stands.
void CarTrigger::ResetCarsLevel1() {
    GamePlayScript& gps = game();
    for (int i = 0; i < 3; ++i) {
        // Fewer than three player cars just ends the loop, but a car without a matching copy makes
        // entry throw.
        if (static_cast<std::size_t>(i) >= gps.Level1PlayerCars.size()) break;
        SceneObject& car = entry(gps.Level1PlayerCars, i, "Level1PlayerCars").object();
        placeAtPose(car, entry(gps.Level1DummyCars, i, "Level1DummyCars"));
    }
}

// ---- second-mode level 2: the airplane's cargo box ----------------------------------------------

void CarTrigger::carParked(int car) {
    // Without a level director the parking is not passed on and nothing else happens.
    if (LevelDirector* level = game().levelDirector("CarTrigger", "carParked")) level->carParked(car);
}

// These car numbers start at 1, unlike the indices from 0 that showDummyAt takes.
void CarTrigger::OnSecondModeLevel3Car1Park() { carParked(1); }
void CarTrigger::OnSecondModeLevel3Car2Park() { carParked(2); }
void CarTrigger::OnSecondModeLevel3CarPark() { carParked(3); }

// The airplane level's cars start where the scene puts them.
void CarTrigger::ResetCarsLevel3() {
    for (auto& car : game().Level3PlayerCars) {
        SceneObject& o = car.checked().object();
        // The car serves as its own target pose, where ResetCarsLevel1 takes the pose from the
        // copy.
        placeAtPose(o, o);
    }
}

// ---- water ------------------------------------------------------------------------------------

void CarTrigger::OnGameOver() {
    // Holds the car still for the last second before PlayerOnFail.
    body().isKinematic = true;
    invoke("PlayerOnFail", 1);
}

void CarTrigger::PlayerOnFail() {
    // Undoes the freeze from OnGameOver before the game-over handling starts.
    body().isKinematic = false;
    game().GameOver();
}

// ---- shared -----------------------------------------------------------------------------------

void CarTrigger::leaveFirstPersonView() {
    // Acts only in first person, so a player already using another view keeps it when the car
    // parks.
    if (!game().CarCamera->firstPerson()) return;
    engine().log().print("ChangeCamera");
    if (VehiclePackage* package = VehiclePackage::of(engine())) package->changeCamera();
}

GamePlayScript& CarTrigger::game() const { return GamePlayScript::current(); }

PlayerObjects& CarTrigger::player() const {
    // Throws with a clear message instead of going through an empty reference; callers can use the
    // result without a test.
    if (!PlayerObjects::instance) throw EmptyRefError("the player's vehicle has no PlayerObjects");
    return *PlayerObjects::instance;
}

// Looked up on the car's own object at each call, as body() does, and a missing component throws
// with the object's path.
VehicleController& CarTrigger::vehicle() const {
    auto* v = object().getComponent<VehicleController>();
    if (!v) throw EmptyRefError("'" + object().path() + "' has no vehicle controller");
    return *v;
}

RigidBody& CarTrigger::body() const {
    auto* b = object().getComponent<RigidBody>();
    if (!b) throw EmptyRefError("'" + object().path() + "' has no physics body");
    return *b;
}

}  // namespace hw
