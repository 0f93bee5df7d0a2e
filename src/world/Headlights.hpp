#pragma once
// Shows a vehicle's low and high beams (objects holding spot lights and the lit lamp glass)
// while its controller's headlight switches are on.

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace hw {

class VehicleController;

class Headlights : public Behaviour {
public:
    Ref<VehicleController> vehicle;  // default: the controller on this object
    Ref<SceneObject> LowBeam, HighBeam;

    void describe(Schema& s) override;
    void onCreate() override;
    void onLateFrame() override;
};

}  // namespace hw
