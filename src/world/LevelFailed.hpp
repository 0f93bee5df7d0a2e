#pragma once
// A failure zone: a body tagged "Playersss" that enters it costs the player a life (and the last
// life ends the level); a road barrier that runs into it is taken away. The player's own vehicle
// reaches the same life rule through its "LevelFail" contacts (PlayerObjects).

#include "platform/component.hpp"

namespace hw {

class LevelFailed : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;
    void onCollision(Collision& collision) override;
};

}  // namespace hw
