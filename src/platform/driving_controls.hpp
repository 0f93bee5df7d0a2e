#pragma once
// Says when the play screen shows its on-screen driving controls: while this component is
// enabled on an active object under a canvas, the window draws the controls of the chosen
// scheme (EngineSettings::controlScheme: 0 touch buttons, 2 steering wheel with pedals) and
// feeds Input::onScreen from them. A scene without one shows them while the player's vehicle
// takes the driver's input. A CameraDragArea marks the pad whose drags orbit the follow camera.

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

// While enabled on an active widget, a pointer that goes down inside its rectangle (and on no
// button or image drawn over it) drags the follow camera round its target: the window feeds
// Input::onScreen.cameraDrag, which VehicleCamera reads.
class CameraDragArea : public Component {};

}  // namespace hw
