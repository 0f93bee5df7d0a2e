#include "play/PlayerObjects.hpp"

#include "platform/physics.hpp"
#include "platform/scene_object.hpp"

namespace hw {

PlayerObjects* PlayerObjects::instance = nullptr;

void PlayerObjects::describe(Schema& s) {
    s.field("PlayerPosition", PlayerPosition);
    s.field("PlayerRotation", PlayerRotation);
    s.field("CheckRespawn", CheckRespawn);
    s.field("TruckTrailer2", TruckTrailer2);
    s.field("Model_Trailers", Model_Trailers);
    s.field("TrailerFence1", TrailerFence1);
    s.field("TrailerFence2", TrailerFence2);
    s.field("FishTanker", FishTanker);
    s.field("TrailerForCars", TrailerForCars);
    s.field("Cistern_Trailer", Cistern_Trailer);
    s.op("FenceSetOff", &PlayerObjects::FenceSetOff);
    s.op("TrailerDrag", &PlayerObjects::TrailerDrag);
}

void PlayerObjects::onCreate() { instance = this; }

void PlayerObjects::onDestroy() {
    if (instance == this) instance = nullptr;
}

void PlayerObjects::FenceSetOff() {
    TrailerFence1->setActive(false);
    TrailerFence2->setActive(false);
}

}  // namespace hw

namespace hw {

// The trailer bodies sit below the two trailer sets; the inactive set is reached as well.
void PlayerObjects::TrailerDrag() {
    for (auto* set : {&Model_Trailers, &Cistern_Trailer})
        if (auto* body = (*set)->getComponentInChildren<RigidBody>(true)) body->drag = 0.01f;
}

}  // namespace hw
