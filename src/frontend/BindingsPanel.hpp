#pragma once
// The settings' "KEYS AND CONTROLLER" sub-panel: one row per driving and camera action (named by
// its saved id, e.g. "throttle") with three cells, "Key1", "Key2" and "Pad", each a button with a
// text. A click on a cell waits for the next key (or controller input) and binds it; one already
// bound to another action is refused with a message naming it. While waiting, Escape gives up and
// Backspace clears the cell. Every change is saved at once with the other settings.

#include <optional>
#include <string>

#include "platform/bindings.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace hw {

class Text;

class BindingsPanel : public Behaviour {
public:
    Ref<Text> message;      // the line that says what happened
    float padPress = 0.6f;  // how far a stick or trigger must go to count as pressed

    void describe(Schema& s) override;
    void onEnable() override;
    void onFrame() override;

    // The cell of action a and column c (0, 1 keys, 2 controller) is `a * 3 + c`.
    void Listen(int cell);
    void ResetDefaults();
    void Open();
    void Close();
    // What a cell shows now; "" for a cell out of range.
    std::string cellText(int cell) const;

private:
    int listening_ = -1;
    std::array<float, PadInputCount> padAtStart_{};
    void refresh();
    void changed(const Bindings& b, const std::string& what);
    Text* cell(int cell) const;
};

}  // namespace hw
