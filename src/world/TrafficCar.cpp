/*
 * Switches a traffic car off when it touches a failure zone; trigger and collision events both end
 * in fallOut.
 */
#include "world/TrafficCar.hpp"

#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "shell/tags.hpp"

namespace hw {

void TrafficCar::onTriggerEnter(Collider& other) {
    if (other.compareTag(tags::LevelFail)) fallOut();
}

void TrafficCar::onCollision(Collision& collision) {
    if (collision.compareTag(tags::LevelFail)) fallOut();
}

void TrafficCar::fallOut() {
    // Stays readable after the object goes inactive.
    CheckDown = true;
    object().setActive(false);
}

}  // namespace hw
