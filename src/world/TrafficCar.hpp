#pragma once
// A car of the roadside traffic: when it meets a failure zone ("LevelFail"), by its trigger
// volume or its collider, it falls out of the game. Its driving is TrafficDriver's.

#include "platform/component.hpp"

namespace hw {

class TrafficCar : public Behaviour {
public:
    bool CheckDown = false;  // set when the car fell out

    void describe(Schema& s) override { s.field("CheckDown", CheckDown); }
    void onTriggerEnter(Collider& other) override;
    void onCollision(Collision& collision) override;

private:
    void fallOut();
};

}  // namespace hw
