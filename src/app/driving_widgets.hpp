#pragma once
// The play screen's own driving controls: touch buttons (left, right, accelerate, brake) or a
// steering wheel that is dragged round, with two pedals. They take pointers before the
// canvases do and write Input::onScreen.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "app/ui_layout.hpp"
#include "platform/input.hpp"

struct ImDrawList;

namespace hw {

class DrivingWidgets {
public:
    static constexpr float wheelLock = 180;    // degrees of wheel turn to full steer
    static constexpr float wheelReturn = 540;  // degrees per second back to centre once let go

    struct Layout {
        ScreenRect left, right, accelerate, brake;  // touch buttons
        glm::vec2 wheelCentre{0};
        float wheelRadius = 0;
        ScreenRect throttlePedal, brakePedal;
    };
    // In the screen's bottom corners, or inside the rectangles the scene gives the steering
    // part (left and right, or the wheel) and the pedal part (brake and accelerate).
    static Layout layout(glm::vec2 screen, float scale, const ScreenRect* steering = nullptr,
                         const ScreenRect* pedals = nullptr);

    // Shown for this frame with this scheme and layout; hiding or switching lets go of everything.
    void show(bool visible, int scheme, const Layout& layout);
    bool visible() const { return visible_; }
    // True when the pointer went down on one of the controls.
    bool down(int pointer, glm::vec2 at);
    void move(int pointer, glm::vec2 at);
    void up(int pointer);
    // Writes the controls' state; the wheel springs back while nobody holds it.
    void update(double realDelta, OnScreenDriving& out);
    // While nobody holds the wheel it shows where the vehicle's steering is (-1..1 of full
    // lock), so keys and the pad turn it too.
    void showSteering(float share) { steering_ = std::isfinite(share) ? std::clamp(share, -1.f, 1.f) : 0.f; }
    void draw(ImDrawList& dl) const;
    float wheelAngle() const { return wheelAngle_; }
    // Where the controls are drawn now (none while hidden).
    std::vector<ScreenRect> drawnRects() const;

private:
    enum class Part { Left, Right, Accelerate, Brake, Wheel, ThrottlePedal, BrakePedal };
    bool isHeld(Part p) const;
    float pointerAngle(glm::vec2 at) const;

    std::map<int, Part> held_;
    Layout layout_;
    int scheme_ = 0;
    bool visible_ = false;
    float wheelAngle_ = 0;   // degrees, positive to the right
    float grabPointer_ = 0;  // pointer angle when the wheel was grabbed
    float grabWheel_ = 0;    // wheel angle then
    float steering_ = 0;     // the vehicle's steering, -1..1
};

}  // namespace hw
