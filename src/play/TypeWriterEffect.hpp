#pragma once
// Letter-by-letter reveal of a statement on the text widget of its own object. The typewriter
// created last is `instance`; callers start its ShowText as a routine of their own.

#include <string>

#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace hw {

class TypeWriterEffect : public Behaviour {
public:
    float delay = 0.1f;  // real seconds between two steps
    std::string LevelStatement;
    static TypeWriterEffect* instance;

    void describe(Schema& s) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    Routine ShowText(std::string CurrentStatement);

private:
    std::string currentText;
};

// The steps of a reveal, shared by both typewriters: for i = 0 .. length, show the first i
// characters, then wait `delay` seconds of real time.
Routine revealText(Ref<Text> widget, float delay, std::string text, std::string* progress, Ref<Behaviour> keeper);

}  // namespace hw
