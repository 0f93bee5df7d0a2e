#include "play/ScorePopup.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"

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

void CoinCounter::describe(Schema& s) {
    s.field("countSpeed", countSpeed);
    s.field("shown", shown);
}

void CoinCounter::onFrame() {
    GamePlayScript* gps = GamePlayScript::instance;
    auto* text = object().getComponent<Text>();
    if (!gps || !text) return;
    float target = static_cast<float>(gps->CoinScore);
    float step = std::min(1.f, countSpeed * static_cast<float>(engine().deltaTime()));
    shown += (target - shown) * step;
    // The last half coin is not left to the easing: the counter lands on the score.
    if (std::abs(target - shown) < 0.5f) shown = target;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld", std::lround(shown));
    text->text = buf;
}

}  // namespace hw
