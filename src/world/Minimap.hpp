#pragma once
// Keeps a top-down map camera above the player's vehicle, turned with it, so the vehicle's way
// ahead is up on the map. The camera's viewport puts the picture in a corner of the play screen.
//
// Without a `player` the map follows the vehicle the player drives (world/followed_vehicle.hpp);
// with none it hides: its camera stops drawing and its children
// (the vehicle marker) are switched off. `ShownWith`, when set, shows the map only while that
// object is active, so it goes with the play screen's driving controls.

#include "platform/component.hpp"

namespace hw {

class Minimap : public Behaviour {
public:
    Ref<SceneObject> player;
    Ref<SceneObject> ShownWith;

    void describe(Schema& s) override;
    void onLateFrame() override;

private:
    SceneObject* followed() const;
    void show(bool on);
    int shown_ = -1;  // -1 not yet decided
};

}  // namespace hw
