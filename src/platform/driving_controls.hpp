#pragma once
// Marks where the play screen shows its on-screen driving controls: while this component is
// enabled on an active object under a canvas, the window draws the controls of the chosen
// scheme (EngineSettings::controlScheme: 0 touch buttons, 2 steering wheel with pedals) and
// feeds Input::onScreen from them.

#include "platform/component.hpp"

namespace hw {

class DrivingControls : public Component {
public:
    float size = 1;  // scale of the controls, 1 = their normal size
    void describe(Schema& s) override { s.field("size", size); }
};

}  // namespace hw
