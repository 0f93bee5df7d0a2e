/*
 * Picks one worker group by the saved vehicle index, shows it at the start, sets it walking, and
 * at the end covers the hand-over with the fade image. The calls run onStart, OnWalk, OnComplete,
 * then SetOffFade half a second later. group() does each lookup, and the callers take its null as
 * nothing to show.
 */
#include "play/Workers.hpp"

#include "platform/animation.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/save_keys.hpp"

namespace hw {

Workers* Workers::instance = nullptr;

void Workers::describe(Schema& s) {
    s.field("TruckWorkers", TruckWorkers);
    s.field("CIndex", CIndex);
    s.op("OnWalk", &Workers::OnWalk);
    s.op("OnComplete", &Workers::OnComplete);
    s.op("SetOffFade", &Workers::SetOffFade);
}

void Workers::onCreate() { instance = this; }

void Workers::onDestroy() {
    // A newer instance may already have taken the pointer; destroying the older one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

void Workers::onStart() {
    CIndex = engine().saves().getInt(keys::Vehicle);
    if (SceneObject* g = group()) g->setActive(true);
}

// The saved vehicle index comes from outside: one past the groups shows no workers.
SceneObject* Workers::group() const {
    // The sign test comes first because the cast would turn -1 into a huge size. With 3 groups, 0
    // to 2 pass, while 3 is logged and gives null.
    if (CIndex < 0 || static_cast<std::size_t>(CIndex) >= TruckWorkers.size()) {
        engine().log().fault("Workers: saved vehicle " + std::to_string(CIndex) + " has no worker group (" +
                             std::to_string(TruckWorkers.size()) + " groups)");
        return nullptr;
    }
    return &TruckWorkers[CIndex].checked();
}

void Workers::OnWalk() {
    engine().log().print("ActiveWalk");
    if (auto* own = object().getComponent<Animator>()) own->setEnabled(true);
    if (SceneObject* g = group()) {
        auto* walk = g->getComponent<Animator>();
        if (!walk) throw EmptyRefError("'" + g->path() + "' has no animation controller");
        walk->setInteger("Walk", 1);
    }
}

void Workers::OnComplete() {
    GamePlayScript::instance->FadeImage->setActive(true);
    invoke("SetOffFade", 0.5);
}

void Workers::SetOffFade() {
    GamePlayScript::instance->FadeImage->setActive(false);
    GamePlayScript::instance->ActiveControl();
    if (SceneObject* g = group()) g->setActive(false);
}

}  // namespace hw
