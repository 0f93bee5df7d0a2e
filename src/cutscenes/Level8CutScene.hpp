#pragma once
// First-mode level 8 (index 7): the train engine lifted on its own carrier onto the truck; the
// truck then takes over again through SwitchToTruckAfterTrainLoad.

#include "cutscenes/CarrierLiftDirector.hpp"

namespace hw {

class Level8CutScene : public CarrierLiftDirector {
public:
    Ref<SceneObject> TrainObject;
    Ref<SceneObject> TrainParent;

    Level8CutScene();
    void describe(Schema& s) override;

protected:
    Ref<SceneObject>& cargo() override { return TrainObject; }
    Ref<SceneObject>& carrier() override { return TrainParent; }
    const Load* load() const override;
};

}  // namespace hw
