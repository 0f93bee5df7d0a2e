/*
 * Sets up a carrier lift for the water tank, giving the base class the cargo's field names and the
 * truck's load point.
 */
#include "cutscenes/Level7CutScene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

Level7CutScene::Level7CutScene() : CarrierLiftDirector("WaterTankObject", "WaterTankParent", true, nullptr, nullptr) {}

void Level7CutScene::describe(Schema& s) {
    s.field("WaterTankObject", WaterTankObject);
    s.field("WaterTankParent", WaterTankParent);
    describeLift(s);
}

const CarrierLiftDirector::Load* Level7CutScene::load() const {
    // Static, because the caller receives a pointer to it.
    static const Load truck{&PlayerObjects::WaterTankParent, "WaterTankParent", &PlayerObjects::WaterTankPosition,
                            "WaterTankPosition"};
    return &truck;
}

}  // namespace hw
