/*
 * Types its own LevelStatement into the Text on its object as soon as it starts. ShowText only
 * gathers the widget, delay and progress string, and leaves the stepping to the shared revealText.
 */
#include "play/PassenegrTypeWriterEffect.hpp"

#include "platform/scene_object.hpp"
#include "platform/ui.hpp"
#include "play/TypeWriterEffect.hpp"

namespace hw {

PassenegrTypeWriterEffect* PassenegrTypeWriterEffect::instance = nullptr;

void PassenegrTypeWriterEffect::describe(Schema& s) {
    s.field("delay", delay);
    s.field("LevelStatement", LevelStatement);
    s.field("currentText", currentText);
}

void PassenegrTypeWriterEffect::onCreate() { instance = this; }

void PassenegrTypeWriterEffect::onStart() { startRoutine(ShowText(LevelStatement)); }

void PassenegrTypeWriterEffect::onDestroy() {
    // Clears the pointer only if it is still this one, so destroying an older copy leaves a newer
    // one registered.
    if (instance == this) instance = nullptr;
}

Routine PassenegrTypeWriterEffect::ShowText(std::string CurrentStatement) {
    return revealText(Ref<Text>(object().getComponent<Text>()), delay, std::move(CurrentStatement), &currentText,
                      Ref<Behaviour>(this));
}

}  // namespace hw
