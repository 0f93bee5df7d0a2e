/*
 * Schedules its own Fire operation by name on start, so the names in describe() and onStart must
 * match.
 */
#include "platform/timed_event.hpp"

#include "platform/engine.hpp"

namespace hw {

void TimedEvent::describe(Schema& s) {
    s.field("delay", delay);
    s.field("events", events);
    s.op("Fire", &TimedEvent::Fire);
}

void TimedEvent::onStart() { invoke("Fire", delay); }

void TimedEvent::Fire() { fireEvents(engine(), events); }

}  // namespace hw
