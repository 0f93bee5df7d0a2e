/*
 * Runs the forklift job as a small state machine. Tagged triggers move it along, and GoodPickCheck
 * and GoodDropCheck tell an area trigger whether the forklift is arriving or leaving. Each physics
 * step reads the lever flags kept in GamePlayScript and moves the fork; passing a set height with
 * the matching check on ends that stage. The GoodPick and GoodsDrop instances must exist before
 * their triggers are entered. Setting the container on the truck starts a delayed hand-over that
 * swaps the forklift for a dummy and frees the truck, while water leads to a delayed game over.
 */
#include "missions/FolkLifter.hpp"

#include <glm/gtc/quaternion.hpp>

#include "missions/GoodPick.hpp"
#include "missions/GoodsDrop.hpp"
#include "missions/Model_Trailer.hpp"
#include "missions/PlayerObjects.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/save_keys.hpp"
#include "shell/tags.hpp"

namespace hw {

FolkLifter* FolkLifter::instance = nullptr;

namespace {

// Steps straight towards the target without overshooting: with a step of 0.5 and 3 units to go it
// moves 0.5, and with 0.3 left it lands exactly on the target. The zero test keeps a negative step
// from dividing by zero once the point is there.
glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    glm::vec3 d = to - from;
    float length = glm::length(d);
    if (length <= maxStep || length == 0) return to;
    return from + d / length * maxStep;
}

void moveTowards(SceneObject& part, glm::vec3 target, float maxStep) {
    part.setLocalPosition(moveTowards(part.localPosition(), target, maxStep));
}

// The fork's place at the two line-ups and after a lift finished by backing out, in the fork
// rig's own units.
constexpr glm::vec3 ForkLoweredAtPick{0, 1.611f, 5.309f};
// Higher than LiftDoneHeight (6.3 against 6.1), so a fork put here counts as fully lifted.
constexpr glm::vec3 ForkRaisedOnBackOut{0, 6.3f, 5.309f};
// Fork heights that end the lift and the lowering.
constexpr float LiftDoneHeight = 6.1f;
constexpr float LowerDoneHeight = 4.3f;

// The site accessors throw on a missing instance instead of dereferencing null, so a badly set up
// scene fails with a message that names what it lacks.
GoodPick& pickSite() {
    if (!GoodPick::instance) throw EmptyRefError("the forklift job has no GoodPick site");
    return *GoodPick::instance;
}

GoodsDrop& dropSite() {
    if (!GoodsDrop::instance) throw EmptyRefError("the forklift job has no GoodsDrop site");
    return *GoodsDrop::instance;
}

PlayerObjects& truckRiders() {
    if (!PlayerObjects::instance) throw EmptyRefError("the forklift job has no player truck");
    return *PlayerObjects::instance;
}

// The animator is switched off before the scale is set, so it cannot write over the normal size
// afterwards.
void resetHint(Ref<Animator>& pulse) {
    pulse->setEnabled(false);
    pulse->object().setLocalScale(glm::vec3(1));
}

}  // namespace

void FolkLifter::describe(Schema& s) {
    s.field("speedTranslate", speedTranslate);
    s.field("RightFork", RightFork);
    s.field("LeftFork", LeftFork);
    s.field("RightforwardPos", RightforwardPos);
    s.field("LeftforwardPos", LeftforwardPos);
    s.field("RightbackPos", RightbackPos);
    s.field("LeftbackPos", LeftbackPos);
    s.field("Fork", Fork);
    s.field("DummyForkliftPosition", DummyForkliftPosition);
    s.field("speedtranslator", speedtranslator);
    s.field("Arrow2SpeedForward", Arrow2SpeedForward);
    s.field("speedtranslatorzero", speedtranslatorzero);
    s.field("ForkMaxY", ForkMaxY);
    s.field("ForkMinY", ForkMinY);
    s.field("originalPos", originalPos);
    s.field("GoodPickCheck", GoodPickCheck);
    s.field("GoodDropCheck", GoodDropCheck);
    s.field("LevelIndex", LevelIndex);
    s.field("CheckmaxY", CheckmaxY);
    s.field("CheckminY", CheckminY);
    s.field("Container", Container);
    s.field("ContainerParent", ContainerParent);
    s.field("SideRotateCamera", SideRotateCamera);
    s.field("GoodsDropObj", GoodsDropObj);
    // The delayed invoke calls name these operations by string, so a rename has to change both
    // places.
    s.op("BajriWithUpFork", &FolkLifter::BajriWithUpFork);
    s.op("CameraForForkLift", &FolkLifter::CameraForForkLift);
    s.op("PlayerUnFreeze", &FolkLifter::PlayerUnFreeze);
    s.op("ForklifterDriveControl", &FolkLifter::ForklifterDriveControl);
    s.op("OnGameOver", &FolkLifter::OnGameOver);
    s.op("PlayerOnFail", &FolkLifter::PlayerOnFail);
}

void FolkLifter::onCreate() { instance = this; }

// The saved index replaces whatever LevelIndex the scene gave; ForklifterDriveControl later uses
// it to find the level root.
void FolkLifter::onStart() { LevelIndex = engine().saves().getInt(keys::LevelIndexForklift); }

void FolkLifter::onDestroy() {
    // Clears the pointer just when it is still this object, so a newer forklift that has
    // registered itself stays reachable.
    if (instance == this) instance = nullptr;
}

// ---- the levers -------------------------------------------------------------------------------

void FolkLifter::onPhysicsStep() { moveForkParts(static_cast<float>(Engine::fixedDeltaTime)); }

void FolkLifter::moveForkParts(float dt) {
    GamePlayScript& gps = game();
    if (gps.CheckForkUp) {
        moveTowards(*Fork, ForkMaxY, speedTranslate * dt);
        // ForkMaxY needs a y of at least 6.1 or this never fires, leaving backing out as the way
        // to finish. From the line-up height of 1.611, straight up at 1 unit a second, the lift
        // takes 4.489 units, about 4.5 seconds of lever.
        if (Fork->localPosition().y >= LiftDoneHeight && GoodPickCheck) {
            BajriWithUpFork();
            // Retires the site's listed triggers before GoodPickCheck is cleared: an area trigger
            // that kept its tag would then be taken for an empty arrival.
            pickSite().ObjectsSetUntagged();
            // Has to follow BajriWithUpFork, which hides this same object.
            pickSite().GoodUnliftObject->setActive(true);
            gps.Level10ForkPick->setActive(false);
            // Clearing both flags makes the ending run once and halts the fork even if the lever
            // is still held.
            GoodPickCheck = false;
            gps.CheckForkUp = false;
        }
    }
    if (gps.CheckForkDown) {
        moveTowards(*Fork, ForkMinY, speedTranslate * dt);
        // "At least": the fork is still up when the container has gone onto the truck, so the
        // first step after the drop ends the lowering.
        if (Fork->localPosition().y >= LowerDoneHeight && GoodDropCheck) {
            engine().log().print("CheckBajriFunctions");
            gps.Fork_Control->setActive(false);
            GoodDropCheck = false;
            gps.CheckForkDown = false;
        }
    }
    // Each blade has its own target but the same step length, so with unequal distances one
    // arrives first and waits there.
    if (gps.CheckForkRight) {
        moveTowards(*RightFork, RightforwardPos, Arrow2SpeedForward * dt);
        moveTowards(*LeftFork, LeftforwardPos, Arrow2SpeedForward * dt);
    }
    if (gps.CheckForkLeft) {
        moveTowards(*RightFork, RightbackPos, Arrow2SpeedForward * dt);
        moveTowards(*LeftFork, LeftbackPos, Arrow2SpeedForward * dt);
    }
}

// Gives the driving view and controls back at the end of a stage: a finished lift, backing out of
// the pick-up and leaving the drop all come through here. It hides GoodUnliftObject, so a caller
// that needs it visible turns it on afterwards.
void FolkLifter::BajriWithUpFork() {
    GamePlayScript& gps = game();
    engine().log().print("CheckForkIsUp");
    SideRotateCamera->setActive(false);
    gps.DriveCarCamera->setActive(true);
    gps.DriveCameraDrag->setActive(true);
    // The quaternion is written w first, so this is the identity: it drops any turn the camera
    // object had picked up.
    gps.DriveCarCamera->setRotation(glm::quat(1, 0, 0, 0));
    gps.DriveControl->setActive(true);
    gps.Fork_Control->setActive(false);
    pickSite().ObjectLoaderTrigger->setActive(false);
    pickSite().GoodUnliftObject->setActive(false);
    gps.UpHand->setActive(false);
    resetHint(gps.ForkUpAnim);
    CameraForForkLift();
}

void FolkLifter::CameraForForkLift() {
    game().CarCamera->distance = 9;
    game().CarCamera->height = 6;
}

// ---- the job's places -------------------------------------------------------------------------

void FolkLifter::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (o.compareTag(tags::Water)) {
        waterFail();
        // Returning here skips the delayed PlayerUnFreeze, which would replace the braking drag of
        // 10 with 0.05.
        return;
    }
    // The same area serves both ways. GoodPickCheck is off until the fork is under the container,
    // so the first entry lines the forklift up and an entry with the load finishes the lift.
    if (o.compareTag(tags::GoodPickArea))
        GoodPickCheck ? leavePickLoaded() : arriveEmptyAtPick();
    else if (o.compareTag(tags::GoodPick))
        forkUnderContainer(o);
    else if (o.compareTag(tags::GoodDropArea))
        GoodDropCheck ? leaveDrop() : arriveLoadedAtDrop();
    else if (o.compareTag(tags::GoodDrop))
        containerOnTruck(o);
    else
        return;
    // Each line-up holds the forklift for half a second, then it drives again.
    invoke("PlayerUnFreeze", 0.5);
}

void FolkLifter::arriveEmptyAtPick() {
    GamePlayScript& gps = game();
    gps.DriveCarCamera->setActive(false);
    gps.DriveCameraDrag->setActive(false);
    placeAt(*pickSite().PlayerPosition);
    pickSite().ObjectLoaderTrigger->setActive(true);
    freeze();
    gps.DriveControl->setActive(true);
    gps.Fork_Control->setActive(false);
    // Forced to the entry height, because the levers may have left the fork anywhere on the way
    // here.
    Fork->setLocalPosition(ForkLoweredAtPick);
    SideRotateCamera->setActive(true);
}

// Backing out with the container on the fork finishes the lift whatever the fork's height.
void FolkLifter::leavePickLoaded() {
    // Makes the next entry into the drop area count as a loaded arrival, not as leaving.
    GoodDropCheck = false;
    BajriWithUpFork();
    pickSite().ObjectsSetUntagged();
    pickSite().GoodUnliftObject->setActive(true);
    game().Level10ForkPick->setActive(false);
    Fork->setLocalPosition(ForkRaisedOnBackOut);
}

void FolkLifter::forkUnderContainer(SceneObject& trigger) {
    GamePlayScript& gps = game();
    GoodPickCheck = true;
    // Without its tag the trigger cannot match again and attach the container a second time.
    trigger.setTag(tags::Untagged);
    gps.Fork_Control->setActive(true);
    gps.UpHand->setActive(true);
    gps.ForkUpAnim->setEnabled(true);
    attachTo(*ContainerParent);
    pickSite().ObjectLiftCol->setActive(false);
    pickSite().ArrowLiftIndication->setActive(false);
    pickSite().GoodUnliftObject->setActive(true);
    pickSite().ContainerCol->setActive(false);
    gps.Level10ForkPick->setActive(true);
    CameraForForkLift();
    // Holds the forklift still as the container changes parent; the PlayerUnFreeze scheduled by
    // onTriggerEnter releases it half a second later.
    body().isKinematic = true;
}

void FolkLifter::arriveLoadedAtDrop() {
    GamePlayScript& gps = game();
    SideRotateCamera->setActive(true);
    gps.DriveCarCamera->setActive(false);
    gps.DriveCameraDrag->setActive(false);
    placeAt(*dropSite().PlayerPosition);
    dropSite().ObjectUnloaderTrigger->setActive(true);
    freeze();
    // GoodDropCheck is still off at this point, so the down lever moves the fork towards ForkMinY
    // with no end test until the container meets the GoodDrop trigger.
    gps.Fork_Control->setActive(true);
    gps.DownHand->setActive(true);
    gps.ForkDownAnim->setEnabled(true);
}

void FolkLifter::leaveDrop() {
    GoodPickCheck = false;
    BajriWithUpFork();
    dropSite().ObjectUnloadSetUntagged();
}

// Moves the load to the truck at once but control later. Counting from the touch, the forklift's
// body is released at 0.5 seconds by PlayerUnFreeze, and at 2.5 seconds ForklifterDriveControl
// hides the forklift and lets the truck drive.
void FolkLifter::containerOnTruck(SceneObject& trigger) {
    GamePlayScript& gps = game();
    trigger.setTag(tags::Untagged);
    trigger.setActive(false);
    GoodDropCheck = true;
    attachTo(*truckRiders().ContainerParent);
    dropSite().ArrowUnliftIndication->setActive(false);
    pickSite().GoodUnliftObject->setActive(false);
    gps.Fork_Control->setActive(false);
    gps.DownHand->setActive(false);
    resetHint(gps.ForkDownAnim);
    body().isKinematic = true;
    SideRotateCamera->setActive(false);
    gps.DriveCarCamera->setActive(true);
    gps.CameraForTruck();
    gps.DriveCarCamera->setRotation(glm::quat(1, 0, 0, 0));
    // The camera and the active vehicle switch to the truck now, while its canControl is turned on
    // in the delayed step, so the player sees the truck before driving it.
    auto& truckVehicle = truck().requireComponent<VehicleController>("vehicle controller");
    gps.CarCamera->setTarget(&truckVehicle);
    if (VehiclePackage* package = VehiclePackage::of(engine())) package->setActivePlayerVehicle(&truckVehicle);
    SceneObject& forklift = gps.Level10Forklift->object();
    if (auto* forkliftBody = forklift.getComponent<RigidBody>())
        forkliftBody->teleport(DummyForkliftPosition->position(), DummyForkliftPosition->rotation());
    else {
        forklift.setPosition(DummyForkliftPosition->position());
        forklift.setRotation(DummyForkliftPosition->rotation());
    }
    invoke("ForklifterDriveControl", 2.5);
}

void FolkLifter::ForklifterDriveControl() {
    GamePlayScript& gps = game();
    GoodsDropObj->setActive(false);
    gps.Fork_Control->setActive(false);
    gps.DriveCameraDrag->setActive(true);
    gps.DriveControl->setActive(true);
    // Released as every hand-back releases the truck: the pick-up froze it with drag 20, under
    // which it would barely move.
    auto& truckBody = truck().requireComponent<RigidBody>("physics body");
    truckBody.isKinematic = false;
    truckBody.drag = 0.01f;
    truck().requireComponent<VehicleController>("vehicle controller").canControl = true;
    auto& rig = truckRiders().Model_Trailers->requireComponent<Model_Trailer>("Model_Trailer");
    rig.UnfreezeModel_TrailerObject();
    rig.TrailerReset();
    // The dummy takes the pose the real forklift was moved to at the drop, so the swap further
    // down does not shift it on screen.
    gps.DummyForklift->setActive(true);
    gps.DummyForklift->setPosition(DummyForkliftPosition->position());
    gps.DummyForklift->setRotation(DummyForkliftPosition->rotation());
    // The level's groups are found by child position, so the second and third children of this
    // root must keep their places. A missing group is skipped, but a missing level throws.
    SceneObject* root = gps.levelRoot(gps.GameLevel, LevelIndex, "first-mode");
    if (!root) throw EmptyRefError("the forklift job has no level " + std::to_string(LevelIndex));
    if (SceneObject* group = root->child(1)) group->setActive(false);
    if (SceneObject* group = root->child(2)) group->setActive(true);
    gps.Level10Forklift->object().setActive(false);
    gps.CameraBtn->setActive(true);
}

// ---- freezing and the water -------------------------------------------------------------------

void FolkLifter::freeze() {
    // Kinematic keeps forces from moving the body, and zeroing the controller's speed drops what
    // it had on arrival. The higher drag set here lasts until PlayerUnFreeze puts the driving
    // values back.
    RigidBody& b = body();
    b.isKinematic = true;
    b.drag = 5;
    b.angularDrag = 1;
    vehicle().speed = 0;
}

void FolkLifter::PlayerUnFreeze() {
    RigidBody& b = body();
    b.isKinematic = false;
    b.drag = 0.05f;
    b.angularDrag = 0.1f;
}

// Fails the job in stages: heavy drag and a stopped timer now, a frozen body after 1 second, and
// GameOver after 2. The reason is stored first so that it is in place by then.
void FolkLifter::waterFail() {
    body().drag = 10;
    GamePlayScript::current().setFailReason(GamePlayScript::kFellInWater);
    vehicle().speed = 0;
    game().TimerStart = false;
    invoke("OnGameOver", 1);
}

void FolkLifter::OnGameOver() {
    body().isKinematic = true;
    invoke("PlayerOnFail", 1);
}

void FolkLifter::PlayerOnFail() {
    body().isKinematic = false;
    game().GameOver();
}

// ---- shared steps -----------------------------------------------------------------------------

GamePlayScript& FolkLifter::game() const { return GamePlayScript::current(); }

RigidBody& FolkLifter::body() const { return object().requireComponent<RigidBody>("physics body"); }

VehicleController& FolkLifter::vehicle() const {
    return object().requireComponent<VehicleController>("vehicle controller");
}

SceneObject& FolkLifter::truck() const {
    GamePlayScript& gps = game();
    // With 5 vehicles the indices 0 to 4 pass, while -1 and 5 throw before the list is read.
    if (gps.VehicleIndex < 0 || static_cast<std::size_t>(gps.VehicleIndex) >= gps.TotalCars.size())
        throw EmptyRefError("vehicle " + std::to_string(gps.VehicleIndex) + " is not a garage vehicle");
    return gps.TotalCars[static_cast<std::size_t>(gps.VehicleIndex)].checked();
}

void FolkLifter::placeAt(const SceneObject& pose) {
    // An object with a physics body is moved through that body, so the simulation takes the new
    // pose too; one without is moved directly.
    if (auto* b = object().getComponent<RigidBody>())
        b->teleport(pose.position(), pose.rotation());
    else {
        object().setPosition(pose.position());
        object().setRotation(pose.rotation());
    }
}

void FolkLifter::attachTo(SceneObject& mount) {
    // The pose is set after the parent, so the container ends exactly on the mount wherever it was
    // before.
    Container->setParent(&mount);
    Container->setPosition(mount.position());
    Container->setRotation(mount.rotation());
}

}  // namespace hw
