/*
 * Polls the engine's Recorder on enabling and on every frame, switching the button only when its
 * state differs; without a Recorder or a kept run the button is hidden and WatchReplay does
 * nothing.
 */
#include "replay/ReplayButtons.hpp"

#include "replay/recorder.hpp"

namespace hw {

void ReplayButtons::describe(Schema& s) {
    s.field("button", button);
    s.op("WatchReplay", &ReplayButtons::WatchReplay);
}

void ReplayButtons::onEnable() { show(); }
void ReplayButtons::onFrame() { show(); }

void ReplayButtons::show() {
    auto* rec = replay::Recorder::of(engine());
    bool have = rec && rec->lastRun().has_value();
    if (SceneObject* b = button.get(); b && b->activeSelf() != have) b->setActive(have);
}

void ReplayButtons::WatchReplay() {
    if (auto* rec = replay::Recorder::of(engine()); rec && rec->lastRun()) rec->watchRequested = true;
}

}  // namespace hw
