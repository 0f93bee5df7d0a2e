/*
 * Turns pointers into driving input and draws the controls they act on. show() sets the scheme and
 * layout that down(), update() and draw() all use, so it has to come before them; down() ties a
 * pointer to one part in held_, move() turns the wheel, and up() lets go. update() reads held_ and
 * the wheel's angle and writes the result for the game. Scheme 2 is the wheel with pedals, and
 * every other value means the four buttons.
 */
#include "app/driving_widgets.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace hw {

namespace {
constexpr float degrees = 57.29578f;

// Distances and sizes are in reference units, scaled by s and measured from the bottom corner
// named by right. At 1280x720 with s = 1, the accelerate button (40, 40, 130, 170, right) runs
// from (1110, 510) to (1240, 680).
ScreenRect box(glm::vec2 screen, float s, float fromLeft, float fromBottom, float w, float h, bool right) {
    float x = right ? screen.x - (fromLeft + w) * s : fromLeft * s;
    float y = screen.y - (fromBottom + h) * s;
    return {{x, y}, {x + w * s, y + h * s}};
}

ImVec2 v(glm::vec2 p) { return {p.x, p.y}; }
}  // namespace

// Works out both schemes each time, whichever is shown. A rectangle from the scene replaces the
// corner placement of its own part only, so steering and pedals can be placed independently.
DrivingWidgets::Layout DrivingWidgets::layout(glm::vec2 screen, float s, const ScreenRect* steering,
                                              const ScreenRect* pedals) {
    Layout l;
    l.left = box(screen, s, 40, 40, 130, 130, false);
    l.right = box(screen, s, 200, 40, 130, 130, false);
    l.accelerate = box(screen, s, 40, 40, 130, 170, true);
    l.brake = box(screen, s, 200, 40, 130, 130, true);
    // Low enough to stay clear of the minimap in the corner above it at 1280x720.
    l.wheelRadius = 125 * s;
    // The margin of 40 is kept to the wheel's rim, not its centre: at 720 high with s = 1 the
    // centre is (165, 555).
    l.wheelCentre = {40 * s + l.wheelRadius, screen.y - 40 * s - l.wheelRadius};
    l.throttlePedal = box(screen, s, 40, 40, 110, 200, true);
    l.brakePedal = box(screen, s, 180, 40, 110, 160, true);
    // Two squares side by side, as big as the rectangle allows, with a gap between.
    auto halves = [](const ScreenRect& r, ScreenRect& a, ScreenRect& b) {
        glm::vec2 size = r.size();
        // Two sides of at most 45% and a gap of 5% stay within the width. A 400x150 rectangle
        // gives squares of 150 with a gap of 20, at x 40 to 190 and 210 to 360. The lower bound of
        // 0 keeps a negative size from turning the squares inside out.
        float side = std::max(0.f, std::min(size.y, size.x * 0.45f));
        glm::vec2 c = r.center();
        float gap = std::max(0.f, size.x * 0.05f);
        a = {{c.x - gap / 2 - side, c.y - side / 2}, {c.x - gap / 2, c.y + side / 2}};
        b = {{c.x + gap / 2, c.y - side / 2}, {c.x + gap / 2 + side, c.y + side / 2}};
    };
    if (steering) {
        halves(*steering, l.left, l.right);
        l.wheelCentre = steering->center();
        l.wheelRadius = std::max(0.f, std::min(steering->size().x, steering->size().y) * 0.5f);
    }
    if (pedals) {
        // The brake takes the left square and the accelerator the right, the same order as in the
        // corner layout.
        halves(*pedals, l.brake, l.accelerate);
        l.brakePedal = l.brake;
        l.throttlePedal = l.accelerate;
    }
    return l;
}

void DrivingWidgets::show(bool visible, int scheme, const Layout& layout) {
    // A pointer still down after a change has lost its part and must go down again to take one, so
    // a finger on a button cannot end up holding something of the other scheme.
    if (visible != visible_ || scheme != scheme_) held_.clear();
    visible_ = visible;
    scheme_ = scheme;
    layout_ = layout;
}

// Searches by part because several pointers may hold the same one; it stays held until the last of
// them is up.
bool DrivingWidgets::isHeld(Part p) const {
    for (auto& [id, part] : held_)
        if (part == p) return true;
    return false;
}

float DrivingWidgets::pointerAngle(glm::vec2 at) const {
    glm::vec2 d = at - layout_.wheelCentre;
    return std::atan2(d.x, -d.y) * degrees;  // 0 straight up, clockwise positive (screen y is down)
}

bool DrivingWidgets::down(int pointer, glm::vec2 at) {
    if (!visible_) return false;
    std::optional<Part> part;
    if (scheme_ == 2) {
        if (glm::length(at - layout_.wheelCentre) <= layout_.wheelRadius)
            part = Part::Wheel;
        else if (layout_.throttlePedal.contains(at))
            part = Part::ThrottlePedal;
        else if (layout_.brakePedal.contains(at))
            part = Part::BrakePedal;
    } else {
        if (layout_.left.contains(at))
            part = Part::Left;
        else if (layout_.right.contains(at))
            part = Part::Right;
        else if (layout_.accelerate.contains(at))
            part = Part::Accelerate;
        else if (layout_.brake.contains(at))
            part = Part::Brake;
    }
    if (!part) return false;
    // Remembers where finger and wheel were, so the wheel turns by the finger's movement from here
    // and does not jump to the finger's angle.
    if (*part == Part::Wheel) {
        grabPointer_ = pointerAngle(at);
        grabWheel_ = wheelAngle_;
    }
    held_[pointer] = *part;
    return true;
}

// Only the wheel follows movement. A finger that slides off a button or pedal keeps it pressed
// until up().
void DrivingWidgets::move(int pointer, glm::vec2 at) {
    auto it = held_.find(pointer);
    if (it == held_.end() || it->second != Part::Wheel) return;
    // From 170 to -170 degrees the plain difference is -340; adding a full turn gives the 20
    // degrees the finger really moved.
    float turn = pointerAngle(at) - grabPointer_;
    // Across the bottom of the wheel the angle jumps by a full turn; keep the short way.
    while (turn > 180) turn -= 360;
    while (turn < -180) turn += 360;
    // With the wheel at its lock of 180, a finger going 30 degrees further and then 10 back leaves
    // it at 170, because the extra 30 are dropped here and not carried in the grab values.
    wheelAngle_ = std::clamp(grabWheel_ + turn, -wheelLock, wheelLock);
    // Re-anchor so a wheel turned past its lock follows the finger back at once.
    grabPointer_ = pointerAngle(at);
    grabWheel_ = wheelAngle_;
}

void DrivingWidgets::up(int pointer) { held_.erase(pointer); }

void DrivingWidgets::update(double realDelta, OnScreenDriving& out) {
    // A stalled frame counts as 0.1 s at most, so the wheel returns by no more than 54 degrees in
    // one update; a delta that is not finite counts as no time.
    float dt = std::isfinite(realDelta) ? float(std::clamp(realDelta, 0.0, 0.1)) : 0.f;
    if (!isHeld(Part::Wheel)) {
        // At 60 frames a second this is 9 degrees a frame, so a wheel at full lock is centred
        // after 20 frames. The bounds at 0 stop it from swinging past the centre.
        float back = wheelReturn * dt;
        wheelAngle_ = wheelAngle_ > 0 ? std::max(0.f, wheelAngle_ - back) : std::min(0.f, wheelAngle_ + back);
    }
    // Fields of the scheme not shown are written as released, and all of them while hidden, so no
    // press from an earlier frame stays behind in out.
    bool touch = visible_ && scheme_ != 2, wheel = visible_ && scheme_ == 2;
    out.left = touch && isHeld(Part::Left);
    out.right = touch && isHeld(Part::Right);
    out.accelerate = touch && isHeld(Part::Accelerate);
    out.brake = touch && isHeld(Part::Brake);
    // Full lock either way gives 1 or -1, and 90 degrees gives 0.5.
    out.wheel = wheel ? wheelAngle_ / wheelLock : 0.f;
    out.throttlePedal = wheel && isHeld(Part::ThrottlePedal) ? 1.f : 0.f;
    out.brakePedal = wheel && isHeld(Part::BrakePedal) ? 1.f : 0.f;
}

std::vector<ScreenRect> DrivingWidgets::drawnRects() const {
    if (!visible_) return {};
    const Layout& l = layout_;
    if (scheme_ != 2) return {l.left, l.right, l.accelerate, l.brake};
    glm::vec2 r(l.wheelRadius);
    // The wheel is reported as the square round its circle, though down() takes only the circle
    // itself.
    return {{l.wheelCentre - r, l.wheelCentre + r}, l.throttlePedal, l.brakePedal};
}

void DrivingWidgets::draw(ImDrawList& dl) const {
    if (!visible_) return;
    auto button = [&](const ScreenRect& r, bool held, ImU32 tint) {
        dl.AddRectFilled(v(r.min), v(r.max), held ? IM_COL32(255, 255, 255, 150) : IM_COL32(20, 24, 30, 120),
                         r.size().x * 0.18f);
        dl.AddRect(v(r.min), v(r.max), tint, r.size().x * 0.18f, 0, std::max(1.f, r.size().x * 0.03f));
    };
    auto arrow = [&](const ScreenRect& r, glm::vec2 dir, ImU32 c) {
        glm::vec2 m = r.center(), side{-dir.y, dir.x};
        // The tip lies k ahead of the centre and the base 0.6 k behind it, with side as dir turned
        // by a quarter, so one shape serves all four directions.
        float k = std::min(r.size().x, r.size().y) * 0.3f;
        dl.AddTriangleFilled(v(m + dir * k), v(m - dir * k * 0.6f + side * k), v(m - dir * k * 0.6f - side * k), c);
    };
    const ImU32 white = IM_COL32(255, 255, 255, 230), green = IM_COL32(80, 220, 120, 230),
                red = IM_COL32(240, 80, 70, 230);
    const Layout& l = layout_;
    if (scheme_ != 2) {
        button(l.left, isHeld(Part::Left), white);
        arrow(l.left, {-1, 0}, white);
        button(l.right, isHeld(Part::Right), white);
        arrow(l.right, {1, 0}, white);
        button(l.accelerate, isHeld(Part::Accelerate), green);
        arrow(l.accelerate, {0, -1}, green);
        button(l.brake, isHeld(Part::Brake), red);
        arrow(l.brake, {0, 1}, red);
        return;
    }
    // Once let go, the picture follows the vehicle's steering and not wheelAngle_, which springs
    // back on its own in update().
    float shown = isHeld(Part::Wheel) ? wheelAngle_ : steering_ * wheelLock;
    float r = l.wheelRadius, a = shown / degrees;
    glm::vec2 c = l.wheelCentre;
    // Takes an angle in radians clockwise from the wheel's top and adds the current turn, so the
    // spokes and the top mark rotate together.
    auto at = [&](float ang, float rad) { return c + rad * glm::vec2(std::sin(ang + a), -std::cos(ang + a)); };
    dl.AddCircle(v(c), r * 0.9f, IM_COL32(30, 30, 34, 230), 48, r * 0.16f);
    dl.AddCircle(v(c), r * 0.9f, IM_COL32(120, 120, 130, 200), 48, r * 0.03f);
    for (float spoke : {-1.9f, 1.9f, 3.14159f})
        dl.AddLine(v(at(spoke, r * 0.18f)), v(at(spoke, r * 0.82f)), IM_COL32(40, 40, 46, 230), r * 0.12f);
    dl.AddCircleFilled(v(c), r * 0.22f, IM_COL32(50, 50, 56, 240), 32);
    dl.AddCircleFilled(v(at(0, r * 0.9f)), r * 0.07f, IM_COL32(255, 196, 52, 255), 16);  // top mark
    auto pedal = [&](const ScreenRect& p, bool held, ImU32 tint) {
        dl.AddRectFilled(v(p.min), v(p.max), held ? IM_COL32(90, 90, 96, 230) : IM_COL32(40, 40, 46, 210), 12);
        // The ribs start at 15% of the height and step by 14% while above 90%, which makes six,
        // the last at 85%.
        for (float y = p.min.y + p.size().y * 0.15f; y < p.max.y - p.size().y * 0.1f; y += p.size().y * 0.14f)
            dl.AddLine({p.min.x + p.size().x * 0.15f, y}, {p.max.x - p.size().x * 0.15f, y}, tint, 3);
    };
    pedal(l.throttlePedal, isHeld(Part::ThrottlePedal), green);
    pedal(l.brakePedal, isHeld(Part::BrakePedal), red);
}

}  // namespace hw
