/*
 * Sets up a carrier lift for the train, giving the base class the cargo's field names, the
 * follow-up call and the load point.
 */
#include "cutscenes/Level8CutScene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

Level8CutScene::Level8CutScene()
    : CarrierLiftDirector("TrainObject", "TrainParent", true, &PlayerObjects::SwitchToTruckAfterTrainLoad,
                          "SwitchToTruckAfterTrainLoad") {}

void Level8CutScene::describe(Schema& s) {
    s.field("TrainObject", TrainObject);
    s.field("TrainParent", TrainParent);
    describeLift(s);
}

const CarrierLiftDirector::Load* Level8CutScene::load() const {
    // Static, because the caller receives a pointer to it.
    static const Load truck{&PlayerObjects::TrainParent, "TrainParent", &PlayerObjects::TrainPosition, "TrainPosition"};
    return &truck;
}

}  // namespace hw
