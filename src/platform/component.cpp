/*
 * Connects components to the engine through their scene object, which forwards enabling, delayed
 * calls and routines. A behaviour owns its routines' states, while the engine's list only observes
 * them, so dropping one here ends it.
 */
#include "platform/component.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"

namespace hw {

Component::~Component() = default;

Engine& Component::engine() const {
    Engine* e = object_ ? object_->engine() : nullptr;
    if (!e) throw EmptyRefError("component '" + label() + "' is not in a running scene");
    return *e;
}

std::string Component::label() const { return (object_ ? object_->path() : std::string("?")) + "/" + className_; }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Engine* e = object_ ? object_->engine() : nullptr;
    // Outside a scene or under an inactive object only the flag changes; the engine reads it at
    // the next activation.
    if (!e || !object_->activeInHierarchy()) return;
    if (on)
        e->enableComponent(*this);
    else
        e->disableComponent(*this);
}

Behaviour::~Behaviour() { routines_.clear(); }

void Behaviour::invoke(std::string_view op, double delay) { engine().scheduleCall(*this, op, delay); }

RoutineId Behaviour::startRoutine(Routine routine) { return engine().startRoutine(*this, std::move(routine)); }

void Behaviour::stopRoutine(RoutineId id) {
    // The flag comes before the erase because the engine can still hold the state, as when a
    // routine stops itself.
    for (auto& r : routines_)
        if (r->id == id) r->stopped = true;
    std::erase_if(routines_, [id](auto& r) { return r->id == id; });
}

void Behaviour::stopAllRoutines() {
    for (auto& r : routines_) r->stopped = true;
    routines_.clear();
}

void Behaviour::forgetRoutine(const RoutineState* state) {
    std::erase_if(routines_, [state](auto& r) { return r.get() == state; });
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait.kind = kind;
    // The engine compares this frame number so that a zero-second wait still lasts until the next
    // frame.
    p.wait.frame = p.engine->frameCount();
    p.wait.seconds = seconds;
    if (kind == Wait::GameTime) p.wait.until = p.engine->time() + seconds;
    if (kind == Wait::RealTime) p.wait.until = p.engine->realTime() + seconds;
}

}  // namespace hw
