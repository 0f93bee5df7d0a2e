#pragma once
// Shows the frame rate and the scene's path, refreshed once per `hudRefreshRate` seconds of real
// time (so also while the game is paused). The readout shows only while the player's setting (or
// --fps) asks for it; the behaviour sits beside its text, not on it, so it can show it again.

#include "platform/component.hpp"

namespace hw {

class Text;

class FpsScript : public Behaviour {
public:
    Ref<Text> fpsText;
    float hudRefreshRate = 1;  // seconds
    float timer = 0;           // real time of the next refresh

    void describe(Schema& s) override;
    void onFrame() override;
};

}  // namespace hw
