#pragma once
// Input state of one frame: keys, mouse and touches. Fed by the window or by scenario scripts.

#include <array>
#include <glm/glm.hpp>
#include <set>
#include <vector>

namespace hw {

// The first keys are those the game has always read; the rest can be bound to driving actions.
enum class Key {
    Escape,
    Space,
    Return,
    C,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    H,
    P,
    B,
    E,
    F,
    G,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    Q,
    R,
    T,
    U,
    V,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
};

// The inputs of a game controller that can be bound: stick halves and triggers as 0..1, buttons.
enum class PadInput {
    LeftStickLeft,
    LeftStickRight,
    LeftStickUp,
    LeftStickDown,
    RightStickLeft,
    RightStickRight,
    RightStickUp,
    RightStickDown,
    LeftTrigger,
    RightTrigger,
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftStickPress,
    RightStickPress,
    Start,
};
inline constexpr int PadInputCount = 23;

struct Touch {
    enum Phase { Began, Moved, Stationary, Ended } phase = Began;
    int id = 0;
    glm::vec2 position{0};
    bool onWidget = false;  // it came down on a button or another widget, which keeps it
};

// A game controller as the window reads it (SDL game controller): the raw inputs, and from them,
// through the bindings, what each driving and camera control asks for.
struct Gamepad {
    bool connected = false;
    std::array<float, PadInputCount> raw{};  // by PadInput, 0..1
    float rawValue(PadInput p) const { return raw[static_cast<int>(p)]; }
    glm::vec2 leftStick{0};     // x: steer, -1 left .. 1 right
    glm::vec2 rightStick{0};    // turns the follow camera: x right, y up, -1 .. 1
    float rightTrigger = 0;     // throttle, 0..1
    float leftTrigger = 0;      // brake and reverse, 0..1
    bool handBrake = false;     // south button
    bool changeCamera = false;  // north button, true in the frame it went down
};

// The on-screen driving controls of both schemes, as the window's widgets set them.
struct OnScreenDriving {
    bool left = false, right = false, accelerate = false, brake = false, handBrake = false;  // touch buttons
    float wheel = 0;          // steering wheel, -1 full left .. 1 full right
    float throttlePedal = 0;  // wheel scheme pedals, 0..1
    float brakePedal = 0;
    // The camera pad: how far it was dragged this frame, in reference pixels (x right, y down),
    // and whether a pointer still holds it.
    glm::vec2 cameraDrag{0};
    bool cameraHeld = false;
};

class Input {
public:
    bool held(Key k) const { return held_.count(k) != 0; }
    bool wentDown(Key k) const { return down_.count(k) != 0; }
    bool wentUp(Key k) const { return up_.count(k) != 0; }
    const std::set<Key>& keysDown() const { return down_; }

    // Events arrive between frames and count for the next frame.
    void press(Key k) {
        if (held_.insert(k).second) down_.insert(k);
    }
    void release(Key k) {
        if (held_.erase(k)) up_.insert(k);
    }
    // Called by the engine once a frame is over.
    void endFrame() {
        down_.clear();
        up_.clear();
        mouseDelta = {0, 0};
        onScreen.cameraDrag = {0, 0};
        gamepad.changeCamera = false;
    }

    Gamepad gamepad;
    OnScreenDriving onScreen;
    glm::vec2 mousePosition{0};
    glm::vec2 mouseDelta{0};
    bool mouseHeld = false;
    bool mouseOnWidget = false;  // the held button came down on a widget, which keeps the press
    std::vector<Touch> touches;

private:
    std::set<Key> held_, down_, up_;
};

}  // namespace hw
