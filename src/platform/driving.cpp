/*
 * Merges what the keys, the gamepad and the on-screen controls ask for into one DrivingIntent.
 * Each source fills its own intent and combine folds them together pairwise, so adding a source
 * means adding one more fold. A source that is idle stays at zero and changes nothing.
 */
#include "platform/driving.hpp"

#include <algorithm>
#include <cmath>

namespace hw {

namespace {
// A NaN or infinite reading counts as released, since std::clamp would let a NaN through.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
float clampSigned(float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; }
// Sticks rest a little off centre.
float deadZone(float v) { return std::fabs(v) < 0.15f ? 0.f : v; }
}  // namespace

DrivingIntent intentFromInput(const Input& in, int scheme, const Bindings& b) {
    // Keys only here: the gamepad's bound inputs arrive in its fields below.
    auto held = [&](Action a) { return b.keyValue(in, a); };
    DrivingIntent keys;
    keys.throttle = held(Action::Throttle);
    keys.brake = held(Action::Brake);
    keys.steer = held(Action::SteerRight) - held(Action::SteerLeft);
    keys.handBrake = held(Action::HandBrake) > 0;

    DrivingIntent pad;
    if (in.gamepad.connected) {
        pad.throttle = clamp01(in.gamepad.rightTrigger);
        pad.brake = clamp01(in.gamepad.leftTrigger);
        // The dead zone cuts without rescaling: 0.14 gives 0, while 0.15 passes as 0.15.
        pad.steer = clampSigned(deadZone(in.gamepad.leftStick.x));
        pad.handBrake = in.gamepad.handBrake;
    }

    DrivingIntent screen;
    const OnScreenDriving& s = in.onScreen;
    if (scheme == 2) {
        screen.steer = clampSigned(s.wheel);
        screen.throttle = clamp01(s.throttlePedal);
        screen.brake = clamp01(s.brakePedal);
    } else {
        screen.throttle = s.accelerate ? 1.f : 0.f;
        screen.brake = s.brake ? 1.f : 0.f;
        screen.steer = (s.right ? 1.f : 0.f) - (s.left ? 1.f : 0.f);
    }
    screen.handBrake = s.handBrake;
    return combine(combine(keys, pad), screen);
}

DrivingIntent combine(const DrivingIntent& a, const DrivingIntent& b) {
    DrivingIntent r;
    r.throttle = std::max(clamp01(a.throttle), clamp01(b.throttle));
    r.brake = std::max(clamp01(a.brake), clamp01(b.brake));
    // Opposite steering cancels, and the sum is clamped at each fold: keys 1 and stick 0.5 give 1,
    // so a screen value of -1 then brings the result to 0, not 0.5.
    r.steer = clampSigned(clampSigned(a.steer) + clampSigned(b.steer));
    r.handBrake = a.handBrake || b.handBrake;
    return r;
}

bool changeCameraPressed(const Input& in, const Bindings& b) {
    return b.keyWentDown(in, Action::ChangeCamera) || in.gamepad.changeCamera;
}

}  // namespace hw
