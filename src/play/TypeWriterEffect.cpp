/*
 * Reveals a statement as a growing prefix. onStart launches ShowText on the stored statement,
 * ShowText binds this object's text widget, delay and progress string, and the free coroutine
 * revealText does the stepping.
 */
#include "play/TypeWriterEffect.hpp"

#include "platform/scene_object.hpp"

namespace hw {

TypeWriterEffect* TypeWriterEffect::instance = nullptr;

void TypeWriterEffect::describe(Schema& s) {
    s.field("delay", delay);
    s.field("LevelStatement", LevelStatement);
    s.field("currentText", currentText);
}

void TypeWriterEffect::onCreate() { instance = this; }

void TypeWriterEffect::onStart() { startRoutine(ShowText(LevelStatement)); }

void TypeWriterEffect::onDestroy() {
    if (instance == this) instance = nullptr;
}

Routine TypeWriterEffect::ShowText(std::string CurrentStatement) {
    return revealText(Ref<Text>(object().getComponent<Text>()), delay, std::move(CurrentStatement), &currentText,
                      Ref<Behaviour>(this));
}

// ShowText passes a progress pointer into the keeper itself, so the keeper has to be tested before
// each write through it.
Routine revealText(Ref<Text> widget, float delay, std::string text, std::string* progress, Ref<Behaviour> keeper) {
    // The bound is inclusive, so "ab" takes three steps: "", "a", "ab". An empty text still clears
    // the widget once.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The typewriter may go before the caller that runs its reveal; the reveal then ends.
        if (!keeper) co_return;
        *progress = text.substr(0, i);
        widget->text = *progress;
        co_await waitRealSeconds(delay);
    }
}

}  // namespace hw
