#pragma once
// Says when the play screen shows its on-screen driving controls: while this component is
// enabled on an active object under a canvas, the window draws the controls of the chosen
// scheme (EngineSettings::controlScheme: 0 touch buttons, 2 steering wheel with pedals) and
// feeds Input::onScreen from them. A scene without one shows them while the player's vehicle
// takes the driver's input.

#include <string>

#include "platform/component.hpp"

namespace hw {

// `part` "steering" or "pedals" puts that half of the controls inside this widget's rectangle;
// "" puts both in the screen's bottom corners, scaled by `size`.
class DrivingControls : public Component {
public:
    std::string part;
    float size = 1;
    void describe(Schema& s) override {
        s.field("part", part);
        s.field("size", size);
    }
    void afterLoad() override {
        if (!part.empty() && part != "steering" && part != "pedals")
            throw FieldError("unknown part '" + part + "' (steering, pedals, or none for both)");
    }
};

}  // namespace hw
