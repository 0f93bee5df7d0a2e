/*
 * Sets up one carrier lift that serves two levels, with the load point chosen from the saved level
 * index.
 */
#include "cutscenes/Level9CutScene.hpp"

#include "missions/PlayerObjects.hpp"
#include "platform/engine.hpp"
#include "platform/save_store.hpp"
#include "shell/save_keys.hpp"

namespace hw {

Level9CutScene::Level9CutScene()
    : CarrierLiftDirector("WoodObject", "WoodParent", false, &PlayerObjects::SwitchToTruckAfterWoodLoad,
                          "SwitchToTruckAfterWoodLoad") {}

void Level9CutScene::describe(Schema& s) {
    s.field("WoodObject", WoodObject);
    s.field("WoodParent", WoodParent);
    describeLift(s);
    s.field("LevelIndex", LevelIndex);
}

// load relies on this read; a call made earlier would use whatever index the field held before.
void Level9CutScene::onStart() { LevelIndex = engine().saves().getInt(keys::LevelIndexForklift); }

const CarrierLiftDirector::Load* Level9CutScene::load() const {
    static const Load wood{&PlayerObjects::WoodParent, "WoodParent", &PlayerObjects::WoodPosition, "WoodPosition"};
    static const Load car{&PlayerObjects::AccidentCarParent, "AccidentCarParent", &PlayerObjects::AccidentCarPosition,
                          "AccidentCarPosition"};
    // Index 8 gives the wood point and 9 the car point; 7 or 10 gives null.
    return LevelIndex == 8 ? &wood : LevelIndex == 9 ? &car : nullptr;
}

}  // namespace hw
