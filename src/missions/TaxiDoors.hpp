#pragma once
// The taxi of the taxi job: it stops at the pick-up and drop spots its trigger volume meets and
// owns the left door the passenger gets in and out by.

#include "platform/component.hpp"

namespace hw {

class Animator;

class TaxiDoors : public Behaviour {
public:
    static TaxiDoors* instance;
    bool PickNow = false;
    Ref<Animator> LeftDoor;            // int parameter "CarDoorLeft"
    Ref<SceneObject> DriverParent;     // the seat mount; the passenger rides as its child
    Ref<SceneObject> DriverPosiition;  // the seated pose
    Ref<SceneObject> PickPoint;        // the pose at the door where the passenger gets in
    Ref<SceneObject> DropSpot;         // shown once the passenger sits (empty: always there)
    Ref<SceneObject> PickView;         // where the cut-scene camera watches the passenger get in

    void describe(Schema& s) override;
    void onCreate() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void onTriggerEnter(Collider& other) override;

    void OnPExit();
    void OnMoveTo();
    void UnFreezePlayer();

private:
    void stopAt(SceneObject& spot);
    void setFrozen(bool frozen);
};

}  // namespace hw
