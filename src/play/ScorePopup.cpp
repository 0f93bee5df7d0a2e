#include "play/ScorePopup.hpp"

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"

namespace hw {

void ScorePopup::describe(Schema& s) {
    s.field("onShow", onShow);
    s.field("showSeconds", showSeconds);
    s.op("Hide", &ScorePopup::Hide);
}

void ScorePopup::onEnable() { shown(); }

void ScorePopup::shown() {
    shownAt_ = engine().time();
    fireEvents(engine(), onShow);
    // A delayed call, not a routine: it hides the pop-up even if the HUD is hidden meanwhile, so
    // showing the HUD again does not show (and credit) the pop-up again.
    invoke("Hide", showSeconds);
}

void ScorePopup::Hide() {
    if (engine().time() - shownAt_ + timedWaitSlack(showSeconds) < showSeconds) return;
    object().setActive(false);
}

void ScorePopup::show(SceneObject& popup) {
    auto* p = popup.getComponent<ScorePopup>();
    if (p && p->enabled() && popup.activeInHierarchy())
        p->shown();
    else
        popup.setActive(true);
}

}  // namespace hw
