#pragma once
// Second-mode level index 12: the truck hands over to the level's forklift, which lifts a burning
// car onto the trailer, drives up the trailer's ramp and parks there; the truck then takes the
// trailer on. The fork moves by the forklift's own clips ("ForkliftUp", "ForkliftDown").

#include "second_mode/SMForkliftJob.hpp"

namespace hw {

class SMLevel13ForkLift : public SMForkliftJob {
public:
    Ref<SceneObject> ParticleParent;
    Ref<SceneObject> BurningCar;
    Ref<SceneObject> BurningCarParent;
    Ref<SceneObject> TrailerCarParent;
    Ref<SceneObject> OnForkliftPickPosition;
    Ref<SceneObject> OnForkliftDropPosition;
    Ref<SceneObject> OnForkliftParkPosition;

    void describe(Schema& s) override;
    void onTriggerEnter(Collider& other) override;

    void OnBurningCarShift();
    void AfterBurningCarShift();
    void OnPickCar();
    void OnDropCar();
    void ActiveTruck();

protected:
    SceneObject* particleParent() const override { return ParticleParent.get(); }

private:
    void park(SceneObject& trigger);
    Routine TruckText();
    void mount(SceneObject& what, SceneObject& on);
};

}  // namespace hw
