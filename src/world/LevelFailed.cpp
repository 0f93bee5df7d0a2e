#include "world/LevelFailed.hpp"

#include <string>

#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/tags.hpp"

namespace hw {

namespace {

RigidBody& playerBody(GamePlayScript& gps) {
    RigidBody* body = gps.Player->getComponent<RigidBody>();
    if (!body) throw EmptyRefError(gps.Player->path() + " has no physics body");
    return *body;
}

}  // namespace

// The bound is -1, not 0, as on the player's own contacts: at 0 lives the loss passes through -1
// and ends the level in the same step.
void LevelFailed::onTriggerEnter(Collider& other) {
    if (!other.compareTag(tags::Playersss)) return;
    GamePlayScript* gps = GamePlayScript::instance;
    if (!gps) throw EmptyRefError("a failure zone outside the play scene");
    if (gps->PlayerHealth >= -1) {
        playerBody(*gps).isKinematic = true;
        gps->PlayerHealth -= 1;
        gps->PlayerHealthText->text = std::to_string(gps->PlayerHealth);
        gps->RespwanPlayerBtn();
    }
    if (gps->PlayerHealth < 0) {
        playerBody(*gps).isKinematic = true;
        gps->PlayerHealth = 0;
        gps->PlayerHealthText->text = "0";
        gps->TimerStart = false;
        gps->GameOver();
    }
}

void LevelFailed::onCollision(Collision& collision) {
    if (collision.compareTag(tags::RoadBarrier)) collision.object().setActive(false);
}

}  // namespace hw
