/*
 * Both the per-frame update and the coin pickup resolve their target from `CoinIndex` through
 * `next()`, so the counter alone decides which marker is shown and aimed at.
 */
#include "world/Obstacles.hpp"

#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "play/PlayerVehicle.hpp"

namespace hw {

Obstacles* Obstacles::instance = nullptr;

void Obstacles::describe(Schema& s) {
    s.field("CheckPoints", CheckPoints);
    s.field("EndPoint", EndPoint);
    s.field("CoinIndex", CoinIndex);
}

Ref<SceneObject>* Obstacles::next() {
    // With three checkpoints, 0 to 2 pick a checkpoint, 3 the end marker, and 4 or -1 nothing; an
    // empty list starts at the end marker.
    if (CoinIndex == static_cast<int>(CheckPoints.size())) return &EndPoint;
    if (CoinIndex >= 0 && CoinIndex < static_cast<int>(CheckPoints.size()))
        return &CheckPoints[static_cast<std::size_t>(CoinIndex)];
    return nullptr;
}

// Checkpoints already passed are left as they are; a counter outside the list aims at nothing.
void Obstacles::onFrame() {
    Ref<SceneObject>* target = next();
    SceneObject* shown = target ? target->get() : nullptr;
    if (!shown) return;
    // Repeated every frame, which also shows the first checkpoint before any coin is taken.
    shown->setActive(true);
    GamePlayScript* gps = GamePlayScript::instance;
    if (PlayerVehicle* vehicle = gps ? gps->findPlayerVehicle() : nullptr)
        if (SceneObject* arrow = vehicle->TruckArrow.get()) arrow->lookAt(shown->position());
}

void Obstacles::coinTaken() {
    CoinIndex += 1;
    if (Ref<SceneObject>* target = next()) (*target)->setActive(true);
}

}  // namespace hw
