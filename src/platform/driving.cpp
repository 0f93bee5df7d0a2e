/*
 * Turns keyboard, gamepad and on-screen controls into one intent each and merges the three, so
 * they can be used together. A device at rest adds only zeros. Analogue values are brought into
 * range when read and again when combined.
 */
#include "platform/driving.hpp"

#include <algorithm>
#include <cmath>

namespace hw {

namespace {
// std::clamp lets NaN through, so non-finite values become 0 first; even infinity gives 0, not 1.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
float clampSigned(float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; }
// Sticks rest a little off centre.
float deadZone(float v) { return std::fabs(v) < 0.15f ? 0.f : v; }
}  // namespace

DrivingIntent intentFromInput(const Input& in, int scheme) {
    DrivingIntent keys;
    keys.throttle = (in.held(Key::Up) || in.held(Key::W)) ? 1.f : 0.f;
    keys.brake = (in.held(Key::Down) || in.held(Key::S)) ? 1.f : 0.f;
    // Left and right held together cancel to 0.
    keys.steer =
        ((in.held(Key::Right) || in.held(Key::D)) ? 1.f : 0.f) - ((in.held(Key::Left) || in.held(Key::A)) ? 1.f : 0.f);
    keys.handBrake = in.held(Key::Space);

    DrivingIntent pad;
    if (in.gamepad.connected) {
        pad.throttle = clamp01(in.gamepad.rightTrigger);
        pad.brake = clamp01(in.gamepad.leftTrigger);
        // A stick at 0.1 gives 0, one at 0.2 gives 0.2: what passes the dead zone is not rescaled.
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
    // Steering of -1 and 0.4 gives -0.6; 0.8 and 0.7 add up to 1.5 and are held at 1.
    r.steer = clampSigned(clampSigned(a.steer) + clampSigned(b.steer));
    r.handBrake = a.handBrake || b.handBrake;
    return r;
}

bool changeCameraPressed(const Input& in) { return in.wentDown(Key::C) || in.gamepad.changeCamera; }

}  // namespace hw
