#include "play/PlayerObjects.hpp"

#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/save_store.hpp"
#include "platform/scene_object.hpp"
#include "shell/save_keys.hpp"

namespace hw {

PlayerObjects* PlayerObjects::instance = nullptr;

void PlayerObjects::describe(Schema& s) {
    s.field("PlayerPosition", PlayerPosition);
    s.field("PlayerRotation", PlayerRotation);
    s.field("CheckRespawn", CheckRespawn);
    s.field("LevelIndexForklift", LevelIndexForklift);
    s.field("LevelIndexExcavator", LevelIndexExcavator);
    s.field("TruckTrailer2", TruckTrailer2);
    s.field("Model_Trailers", Model_Trailers);
    s.field("TrailerFence1", TrailerFence1);
    s.field("TrailerFence2", TrailerFence2);
    s.field("FishTanker", FishTanker);
    s.field("TrailerForCars", TrailerForCars);
    s.field("Cistern_Trailer", Cistern_Trailer);
    s.op("FenceSetOff", &PlayerObjects::FenceSetOff);
    s.op("TrailerDrag", &PlayerObjects::TrailerDrag);
    s.op("CheckLevelsForSecondMode", &PlayerObjects::CheckLevelsForSecondMode);
}

void PlayerObjects::onCreate() {
    instance = this;
    LevelIndexForklift = engine().saves().getInt(keys::LevelIndexForklift);
    LevelIndexExcavator = engine().saves().getInt(keys::LevelIndexExcavator);
}

void PlayerObjects::onEnable() {
    if (engine().saves().getString(keys::ModeName) == keys::SecondMode) CheckLevelsForSecondMode();
}

void PlayerObjects::onDestroy() {
    if (instance == this) instance = nullptr;
}

void PlayerObjects::FenceSetOff() {
    TrailerFence1->setActive(false);
    TrailerFence2->setActive(false);
}

// The trailer bodies sit below the two trailer sets; the inactive set is reached as well.
void PlayerObjects::TrailerDrag() {
    for (auto* set : {&Model_Trailers, &Cistern_Trailer})
        if (auto* body = (*set)->getComponentInChildren<RigidBody>(true)) body->drag = 0.01f;
}

// The second mode's loads ride without the first mode's box trailer (which would also fill the
// low close view of the truck-only levels); the airplane and forklift levels leave the truck
// alone, and the wood level stacks its load on that trailer. The plane and food trailers, the
// wood, the arrow and the props these rows also show come with the second-mode missions.
void PlayerObjects::CheckLevelsForSecondMode() {
    switch (LevelIndexExcavator) {
        case 0:
        case 1:
        case 3:
        case 5:
        case 6:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
            Model_Trailers->setActive(false);
            break;
        default:
            break;
    }
}

}  // namespace hw
