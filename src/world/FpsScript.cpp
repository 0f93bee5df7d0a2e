#include "world/FpsScript.hpp"

#include <string>

#include "platform/engine.hpp"
#include "platform/ui.hpp"

namespace hw {

void FpsScript::describe(Schema& s) {
    s.field("fpsText", fpsText);
    s.field("hudRefreshRate", hudRefreshRate);
    s.field("timer", timer);
}

void FpsScript::onFrame() {
    Engine& e = engine();
    bool shown = e.settings().showFps;
    if (fpsText->object().activeSelf() != shown) fpsText->object().setActive(shown);
    if (!shown) return;
    double now = e.realTime();
    // A frame that took no time has no rate to show; it waits for the next one.
    if (now <= timer || e.realDeltaTime() <= 0) return;
    int fps = static_cast<int>(1.0 / e.realDeltaTime());
    fpsText->text = std::to_string(fps) + " FPS " + "scenes/" + e.scene().name() + ".json";
    timer = static_cast<float>(now + hudRefreshRate);
}

}  // namespace hw
