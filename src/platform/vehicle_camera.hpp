#pragma once
// The follow camera of the vehicle package. It moves its own object (the camera rig): behind and
// above its target in the third-person view, at the driver's eye in the first-person view.

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace hw {

class VehicleController;

class VehicleCamera : public Behaviour {
public:
    enum Mode { ThirdPerson = 0, FirstPerson = 1 };
    Ref<VehicleController> target;
    int mode = ThirdPerson;
    float distance = 10;       // m behind the target, along the ground
    float height = 4;          // m above the target
    float verticalOffset = 0;  // m above the target's origin where the view aims
    float followRate = 6;      // 1/s: how quickly the camera catches up
    float turnRate = 3;        // 1/s: how quickly it swings round behind a turning target

    void setTarget(VehicleController* v);
    void changeCamera();
    bool firstPerson() const { return mode == FirstPerson; }
    // Moves the rig for `dt` seconds of following; the engine calls it every frame.
    void follow(double dt);

    void describe(Schema& s) override;
    void afterLoad() override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

private:
    const VehicleController* lastTarget_ = nullptr;
    float yaw_ = 0;  // radians, the swung heading the camera sits behind
};

}  // namespace hw
