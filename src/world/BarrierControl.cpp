#include "world/BarrierControl.hpp"

#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/tween.hpp"
#include "shell/tags.hpp"

namespace hw {

namespace {
constexpr double LiftSeconds = 4;
}

void BarrierControl::onTriggerEnter(Collider& other) { startRoutine(Lift(Ref<Collider>(&other))); }

Tween& BarrierControl::arm() {
    Tween* t = object().getComponent<Tween>();
    if (!t) t = object().getComponentInChildren<Tween>(true);
    if (!t) throw EmptyRefError(object().path() + " has no barrier arm tween");
    return *t;
}

void BarrierControl::raise() {
    Tween& t = arm();
    ++lifts_;
    t.setEnabled(true);
    t.restart();
}

// A second vehicle restarts the arm; the first one's time running out then must not stop the
// arm half way, so only the latest restart switches the tween off.
void BarrierControl::lower(std::uint64_t lift) {
    if (lift == lifts_) arm().setEnabled(false);
}

Routine BarrierControl::Lift(Ref<Collider> other) {
    if (other && other->compareTag(tags::TrafficCar)) {
        raise();
        std::uint64_t mine = lifts_;
        co_await waitSeconds(LiftSeconds);
        lower(mine);
    }
    if (other && other->compareTag(tags::Player)) {
        raise();
        std::uint64_t mine = lifts_;
        co_await waitSeconds(LiftSeconds);
        lower(mine);
    }
}

}  // namespace hw
