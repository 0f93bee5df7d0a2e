#pragma once
// Drives a traffic car round a closed loop of waypoints on the road: the loop's corners are the
// children of `Route`, in driving order. The car is a kinematic body moved along the loop every
// physics step: it slows for the loop's turns, and stops for a body ahead in its lane (the
// player's rig, another car, a level's prop) until the way is free. A bump from a vehicle holds
// it for a moment, so it never shoves the player along. Before a tight turn (a U-turn crosses
// the middle of the road) it waits while the vehicle the player drives is near.
//
// Three short rays ahead every 0.2 s are all it looks at, and a car farther than `WakeDistance`
// from the player's vehicle stands still and looks at nothing, which keeps traffic cheap. A car
// without a usable loop parks where it stands, with one fault line.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/component.hpp"

namespace hw {

class TrafficDriver : public Behaviour {
public:
    Ref<SceneObject> Route;
    float Offset = 0;          // metres along the loop from its first corner, where the car starts
    float Speed = 40;          // km/h on a straight
    float LookAhead = 10;      // metres ahead it watches at a standstill; more at speed
    float TurnGap = 100;       // metres the player's vehicle must be from a tight turn before it takes it
    float WakeDistance = 700;  // metres from the player's vehicle beyond which it rests; 0: never

    void describe(Schema& s) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onCollision(Collision& collision) override;

    // For tests and the benchmark.
    float kmh() const { return speed_ * 3.6f; }
    bool parked() const { return parked_; }
    bool blocked() const { return blocked_; }
    bool waiting() const { return waiting_; }       // for the player to pass before a turn
    bool asleep() const { return asleep_; }         // resting far from the player
    float travelled() const { return travelled_; }  // metres since the start

private:
    glm::vec3 pointAt(float s) const;
    float wrap(float s) const;
    void place();
    void checkAwake();
    void sense();
    std::size_t nextCorner() const;
    bool tight(std::size_t corner) const;
    float targetSpeed() const;

    std::vector<glm::vec3> corners_;
    std::vector<float> along_;  // metres from the first corner to each corner, and the loop's length last
    std::vector<float> limit_;  // m/s through each corner
    float length_ = 0;
    float s_ = 0, speed_ = 0, travelled_ = 0;
    float halfLength_ = 2.2f;
    bool parked_ = true;
    bool blocked_ = false;
    bool waiting_ = false;
    bool asleep_ = false;
    glm::vec3 pos_{0}, dir_{0, 0, 1};  // where it was put last, and its heading
    float blockedAt_ = 0;              // metres to what stands ahead, at the last look
    float waitAt_ = 0;                 // metres to where it waits for the player to pass, at the last look
    float sinceSense_ = 0;             // metres driven since the last look
    double holdUntil_ = -1;
    std::uint32_t steps_ = 0;
};

}  // namespace hw
