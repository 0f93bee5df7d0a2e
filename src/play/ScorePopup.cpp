#include "play/ScorePopup.hpp"

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"

namespace hw {

void ScorePopup::describe(Schema& s) {
    s.field("onShow", onShow);
    s.field("showSeconds", showSeconds);
    s.op("Hide", &ScorePopup::Hide);
}

void ScorePopup::onEnable() {
    fireEvents(engine(), onShow);
    invoke("Hide", showSeconds);
}

void ScorePopup::Hide() { object().setActive(false); }

}  // namespace hw
