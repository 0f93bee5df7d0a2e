#pragma once
// Driving intent: what whoever drives wants this step. The player's controls, a scenario or a bot
// write it; vehicles read only this.

#include "platform/bindings.hpp"
#include "platform/input.hpp"

namespace hw {

struct DrivingIntent {
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1; once stopped, reverses
    float steer = 0;     // -1 full left .. 1 full right
    bool handBrake = false;
    bool operator==(const DrivingIntent&) const = default;
};

// The keys bound to the driving actions (by default arrows and WASD, space for the hand brake), a
// connected gamepad (its fields as the window set them from the bindings), and the on-screen
// controls of the scheme (0 touch buttons, 2 steering wheel; other values read the buttons).
DrivingIntent intentFromInput(const Input& input, int controlScheme, const Bindings& bindings = Bindings::defaults());
// Two drivers at once: the stronger pedal wins, steering adds up, either may pull the hand brake.
DrivingIntent combine(const DrivingIntent& a, const DrivingIntent& b);
// Whether the player asked for the other camera view this frame (its keys, or the gamepad's input).
bool changeCameraPressed(const Input& input, const Bindings& bindings = Bindings::defaults());

}  // namespace hw
