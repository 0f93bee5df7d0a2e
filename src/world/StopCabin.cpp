/*
 * Turns trigger events into the animator's `OpenGate` integer: enter and stay write 1, exit writes
 * 0, and no count of bodies is kept.
 */
#include "world/StopCabin.hpp"

#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "shell/tags.hpp"

namespace hw {

namespace {
bool opens(const Collider& c) { return c.compareTag(tags::Player) || c.compareTag(tags::TrafficCar); }
}  // namespace

void StopCabin::describe(Schema& s) { s.field("GateAnimation", GateAnimation); }

void StopCabin::onTriggerEnter(Collider& other) {
    // Logged before the tag test, so bodies that don't open the gate leave a line too.
    engine().log().print("StopCabin " + other.tag());
    if (opens(other)) GateAnimation->setInteger("OpenGate", 1);
}

void StopCabin::onTriggerStay(Collider& other) {
    if (opens(other)) GateAnimation->setInteger("OpenGate", 1);
}

void StopCabin::onTriggerExit(Collider& other) {
    if (opens(other)) GateAnimation->setInteger("OpenGate", 0);
}

}  // namespace hw
