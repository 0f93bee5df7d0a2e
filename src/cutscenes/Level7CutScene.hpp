#pragma once
// First-mode level 7 (index 6): the water tank lifted on its own carrier onto the truck.

#include "cutscenes/CarrierLiftDirector.hpp"

namespace hw {

class Level7CutScene : public CarrierLiftDirector {
public:
    Ref<SceneObject> WaterTankObject;
    Ref<SceneObject> WaterTankParent;

    Level7CutScene();
    void describe(Schema& s) override;

protected:
    Ref<SceneObject>& cargo() override { return WaterTankObject; }
    Ref<SceneObject>& carrier() override { return WaterTankParent; }
    const Load* load() const override;
};

}  // namespace hw
