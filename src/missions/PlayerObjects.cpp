/*
 * Turns a vehicle's contacts into level progress and supplies the shared steps that the stage and
 * hand-over code builds on. A contact comes in through the trigger or collision handler, is
 * matched by tag, and changes the HUD, cameras and physics bodies reached through the current
 * GamePlayScript. Slow sequences are chains of delayed calls posted by name, and they end in
 * GameComplete or GameOver. Three lookups find a vehicle: this behaviour's own object, the garage
 * vehicle at VehicleIndex, and the script's Player. They need not give the same object, so each
 * step has to pick the right one.
 */
#include "missions/PlayerObjects.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "missions/Model_Trailer.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/save_store.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/GamePlayScript.hpp"
#include "play/LevelDirector.hpp"
#include "play/ScorePopup.hpp"
#include "play/TypeWriterEffect.hpp"
#include "shell/save_keys.hpp"
#include "shell/tags.hpp"
#include "world/Countryside.hpp"
#include "world/Obstacles.hpp"
#include "world/PlayerCarParking.hpp"

namespace hw {

// Null until a copy is created; a copy created later replaces the earlier one.
PlayerObjects* PlayerObjects::instance = nullptr;

// Binds names to members and operations. Members such as PlayerPosition, CheckRespawn and
// Model_Trailers are not declared in PlayerObjects, so they come from its base, PlayerVehicle.
void PlayerObjects::describe(Schema& s) {
    using P = PlayerObjects;
    s.field("PlayerPosition", PlayerPosition);
    s.field("PlayerRotation", PlayerRotation);
    s.field("CheckRespawn", CheckRespawn);
    s.field("PlayerInnerCam", PlayerInnerCam);
    s.field("ParticleParent", ParticleParent);
    s.field("TruckTrailer2", TruckTrailer2);
    s.field("TrailerParent", TrailerParent);
    s.field("Model_Trailers", Model_Trailers);
    s.field("PropPosition", PropPosition);
    s.field("LevelIndexForklift", LevelIndexForklift);
    s.field("LevelIndexExcavator", LevelIndexExcavator);
    s.field("TruckTrailer", TruckTrailer);
    s.field("FishTrailer", FishTrailer);
    s.field("TrailerOfCars", TrailerOfCars);
    s.field("Cistern_Cap", Cistern_Cap);
    s.field("TankParent", TankParent);
    s.field("TankPosition", TankPosition);
    s.field("TankPickup", TankPickup);
    s.field("TruckTank", TruckTank);
    s.field("TrailerFence1", TrailerFence1);
    s.field("TrailerFence2", TrailerFence2);
    s.field("FishTanker", FishTanker);
    s.field("FishParent", FishParent);
    s.field("FishPosition", FishPosition);
    s.field("HelicopterPosition", HelicopterPosition);
    s.field("HelicopterParent", HelicopterParent);
    s.field("TrailerForCars", TrailerForCars);
    s.field("Car1Pickup", Car1Pickup);
    s.field("Car2Pickup", Car2Pickup);
    s.field("Car1Object", Car1Object);
    s.field("Car2Object", Car2Object);
    s.field("Level13Car1Pickup", Level13Car1Pickup);
    s.field("Level13Car2Pickup", Level13Car2Pickup);
    s.field("Level13Car1Object", Level13Car1Object);
    s.field("Level13Car2Object", Level13Car2Object);
    s.field("Cistern_Trailer", Cistern_Trailer);
    s.field("WaterTankPosition", WaterTankPosition);
    s.field("WaterTankParent", WaterTankParent);
    s.field("TrainPosition", TrainPosition);
    s.field("TrainParent", TrainParent);
    s.field("WoodParent", WoodParent);
    s.field("WoodPosition", WoodPosition);
    s.field("AccidentCarParent", AccidentCarParent);
    s.field("AccidentCarPosition", AccidentCarPosition);
    s.field("ContainerParent", ContainerParent);
    s.field("MedicalBoxParent", MedicalBoxParent);
    s.field("CementPipeParent", CementPipeParent);
    s.field("Spot_Light", Spot_Light);
    s.field("TruckArrow", TruckArrow);
    s.field("Range", Range);
    s.field("SecondModeCar1", SecondModeCar1);
    s.field("SecondModeCar2", SecondModeCar2);
    s.field("SecondModeCar3", SecondModeCar3);
    s.field("CheckCistern", CheckCistern);
    s.field("FiretruckCheck1", FiretruckCheck1);
    s.field("FiretruckCheck2", FiretruckCheck2);
    s.field("CutSceneCamera", CutSceneCamera);
    s.field("Plane_Trailer", Plane_Trailer);
    s.field("SMLevel2ContainerParent", SMLevel2ContainerParent);
    s.field("SMLevel2ContainerPosition", SMLevel2ContainerPosition);
    s.field("SMLevel5Wood", SMLevel5Wood);
    s.field("Cistern_Oil_Drops", Cistern_Oil_Drops);
    s.field("ObstaclePower", ObstaclePower);
    s.field("Firetruck_Trailer", Firetruck_Trailer);
    s.field("Water_Drops", Water_Drops);
    s.field("Water_Pipe", Water_Pipe);
    s.field("SMLevel11Props", SMLevel11Props);
    s.field("SMLevel14Props", SMLevel14Props);
    s.field("Food_Trailer", Food_Trailer);
    s.field("Oil_Pipe", Oil_Pipe);

    // The strings given to invoke in this class, such as "FreezeCar" or "OnGameOver", are the
    // names registered here. A renamed operation needs both places changed, because the compiler
    // cannot check a string.
    s.op("FreezeCar", &P::FreezeCar);
    s.op("FreezeTruck", &P::FreezeTruck);
    s.op("FreezeTrailer", &P::FreezeTrailer);
    s.op("ActiveParticle", &P::ActiveParticle);
    s.op("OnGameOver", &P::OnGameOver);
    s.op("PlayerOnFail", &P::PlayerOnFail);
    s.op("SetOffCheckpoint", &P::SetOffCheckpoint);
    s.op("ObstacleDamageOff", &P::ObstacleDamageOff);
    s.op("OnComplete", &P::OnComplete);
    s.op("OnLevelComplete", &P::OnLevelComplete);

    s.op("AfetrCage", &P::AfetrCage);
    s.op("AfterShark", &P::AfterShark);
    s.op("AfterHelicopter", &P::AfterHelicopter);
    s.op("AfterOil", &P::AfterOil);
    s.op("AfterWaterTank", &P::AfterWaterTank);
    s.op("AfterTrainEngine", &P::AfterTrainEngine);
    s.op("AfterWood", &P::AfterWood);
    s.op("AfterCementPipe", &P::AfterCementPipe);
    s.op("AfterContainer", &P::AfterContainer);
    s.op("AfterMedicalCrate", &P::AfterMedicalCrate);
    s.op("CheckOil", &P::CheckOil);
    s.op("CheckOilFill", &P::CheckOilFill);
    s.op("PlayerReset", &P::PlayerReset);
    s.op("SwitchToTruckAfterTrainLoad", &P::SwitchToTruckAfterTrainLoad);
    s.op("SwitchToTruckAfterWoodLoad", &P::SwitchToTruckAfterWoodLoad);
    s.op("SwitchToTruckAfterOilFill", &P::SwitchToTruckAfterOilFill);
    s.op("FoodTruckSwitch", &P::FoodTruckSwitch);
    s.op("TrailerDrag", &P::TrailerDrag);
    s.op("FenceSetOff", &P::FenceSetOff);
    s.op("ActiveOil", &P::ActiveOil);
    s.op("ActiveWater", &P::ActiveWater);

    s.op("Level2MidPoint", &P::Level2MidPoint);
    s.op("SwitchToTruck", &P::SwitchToTruck);
    s.op("Level10MidPoint", &P::Level10MidPoint);
    s.op("ActiveForklift", &P::ActiveForklift);
    s.op("Level5MidPoint1", &P::Level5MidPoint1);
    s.op("ActiveLevel5Car1", &P::ActiveLevel5Car1);
    s.op("OnLevel5Car1Parking", &P::OnLevel5Car1Parking);
    s.op("Level5MidPoint2", &P::Level5MidPoint2);
    s.op("ActiveLevel5Car2", &P::ActiveLevel5Car2);
    s.op("OnLevel5Car2Parking", &P::OnLevel5Car2Parking);
    s.op("Level13MidPoint1", &P::Level13MidPoint1);
    s.op("ActiveLevel13Car1", &P::ActiveLevel13Car1);
    s.op("OnLevel13Car1Parking", &P::OnLevel13Car1Parking);
    s.op("Level13MidPoint2", &P::Level13MidPoint2);
    s.op("ActiveLevel13Car2", &P::ActiveLevel13Car2);
    s.op("OnLevel13Car2Parking", &P::OnLevel13Car2Parking);
    s.op("SwitchToTruckAfterCars", &P::SwitchToTruckAfterCars);

    s.op("CheckLevelsForSecondMode", &P::CheckLevelsForSecondMode);
    s.op("SecondModeAnimationOpen", &P::SecondModeAnimationOpen);
    s.op("SecondModeAnimationClose", &P::SecondModeAnimationClose);
    s.op("OpenCutSceneCamera", &P::OpenCutSceneCamera);
    s.op("SecondModeLevel1MidPoint", &P::SecondModeLevel1MidPoint);
    s.op("SecondModeLevel1Car2MidPoint", &P::SecondModeLevel1Car2MidPoint);
    s.op("SecondModeLevel1Car3MidPoint", &P::SecondModeLevel1Car3MidPoint);
    s.op("ActiveSecondModeLevel1Car1", &P::ActiveSecondModeLevel1Car1);
    s.op("ActiveSecondModeLevel1Car2", &P::ActiveSecondModeLevel1Car2);
    s.op("ActiveSecondModeLevel1Car3", &P::ActiveSecondModeLevel1Car3);
    s.op("SecondModeCraneAnimationOpen", &P::SecondModeCraneAnimationOpen);
    s.op("SecondModeDetachTrailer", &P::SecondModeDetachTrailer);
    s.op("SecondModeFuelToTruck", &P::SecondModeFuelToTruck);
    s.op("SecondModeWaterToCar", &P::SecondModeWaterToCar);
}

// ---- lifecycle --------------------------------------------------------------------------------

void PlayerObjects::onCreate() {
    instance = this;
    // Both level numbers are copies taken at creation. The coin branch of onTriggerEnter compares
    // this copy with 6, so a save written later is not seen there.
    LevelIndexForklift = engine().saves().getInt(keys::LevelIndexForklift);
    LevelIndexExcavator = engine().saves().getInt(keys::LevelIndexExcavator);
}

// Second-mode dressing hangs on the vehicle being enabled, while the weather in onStart belongs to
// the first mode, so a saved mode gets its own setup.
void PlayerObjects::onEnable() {
    if (keys::secondModeSaved(engine().saves())) CheckLevelsForSecondMode();
}

// The weather is picked by the countryside's dresser; without one the level stays clear.
void PlayerObjects::onStart() {
    // Leaving here keeps Range as it was, and Spot_Light is not touched.
    if (!keys::firstModeSaved(engine().saves())) return;
    Countryside* countryside = Countryside::instance;
    if (!countryside) return;
    Range = countryside->range;
    if (Range == 3) Spot_Light->setActive(true);
}

// The test matters when another copy has already taken over: destroying the older one must not
// clear the newer one's pointer.
void PlayerObjects::onDestroy() {
    if (instance == this) instance = nullptr;
}

// ---- dispatch ---------------------------------------------------------------------------------

void PlayerObjects::onTriggerEnter(Collider& other) {
    // The branches are separate ifs, not an else chain, so one contact can run several of them if
    // a handler retags the object. That is why finish clears the tag it was called for.
    SceneObject& o = other.object();
    // Each branch tests the tag as it is now: an earlier branch may have changed it.
    if (o.compareTag(tags::Finish)) finish(o);
    if (o.compareTag(tags::Food1)) food(o, 1);
    if (o.compareTag(tags::Food2)) food(o, 2);
    if (o.compareTag(tags::Food3)) food(o, 3);
    if (o.compareTag(tags::Cistern)) cistern(o);
    if (o.compareTag(tags::Firetruck)) firetruck(o);
    if (o.compareTag(tags::Coin)) {
        // collect stands first in the condition so the coin is credited in both modes; behind the
        // mode test it would be skipped in the first. Its false result on a repeated contact also
        // keeps coinTaken from counting the same coin twice.
        if (collect(o, 0) && keys::secondModeSaved(engine().saves()) && LevelIndexExcavator == 6) {
            Obstacles* course = Obstacles::instance;
            if (!course) throw EmptyRefError("the coin trail has no Obstacles");
            course->coinTaken();
        }
    }
    if (o.compareTag(tags::FireCar1)) fireCar1(o);
    if (o.compareTag(tags::FireCar2)) fireCar2(o);
    if (o.compareTag(tags::OnFork)) onFork();
    if (o.compareTag(tags::Star)) collect(o, 1);
    if (o.compareTag(tags::Gift)) collect(o, 2);
    if (o.compareTag(tags::Dimond)) collect(o, 3);
    if (o.compareTag(tags::Gold)) collect(o, 4);
    if (o.compareTag(tags::Pick)) pick(o);
    if (o.compareTag(tags::TollPlaza)) game().TollPlazaSound->playAt(o.position());
    if (o.compareTag(tags::SavePoint)) savePoint(o);
    if (o.compareTag(tags::Drop)) drop(o);
    if (o.compareTag(tags::LevelFail)) levelFail();
    // The body and vehicle are passed in, so the same water steps can serve a vehicle other than
    // Player.
    if (o.compareTag(tags::Water)) waterFail(playerBody(), playerVehicle());
}

// One collision may match several tags' tests in turn, but a hit on an obstacle is the only case
// that wears down the slider. Hitting the ground ends the level through the delayed OnGameOver
// chain instead.
void PlayerObjects::onCollision(Collision& collision) {
    GamePlayScript& gps = game();
    if (collision.compareTag(tags::LevelFail)) levelFail();
    if (collision.compareTag(tags::Obstacle)) {
        engine().device().vibrate();
        // With the default ObstaclePower of 5, a hit at 15 leaves 10 and ends the game below,
        // while a hit at 16 leaves 11 and play goes on. The limit is 10, not 0.
        gps.ObstacleSlider->setValue(gps.ObstacleSlider->value() - static_cast<float>(ObstaclePower));
        gps.ObstacleDamage->setActive(true);
        gps.ObstacleHitSound->playAt(collision.point);
        // The damage image is switched on by each hit and off by this delayed call.
        invoke("ObstacleDamageOff", 1);
        if (gps.ObstacleSlider->value() <= 10) {
            gps.GameOver();
            gps.DriveControl->setActive(false);
        }
    }
    if (collision.compareTag(tags::Ground)) {
        gps.DriveControl->setActive(false);
        // GameOver comes after a total delay of 2: 1 until OnGameOver holds the body still, then 1
        // more until PlayerOnFail.
        invoke("OnGameOver", 1);
    }
}

// Stops the vehicle, shows the inner camera in place of the driving one, parks Player at the
// level's parking pose and starts the win sequence. Counted from the contact, FreezeCar runs at
// 0.125, the trailer freezes at 1.125 and OnComplete runs at 4.
void PlayerObjects::finish(SceneObject& trigger) {
    GamePlayScript& gps = game();
    // Cleared first, so a second collider touching the same trigger does not start the finish
    // again.
    trigger.setTag(tags::Untagged);
    ownVehicle().killEngine();
    // Kinematic before the move below, so the physics step does not carry the old motion on into
    // the parked pose.
    playerBody().isKinematic = true;
    invoke("FreezeCar", 0.125);
    VehicleController& v = playerVehicle();
    v.maxSpeed = 0;
    v.canControl = false;
    v.engineRunning = false;
    v.handbrakeInput = 1;
    v.brakeInput = 0;
    gps.DriveControl->setActive(false);
    PlayerInnerCam->setActive(true);
    gps.CarCamera->object().setActive(false);
    gps.CameraDrag->setActive(false);
    // Checked before use, so a level without a parking place gives a named error.
    PlayerCarParking* parking = PlayerCarParking::instance;
    if (!parking) throw EmptyRefError("the level has no PlayerCarParking for its finish");
    placeAt(*gps.Player, *parking->ParkingPosition);
    gps.JobDone();
    invoke("OnComplete", 4);
}

// Entry for pick-ups met by another car. The position in kinds is the score image index, so the
// order must match the numbers used in onTriggerEnter: Coin 0, Star 1, Gift 2, Dimond 3, Gold 4.
void PlayerObjects::collectPickup(SceneObject& pickup) {
    static const char* const kinds[] = {tags::Coin, tags::Star, tags::Gift, tags::Dimond, tags::Gold};
    for (int i = 0; i < 5; ++i)
        if (pickup.compareTag(kinds[i])) collect(pickup, i);
}

// Showing the kind's score image credits the pick-up: the image adds its amount once it shows.
bool PlayerObjects::collect(SceneObject& collectible, int scoreImage) {
    // Each pick-up counts once, however many of the vehicle's colliders touched it in that step.
    if (!collectible.activeSelf()) return false;
    GamePlayScript& gps = game();
    // Hiding the pick-up is what marks it as taken: the activeSelf test above then turns away the
    // next contact.
    collectible.setActive(false);
    // The list must have an entry before one is drawn. The size is the upper bound, so indexing
    // relies on randomRange leaving that bound out: with 3 sounds the valid results are 0 to 2.
    if (!gps.CoinSoundEffect.empty()) {
        int pickSound = engine().randomRange(0, static_cast<int>(gps.CoinSoundEffect.size()));
        gps.CoinSoundEffect[static_cast<std::size_t>(pickSound)]->play();
    }
    // The cast also catches a negative index, which turns into a huge unsigned number and fails
    // the test.
    if (static_cast<std::size_t>(scoreImage) >= gps.ScoreCoinsImages.size())
        throw EmptyRefError("the HUD has no score image " + std::to_string(scoreImage));
    ScorePopup::show(*gps.ScoreCoinsImages[static_cast<std::size_t>(scoreImage)]);
    ActiveParticle();
    return true;
}

// Records the trigger's pose for a respawn and hides the trigger, so a save point is used once.
// The notice it shows is taken down by SetOffCheckpoint after a delay of 2.
void PlayerObjects::savePoint(SceneObject& trigger) {
    GamePlayScript& gps = game();
    CheckRespawn = true;
    rememberRespawnPoint(trigger);
    trigger.setActive(false);
    gps.Checkpoint->setActive(true);
    gps.SavePointSound->playAt(trigger.position());
    spawnAtParticleParent(gps.LifeParticle);
    invoke("SetOffCheckpoint", 2);
}

// The bound is -1, not 0: a contact at 0 lives passes through -1 and ends the level in the same step.
void PlayerObjects::levelFail() {
    GamePlayScript& gps = game();
    // With 1 life the count drops to 0, the respawn is asked for and play goes on. With 0 lives it
    // drops to -1, and the block below then ends the level.
    if (gps.PlayerHealth >= -1) {
        playerBody().isKinematic = true;
        gps.PlayerHealth -= 1;
        gps.PlayerHealthText->text = std::to_string(gps.PlayerHealth);
        gps.RespwanPlayerBtn();
    }
    // The count goes back to 0 before GameOver, so the HUD does not keep showing -1.
    if (gps.PlayerHealth < 0) {
        playerBody().isKinematic = true;
        gps.PlayerHealth = 0;
        gps.PlayerHealthText->text = "0";
        gps.TimerStart = false;
        gps.GameOver();
    }
}

// The high drag slows the sinking body while the delayed calls run. The fail reason is set now,
// well ahead of GameOver, which comes after a total delay of 2.
void PlayerObjects::waterFail(RigidBody& body, VehicleController& vehicle) {
    body.drag = 10;
    GamePlayScript::current().setFailReason(GamePlayScript::kFellInWater);
    vehicle.speed = 0;
    game().TimerStart = false;
    invoke("OnGameOver", 1);
}

// ---- small operations -------------------------------------------------------------------------

void PlayerObjects::FreezeCar() {
    // Acts on the garage vehicle, not on Player. The trailer follows after a further delay of 1.
    freezeBody(truckBody());
    invoke("FreezeTrailer", 1);
}

// Freezes the vehicle alone; unlike FreezeCar it does not schedule the trailer.
void PlayerObjects::FreezeTruck() { freezeBody(truckBody()); }

void PlayerObjects::FreezeTrailer() { trailerRig().FreezeModel_TrailerObject(); }

void PlayerObjects::ActiveParticle() {
    GamePlayScript& gps = game();
    // An empty list means no effect, and leaving early avoids drawing an index from nothing.
    if (gps.SpellParticle.empty()) return;
    int pickOne = engine().randomRange(0, static_cast<int>(gps.SpellParticle.size()));
    spawnAtParticleParent(gps.SpellParticle[static_cast<std::size_t>(pickOne)]);
}

// First half of losing: the body is held still for a delay of 1, then PlayerOnFail finishes the
// job.
void PlayerObjects::OnGameOver() {
    playerBody().isKinematic = true;
    invoke("PlayerOnFail", 1);
}

void PlayerObjects::PlayerOnFail() {
    // Undoes the hold from OnGameOver, so the body is under physics again when GameOver runs.
    playerBody().isKinematic = false;
    game().GameOver();
}

void PlayerObjects::SetOffCheckpoint() { game().Checkpoint->setActive(false); }
void PlayerObjects::ObstacleDamageOff() { game().ObstacleDamage->setActive(false); }

void PlayerObjects::OnComplete() {
    game().DriveControl->setActive(false);
    game().GameComplete();
}

// Starts the TruckTrailer animator and leaves it a delay of 16 before the level is completed.
void PlayerObjects::OnLevelComplete() {
    TruckTrailer->setEnabled(true);
    invoke("OnComplete", 16);
}

// ---- shared steps -----------------------------------------------------------------------------

GamePlayScript& PlayerObjects::game() const { return GamePlayScript::current(); }

// The test comes first because changeCamera is a switch to another view, not a request for a
// certain one; called outside first person it would change a view that should stay.
void PlayerObjects::leaveFirstPersonView() {
    if (!game().CarCamera->firstPerson()) return;
    engine().log().print("ChangeCamera");
    if (VehiclePackage* package = VehiclePackage::of(engine())) package->changeCamera();
}

// Takes the trigger's place and heading but keeps this object's own height. With the trigger at
// (10, 3, 5) and the vehicle at height 1, it lands at (10, 1, 5), not lifted or sunk to the
// trigger's level.
void PlayerObjects::snapTo(const SceneObject& trigger) {
    glm::vec3 at = trigger.position();
    at.y = object().position().y;
    placeAtPose(object(), at, trigger.rotation());
}

// The rotation is kept as Euler angles, not as a quaternion, so whoever restores it has to
// convert.
void PlayerObjects::rememberRespawnPoint(const SceneObject& trigger) {
    PlayerPosition = trigger.position();
    PlayerRotation = trigger.eulerAngles();
}

// Hides the driving buttons and camera drag and zeroes the speed of this object's vehicle. It does
// not freeze the body; callers that need it held must do that too.
void PlayerObjects::stopDrivingInput() {
    game().DriveControl_Buttons->setActive(false);
    game().CameraDrag->setActive(false);
    ownVehicle().speed = 0;
}

// The panel must be active before the typewriter is looked up. The routine runs on this behaviour,
// and the text field gets whatever LevelStatement holds once the routine is started.
void PlayerObjects::showStageText(const std::string& text) {
    GamePlayScript& gps = game();
    gps.LevelMidStatement->setActive(true);  // its typewriter is created when it first shows
    TypeWriterEffect* writer = TypeWriterEffect::instance;
    if (!writer) throw EmptyRefError("the play screen has no typewriter for the stage text");
    gps.MidStatementString = text;
    startRoutine(writer->ShowText(text));
    gps.MidStatementText->text = writer->LevelStatement;
}

void PlayerObjects::showStageTextAndStop(const std::string& text) {
    showStageText(text);
    stopDrivingInput();
}

// Same order as showStageText, but on the second mode's own panel and fields; the typewriter
// instance is read after the panel is shown here too.
void PlayerObjects::showSecondModeStageText(const std::string& text) {
    GamePlayScript& gps = game();
    gps.SecondModeLevelMidStatement->setActive(true);
    TypeWriterEffect* writer = TypeWriterEffect::instance;
    if (!writer) throw EmptyRefError("the play screen has no typewriter for the stage text");
    gps.SecondModeMidStatementString = text;
    startRoutine(writer->ShowText(text));
    gps.SecondModeMidStatementText->text = writer->LevelStatement;
}

// The follow camera is switched off first, so the two views do not compete. Going back to driving
// needs setFollowCamera(true) and the cut-scene camera turned off.
void PlayerObjects::cutSceneViewAt(const SceneObject& pose) {
    GamePlayScript& gps = game();
    setFollowCamera(false);
    gps.CutSceneCamera->setActive(true);
    gps.CutSceneCamera->setPosition(pose.position());
    gps.CutSceneCamera->setRotation(pose.rotation());
}

// A stage number without a group is passed over in silence, so callers need not know which groups
// a level has.
void PlayerObjects::setStageGroup(int n, bool active) {
    if (SceneObject* group = game().stageGroup(n)) group->setActive(active);
}

// Off comes before on, so if both numbers are the same the group ends up active.
void PlayerObjects::switchStageGroups(int off, int on) {
    setStageGroup(off, false);
    setStageGroup(on, true);
}

// Switches the Camera component, not its object, so the object stays active and can still be moved
// or reset while its view is off.
void PlayerObjects::setFollowCamera(bool on) {
    auto* camera = game().DriveCarCameraComponent->getComponent<Camera>();
    if (!camera) throw EmptyRefError("'" + game().DriveCarCameraComponent->path() + "' has no camera");
    camera->setEnabled(on);
}

// The quaternion constructor takes w first, so (1, 0, 0, 0) is the identity: no rotation.
void PlayerObjects::resetCameraRig() { game().DriveCarCamera->setRotation(glm::quat(1, 0, 0, 0)); }

// The vehicle this behaviour sits on, which may differ from both truckVehicle and playerVehicle.
VehicleController& PlayerObjects::ownVehicle() const {
    return object().requireComponent<VehicleController>("vehicle controller");
}
RigidBody& PlayerObjects::ownBody() const { return object().requireComponent<RigidBody>("physics body"); }

// The garage vehicle chosen by VehicleIndex, whatever Player is at the moment. With 3 vehicles,
// indexes 0 to 2 pass and -1 or 3 throws; the sign is tested before the cast, since -1 would
// become a huge index.
SceneObject& PlayerObjects::truck() const {
    GamePlayScript& gps = game();
    if (gps.VehicleIndex < 0 || static_cast<std::size_t>(gps.VehicleIndex) >= gps.TotalCars.size())
        throw EmptyRefError("vehicle " + std::to_string(gps.VehicleIndex) + " is not a garage vehicle");
    return gps.TotalCars[static_cast<std::size_t>(gps.VehicleIndex)].checked();
}
RigidBody& PlayerObjects::truckBody() const { return truck().requireComponent<RigidBody>("physics body"); }
VehicleController& PlayerObjects::truckVehicle() const {
    return truck().requireComponent<VehicleController>("vehicle controller");
}
// Reads Player afresh on each call, so after a hand-over that changes Player this gives the new
// vehicle's body. Do not keep the reference across such a change.
RigidBody& PlayerObjects::playerBody() const { return game().Player->requireComponent<RigidBody>("physics body"); }
VehicleController& PlayerObjects::playerVehicle() const {
    return game().Player->requireComponent<VehicleController>("vehicle controller");
}

// Kinematic stops forces from moving the body. The drag of 20 stays on it until releaseBody sets
// it back, so clearing isKinematic alone leaves a vehicle that can hardly roll.
void PlayerObjects::freezeBody(RigidBody& body) {
    body.isKinematic = true;
    body.drag = 20;
}

// Counterpart of freezeBody. It sets a fixed drag of 0.01 rather than the value from before the
// freeze, and this also clears the drag of 10 left by waterFail.
void PlayerObjects::releaseBody(RigidBody& body) {
    body.isKinematic = false;
    body.drag = 0.01f;
}

void PlayerObjects::placeAt(SceneObject& what, const SceneObject& pose) { placeAtPose(what, pose); }

void PlayerObjects::spawnAtParticleParent(const std::string& templateName) {
    // An empty name stands for no effect, so a particle can be left unset.
    if (templateName.empty()) return;
    SceneObject* copy = engine().instantiate(templateName, ParticleParent.get() ? &*ParticleParent : nullptr);
    if (copy) copy->setPosition(ParticleParent->position());
}

LevelDirector* PlayerObjects::director(const char* step) { return game().levelDirector("PlayerObjects", step); }

// Takes the director's getter as a member pointer, so one function covers its many places. It
// returns null both for a missing director and for a missing place, and the second fault is logged
// only if there is a director. Callers must test the result.
SceneObject* PlayerObjects::directorObject(SceneObject* (LevelDirector::*place)(), const char* what) {
    LevelDirector* d = director(what);
    if (!d) return nullptr;
    SceneObject* o = (d->*place)();
    if (!o)
        engine().log().fault("PlayerObjects: " + d->className() + " on '" + d->object().path() + "' has no " + what);
    return o;
}

// Gives control to a vehicle without taking it from the former one; the caller has to stop that
// one, or both will accept input.
void PlayerObjects::handTo(VehicleController& vehicle) {
    vehicle.setEnabled(true);
    vehicle.canControl = true;
    game().CarCamera->setTarget(&vehicle);
}

// Tells the vehicle package which vehicle is the player's. Without a package nothing happens, and
// handTo is still needed for control and the camera target.
void PlayerObjects::makeActivePlayerVehicle(VehicleController& vehicle) {
    if (VehiclePackage* package = VehiclePackage::of(engine())) package->setActivePlayerVehicle(&vehicle);
}

// This vehicle's own rig: in the second mode it is often hidden before it was ever created, and
// its steps must still reach it (they place and freeze a trailer that is not on the road).
Model_Trailer& PlayerObjects::trailerRig() const {
    // Looked up through this vehicle's own reference on each call, and the error names the object
    // that lacks the component.
    auto* rig = Model_Trailers->getComponent<Model_Trailer>();
    if (!rig) throw EmptyRefError("'" + Model_Trailers->path() + "' has no Model_Trailer");
    return *rig;
}

// Counterpart of FreezeTrailer. releaseBody on the truck does not reach the trailer, so a frozen
// pair needs both calls before it can drive off.
void PlayerObjects::unfreezeTrailer() { trailerRig().UnfreezeModel_TrailerObject(); }
void PlayerObjects::resetTrailer() { trailerRig().TrailerReset(); }

}  // namespace hw
