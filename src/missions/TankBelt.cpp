/*
 * Runs the track animation by the watched vehicle's speed at each physics step and turns trigger
 * contacts into one of two timed sequences. Parking puts the tank on the truck and leaves
 * SwitchingControl to finish the handover; water goes through OnGameOver and PlayerOnFail to the
 * game over. The delayed steps are started by the names that describe registers, and both
 * sequences switch the body's isKinematic flag on and off again.
 */
#include "missions/TankBelt.hpp"

#include "missions/PlayerObjects.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/tags.hpp"

namespace hw {

void TankBelt::describe(Schema& s) {
    using B = TankBelt;
    s.field("Player", Player);
    s.field("Belt", Belt);
    s.op("CheckBelt", &B::CheckBelt);
    s.op("SwitchingControl", &B::SwitchingControl);
    s.op("OnGameOver", &B::OnGameOver);
    s.op("PlayerOnFail", &B::PlayerOnFail);
}

void TankBelt::onStart() { Belt->setEnabled(false); }

void TankBelt::onPhysicsStep() { CheckBelt(); }

void TankBelt::CheckBelt() {
    auto* controller = Player->getComponent<VehicleController>();
    if (!controller) throw EmptyRefError("'" + Player->path() + "' has no vehicle controller");
    bool run = beltRuns(controller->speed);
    // Disabling freezes the tracks in their present pose, so they carry on from there once the
    // speed passes the limit again.
    if (Belt->enabled() != run) Belt->setEnabled(run);
}

void TankBelt::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (o.compareTag(tags::TankPark)) park(o);
    if (o.compareTag(tags::Water)) waterFail();
}

void TankBelt::park(SceneObject& spot) {
    GamePlayScript& gps = GamePlayScript::current();
    if (!PlayerObjects::instance) throw EmptyRefError("the tank has no truck to park on");
    PlayerObjects& truck = *PlayerObjects::instance;
    if (gps.CarCamera->firstPerson()) {
        engine().log().print("ChangeCamera");
        if (VehiclePackage* package = VehiclePackage::of(engine())) package->changeCamera();
    }
    // The spot is switched off first so that it is not met again; its position and rotation are
    // still read below.
    spot.setActive(false);
    glm::vec3 at = spot.position();
    // Keeps the tank's own height: a spot at (10, 0, 4) and a tank at height 1.2 give (10, 1.2,
    // 4).
    at.y = object().position().y;
    object().setPosition(at);
    object().setRotation(spot.rotation());
    body().isKinematic = true;
    // From here the tank rides on the truck: a kinematic body follows its object.
    object().setParent(truck.TankParent.get());
    object().setPosition(truck.TankPosition->position());
    object().setRotation(truck.TankPosition->rotation());
    gps.FadeImage->setActive(true);
    SceneObject* root = gps.levelRoot(gps.GameLevel, gps.LevelIndexForklift, "first");
    if (!root) throw EmptyRefError("no level root for first-mode level " + std::to_string(gps.LevelIndexForklift));
    if (SceneObject* g = root->child(1)) g->setActive(false);
    if (SceneObject* g = root->child(2)) g->setActive(true);
    // The fade image stays up for this second, until SwitchingControl hides it.
    invoke("SwitchingControl", 1);
}

void TankBelt::SwitchingControl() {
    GamePlayScript& gps = GamePlayScript::current();
    gps.CameraBtn->setActive(true);
    gps.FadeImage->setActive(false);
    body().isKinematic = false;
    if (!PlayerObjects::instance) throw EmptyRefError("the tank has no truck to hand back to");
    PlayerObjects::instance->SwitchToTruck();
}

// The water-fail sequence, on the tank's own body.
void TankBelt::waterFail() {
    // Contact at 0 s slows the tank by drag, OnGameOver holds it still at 1 s, and PlayerOnFail
    // ends the game at 2 s.
    body().drag = 10;
    GamePlayScript::current().setFailReason(GamePlayScript::kFellInWater);
    vehicle().speed = 0;
    GamePlayScript::current().TimerStart = false;
    invoke("OnGameOver", 1);
}

void TankBelt::OnGameOver() {
    body().isKinematic = true;
    invoke("PlayerOnFail", 1);
}

void TankBelt::PlayerOnFail() {
    body().isKinematic = false;
    GamePlayScript::current().GameOver();
}

// Throws when the component is missing, so callers can use the reference without a null check.
RigidBody& TankBelt::body() const {
    auto* b = object().getComponent<RigidBody>();
    if (!b) throw EmptyRefError("'" + object().path() + "' has no physics body");
    return *b;
}

VehicleController& TankBelt::vehicle() const {
    auto* v = object().getComponent<VehicleController>();
    if (!v) throw EmptyRefError("'" + object().path() + "' has no vehicle controller");
    return *v;
}

}  // namespace hw
