/*
 * Types a fixed sentence on start, playing the object's sound for each character.
 */
#include "play/TextSound.hpp"

#include "platform/audio.hpp"
#include "platform/scene_object.hpp"

namespace hw {

void TextSound::describe(Schema& s) { s.field("DialogueText", DialogueText); }

void TextSound::onStart() { startRoutine(TypeSentence("Check Out The Text Sound")); }

Routine TextSound::TypeSentence(std::string sentence) {
    Ref<AudioSource> tick(object().getComponent<AudioSource>());
    for (char c : sentence) {
        tick->play();
        DialogueText->text += c;
        // One character per frame: the 24 characters take 24 frames, so the speed follows the
        // frame rate.
        co_await nextFrame();
    }
}

}  // namespace hw
