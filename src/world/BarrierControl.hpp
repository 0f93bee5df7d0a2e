#pragma once
// A barrier arm that lifts for a passing vehicle: any body tagged "TrafficCar" or "Player" that
// enters its trigger volume plays the arm's authored tween (up and down again) from its start,
// for 4 seconds. The tween is on this object or on the arm below it.

#include <cstdint>

#include "platform/component.hpp"

namespace hw {

class Tween;

class BarrierControl : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;

private:
    Routine Lift(Ref<Collider> other);
    Tween& arm();
    void raise();
    void lower(std::uint64_t lift);
    std::uint64_t lifts_ = 0;  // counts restarts: only the latest one lowers the arm
};

}  // namespace hw
