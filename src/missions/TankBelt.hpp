#pragma once
// The army tank of the first mode's second level: its tracks run while it moves, it parks itself
// on the truck when it reaches the parking spot there and hands control back to the truck a
// second later, and it loses the level when driven into water.

#include "platform/animation.hpp"
#include "platform/component.hpp"

namespace hw {

class RigidBody;
class VehicleController;

class TankBelt : public Behaviour {
public:
    Ref<SceneObject> Player;  // the vehicle whose speed runs the tracks
    Ref<Animator> Belt;       // the track animation

    // Above this speed (km/h) the tracks run; at it and below they stand.
    static constexpr float BeltSpeed = 5;
    static bool beltRuns(float speed) { return speed > BeltSpeed; }

    void describe(Schema& s) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;

    void CheckBelt();
    void SwitchingControl();
    void OnGameOver();
    void PlayerOnFail();

private:
    void park(SceneObject& spot);
    void waterFail();
    RigidBody& body() const;
    VehicleController& vehicle() const;
};

}  // namespace hw
