#pragma once
// First-mode levels 9 and 10 (indices 8 and 9): timber, or the wrecked car, lifted on its own
// carrier onto the truck; the truck then takes over again through SwitchToTruckAfterWoodLoad.
// LevelIndex picks the truck's load point; for any other level the cargo stays where it is.
// Stage group 1 stays as it is at the end.

#include "cutscenes/CarrierLiftDirector.hpp"

namespace hw {

class Level9CutScene : public CarrierLiftDirector {
public:
    Ref<SceneObject> WoodObject;
    Ref<SceneObject> WoodParent;
    int LevelIndex = 0;

    Level9CutScene();
    void describe(Schema& s) override;
    void onStart() override;

protected:
    Ref<SceneObject>& cargo() override { return WoodObject; }
    Ref<SceneObject>& carrier() override { return WoodParent; }
    const Load* load() const override;
};

}  // namespace hw
