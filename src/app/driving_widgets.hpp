#pragma once
// The play screen's own driving controls: touch buttons (left, right, accelerate, brake) or a
// steering wheel that is dragged round, with two pedals. They take pointers before the
// canvases do and write Input::onScreen.

#include <map>
#include <optional>

#include "app/ui_layout.hpp"
#include "platform/input.hpp"

struct ImDrawList;

namespace hw {

class DrivingWidgets {
public:
    static constexpr float wheelLock = 180;  // degrees of wheel turn to full steer
    static constexpr float wheelReturn = 540;  // degrees per second back to centre once let go

    struct Layout {
        ScreenRect left, right, accelerate, brake;  // touch buttons
        glm::vec2 wheelCentre{0};
        float wheelRadius = 0;
        ScreenRect throttlePedal, brakePedal;
    };
    static Layout layout(glm::vec2 screen, float scale);

    // Shown for this frame with this scheme and size; hiding or switching lets go of everything.
    void show(bool visible, int scheme, glm::vec2 screen, float scale);
    bool visible() const { return visible_; }
    // True when the pointer went down on one of the controls.
    bool down(int pointer, glm::vec2 at);
    void move(int pointer, glm::vec2 at);
    void up(int pointer);
    // Writes the controls' state; the wheel springs back while nobody holds it.
    void update(double realDelta, OnScreenDriving& out);
    void draw(ImDrawList& dl) const;
    float wheelAngle() const { return wheelAngle_; }

private:
    enum class Part { Left, Right, Accelerate, Brake, Wheel, ThrottlePedal, BrakePedal };
    bool isHeld(Part p) const;
    float pointerAngle(glm::vec2 at) const;

    std::map<int, Part> held_;
    Layout layout_;
    int scheme_ = 0;
    bool visible_ = false;
    float wheelAngle_ = 0;      // degrees, positive to the right
    float grabPointer_ = 0;     // pointer angle when the wheel was grabbed
    float grabWheel_ = 0;       // wheel angle then
};

}  // namespace hw
