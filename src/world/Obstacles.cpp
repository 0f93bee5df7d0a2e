#include "world/Obstacles.hpp"

#include "missions/PlayerObjects.hpp"
#include "platform/scene_object.hpp"

namespace hw {

Obstacles* Obstacles::instance = nullptr;

void Obstacles::describe(Schema& s) {
    s.field("CheckPoints", CheckPoints);
    s.field("EndPoint", EndPoint);
    s.field("CoinIndex", CoinIndex);
}

// Checkpoints already passed are left as they are; a counter outside the list aims at nothing.
void Obstacles::onFrame() {
    SceneObject* next = nullptr;
    if (CoinIndex == static_cast<int>(CheckPoints.size()))
        next = EndPoint.get();
    else if (CoinIndex >= 0 && CoinIndex < static_cast<int>(CheckPoints.size()))
        next = CheckPoints[static_cast<std::size_t>(CoinIndex)].get();
    if (!next) return;
    next->setActive(true);
    if (PlayerObjects* po = PlayerObjects::instance)
        if (SceneObject* arrow = po->TruckArrow.get()) arrow->lookAt(next->position());
}

}  // namespace hw
