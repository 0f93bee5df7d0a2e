/*
 * Common steps of a job done with a driven vehicle: stopping and freeing it, taking coins, saving
 * respawn points, failing in water, and switching stage text, stage groups and cameras. The
 * methods act on their own object's body and controller and on the current GamePlayScript, which
 * holds the shared HUD, sounds and cameras. Failing runs as a chain of delayed calls, from
 * waterFail through OnGameOver to PlayerOnFail, which ends the game.
 */
#include "second_mode/SMForkliftJob.hpp"

#include <cstdio>

#include "missions/PlayerObjects.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/save_store.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"
#include "play/ScorePopup.hpp"
#include "play/TypeWriterEffect.hpp"
#include "shell/save_keys.hpp"

namespace hw {

void SMForkliftJob::describeShared(Schema& s) {
    using J = SMForkliftJob;
    s.field("LevelIndexExcavator", LevelIndexExcavator);
    // The operation names match the strings passed to invoke further down, so a renamed method
    // needs both places changed.
    s.op("ActiveParticle", &J::ActiveParticle);
    s.op("OnGameOver", &J::OnGameOver);
    s.op("PlayerOnFail", &J::PlayerOnFail);
    s.op("SetOffCheckpoint", &J::SetOffCheckpoint);
}

void SMForkliftJob::onCreate() { LevelIndexExcavator = engine().saves().getInt(keys::LevelIndexExcavator); }

GamePlayScript& SMForkliftJob::game() const { return GamePlayScript::current(); }

// Looked up on each call and never null: a missing component throws with the object's path, so
// callers need no check of their own.
RigidBody& SMForkliftJob::body() const {
    auto* b = object().getComponent<RigidBody>();
    if (!b) throw EmptyRefError("'" + object().path() + "' has no physics body");
    return *b;
}

VehicleController& SMForkliftJob::vehicle() const {
    auto* v = object().getComponent<VehicleController>();
    if (!v) throw EmptyRefError("'" + object().path() + "' has no vehicle controller");
    return *v;
}

// Parks the vehicle exactly at the pose of place. The trigger goes off first and stays off.
// release frees the body again but does not bring back the drive buttons; that is left to the
// caller.
void SMForkliftJob::haltAt(SceneObject& trigger, const SceneObject& place) {
    trigger.setActive(false);
    game().DriveControl_Buttons->setActive(false);
    RigidBody& b = body();
    b.drag = 10;
    b.isKinematic = true;
    b.teleport(place.position(), place.rotation());
    vehicle().speed = 0;
}

void SMForkliftJob::release() {
    RigidBody& b = body();
    // Sets a fixed drag, not the one the body had before haltAt.
    b.drag = 0.01f;
    b.isKinematic = false;
}

// The same as a coin taken by the truck: sound, pop-up and sparkles.
void SMForkliftJob::coin(SceneObject& coin) {
    if (!coin.activeSelf()) return;  // a second contact in the same step
    GamePlayScript& gps = game();
    coin.setActive(false);
    if (!gps.CoinSoundEffect.empty()) {
        int pick = engine().randomRange(0, static_cast<int>(gps.CoinSoundEffect.size()));
        gps.CoinSoundEffect[static_cast<std::size_t>(pick)]->play();
    }
    // By now the coin is gone and its sound has been started, so this error does not undo the
    // pick-up.
    if (gps.ScoreCoinsImages.empty()) throw EmptyRefError("the HUD has no coin pop-up");
    ScorePopup::show(*gps.ScoreCoinsImages[0]);
    ActiveParticle();
}

// The respawn button reads the point from the truck's behaviour, also when a forklift is driven.
void SMForkliftJob::savePoint(SceneObject& trigger) {
    GamePlayScript& gps = game();
    trigger.setActive(false);
    // Compared by identity: only the player object of GamePlayScript writes to the truck's point.
    // That one keeps Euler angles, while rememberRespawn is given the rotation itself.
    if (&object() != gps.Player.get()) {
        // A forklift handed over from the truck keeps its own point; the truck's stays its own.
        gps.rememberRespawn(object(), trigger.position(), trigger.rotation());
    } else if (PlayerObjects* truck = PlayerObjects::instance) {
        truck->CheckRespawn = true;
        truck->PlayerPosition = trigger.position();
        truck->PlayerRotation = trigger.eulerAngles();
    }
    gps.Checkpoint->setActive(true);
    gps.SavePointSound->playAt(trigger.position());
    // Takes the checkpoint sign down again after a delay of 2.
    invoke("SetOffCheckpoint", 2);
}

void SMForkliftJob::SetOffCheckpoint() { game().Checkpoint->setActive(false); }

void SMForkliftJob::waterFail() {
    body().drag = 10;
    GamePlayScript::current().setFailReason(GamePlayScript::kFellInWater);
    vehicle().speed = 0;
    // The clock stops at once, so it does not run on during the two delays of 1 that come before
    // GameOver.
    game().TimerStart = false;
    invoke("OnGameOver", 1);
}

void SMForkliftJob::OnGameOver() {
    // Holds the vehicle still until PlayerOnFail, which lets it go just before the game ends.
    body().isKinematic = true;
    invoke("PlayerOnFail", 1);
}

void SMForkliftJob::PlayerOnFail() {
    body().isKinematic = false;
    game().GameOver();
}

void SMForkliftJob::ActiveParticle() {
    GamePlayScript& gps = game();
    SceneObject* at = particleParent();
    // The sparkles are optional: with no effects to choose from or no parent to hang them on,
    // nothing happens.
    if (gps.SpellParticle.empty() || !at) return;
    int pick = engine().randomRange(0, static_cast<int>(gps.SpellParticle.size()));
    if (SceneObject* copy = engine().instantiate(gps.SpellParticle[static_cast<std::size_t>(pick)], at))
        copy->setPosition(at->position());
}

// Typed into the second mode's statement panel, the one that is shown.
void SMForkliftJob::showStageText(const std::string& text) {
    GamePlayScript& gps = game();
    gps.SecondModeLevelMidStatement->setActive(true);  // its typewriter is created when it first shows
    // Read only after the panel is on, since before its first showing the instance may still be
    // null.
    TypeWriterEffect* writer = TypeWriterEffect::instance;
    if (!writer) throw EmptyRefError("the play screen has no typewriter for the stage text");
    gps.SecondModeMidStatementString = text;
    startRoutine(writer->ShowText(text));
    gps.SecondModeMidStatementText->text = writer->LevelStatement;
}

void SMForkliftJob::hideStageText() { game().SecondModeLevelMidStatement->setActive(false); }

// The old group goes off before the new one comes on, so passing the same number twice leaves that
// group on. A group that does not exist is skipped.
void SMForkliftJob::switchStageGroups(int off, int on) {
    if (SceneObject* g = game().stageGroup(off)) g->setActive(false);
    if (SceneObject* g = game().stageGroup(on)) g->setActive(true);
}

Camera& SMForkliftJob::followCamera() const {
    GamePlayScript& gps = game();
    auto* camera = gps.DriveCarCameraComponent->getComponent<Camera>();
    if (!camera) throw EmptyRefError("'" + gps.DriveCarCameraComponent->path() + "' has no camera");
    return *camera;
}

void SMForkliftJob::followView() {
    GamePlayScript& gps = game();
    gps.CutSceneCamera->setActive(false);
    // Only the Camera component is switched, not the object that carries it.
    followCamera().setEnabled(true);
    gps.CameraDrag->setActive(true);
}

void SMForkliftJob::cutSceneViewAt(const SceneObject& pose) {
    GamePlayScript& gps = game();
    followCamera().setEnabled(false);
    gps.CameraDrag->setActive(false);
    gps.CutSceneCamera->setActive(true);
    // The pose is copied once; the camera does not follow if the pose object moves later.
    gps.CutSceneCamera->setPosition(pose.position());
    gps.CutSceneCamera->setRotation(pose.rotation());
}

}  // namespace hw
