/*
 * Types the behaviour's own statement as soon as it starts, with the letter steps left to the
 * shared revealText.
 */
#include "play/PassenegrTypeWriterEffect.hpp"

#include "platform/scene_object.hpp"
#include "platform/ui.hpp"
#include "play/TypeWriterEffect.hpp"

namespace hw {

void PassenegrTypeWriterEffect::describe(Schema& s) {
    s.field("delay", delay);
    s.field("LevelStatement", LevelStatement);
    s.field("currentText", currentText);
}

void PassenegrTypeWriterEffect::onStart() { startRoutine(ShowText(LevelStatement)); }

Routine PassenegrTypeWriterEffect::ShowText(std::string CurrentStatement) {
    // No coroutine of its own: it hands back revealText's routine, which reports progress through
    // the pointer to currentText.
    return revealText(Ref<Text>(object().getComponent<Text>()), delay, std::move(CurrentStatement), &currentText,
                      Ref<Behaviour>(this));
}

}  // namespace hw
