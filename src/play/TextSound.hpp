#pragma once
// Types a sentence one character a frame, with a tick of its own audio source for each.

#include <string>

#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace hw {

class TextSound : public Behaviour {
public:
    Ref<Text> DialogueText;

    void describe(Schema& s) override;
    void onStart() override;
    Routine TypeSentence(std::string sentence);
};

}  // namespace hw
