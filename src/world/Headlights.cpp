/*
 * Copies the controller's two headlight switches onto the beam objects late in each frame,
 * touching a beam only when its state differs. Without a controller both beams go dark.
 */
#include "world/Headlights.hpp"

#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"

namespace hw {

void Headlights::describe(Schema& s) {
    s.field("vehicle", vehicle, Binding::Optional);
    s.field("LowBeam", LowBeam, Binding::Optional);
    s.field("HighBeam", HighBeam, Binding::Optional);
}

void Headlights::onCreate() {
    // A vehicle bound in the scene data wins over the one on this object.
    if (!vehicle.bound()) vehicle.reset(object().getComponent<VehicleController>());
}

void Headlights::onLateFrame() {
    VehicleController* v = vehicle.get();
    auto mirror = [](SceneObject* beam, bool on) {
        if (beam && beam->activeSelf() != on) beam->setActive(on);
    };
    mirror(LowBeam.get(), v && v->lowBeamHeadlightsOn);
    mirror(HighBeam.get(), v && v->highBeamHeadlightsOn);
}

}  // namespace hw
