#pragma once
// A toll gate: its arms open ("OpenGate" 1) while a body tagged "Player" or "TrafficCar" is in
// the gate's trigger volume and close ("OpenGate" 0) when such a body leaves it. With two in
// the gate, the one leaving closes it and the one still inside opens it again on the next
// physics step.

#include "platform/animation.hpp"
#include "platform/component.hpp"

namespace hw {

class StopCabin : public Behaviour {
public:
    Ref<Animator> GateAnimation;

    void describe(Schema& s) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace hw
