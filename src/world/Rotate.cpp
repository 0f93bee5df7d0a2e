/*
 * Eases the turn `x` towards a target each frame, then swings the object round vehicleRoot by that
 * many degrees about the vertical axis. The target comes from the mouse, a single finger or the
 * idle drift. The finger's id and place are stored after use, so the next frame can measure its
 * movement.
 */
#include "world/Rotate.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine.hpp"
#include "platform/render.hpp"
#include "platform/scene_object.hpp"

namespace hw {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

// The horizontal mouse axis counts a tenth per pixel moved.
constexpr float MouseAxisPerPixel = 0.1f;

}  // namespace

void Rotate::describe(Schema& s) {
    s.field("vehicleRoot", vehicleRoot);
    s.field("cameraRotateSpeed", cameraRotateSpeed);
    s.field("x", x);
    s.field("y", y);
    s.field("checkbutton", checkbutton);
}

// Presses that came down on a widget (the garage's buttons) belong to it: they neither turn nor
// zoom the view.
void Rotate::onFrame() {
    Engine& e = engine();
    const Input& in = e.input();
    float dt = static_cast<float>(e.deltaTime());
    Camera* view = Camera::main(e.scene());
    std::vector<const Touch*> touches;
    for (const Touch& t : in.touches)
        if (!t.onWidget) touches.push_back(&t);
    if (checkbutton) {
        if (in.mouseHeld && !in.mouseOnWidget) {
            float axis = std::clamp(in.mouseDelta.x * MouseAxisPerPixel, -2.f, 2.f);
            // A 30 pixel drag gives 3, held to 2; at speed 5 the target is 10 degrees, approached
            // by a share of dt * 5.
            x = lerp(x, axis * cameraRotateSpeed, dt * 5);
            if (view) view->fieldOfView = 40;
        } else {
            x = lerp(x, cameraRotateSpeed * 0.01f, dt * 5);
            if (view) view->fieldOfView = 60;
        }
    } else if (touches.size() == 1) {
        const Touch& t = *touches.front();
        // A finger not seen last frame counts as unmoved, so a new press cannot jerk the view.
        float moved = t.id == touchId_ ? t.position.x - touchAt_.x : 0;
        if (t.phase == Touch::Moved) {
            x = lerp(x, std::clamp(moved, -2.f, 2.f) * cameraRotateSpeed, dt * 3);
            if (view) view->fieldOfView = lerp(std::clamp(view->fieldOfView, 40.f, 60.f), 60, dt);
        }
    } else {
        x = lerp(x, cameraRotateSpeed * 0.02f, dt * 3);
        if (view) view->fieldOfView = lerp(view->fieldOfView, 60, dt);
    }
    if (touches.size() == 1) {
        touchId_ = touches.front()->id;
        touchAt_ = touches.front()->position;
    } else {
        // With no finger or several, the next single one starts afresh.
        touchId_ = -1;
    }
    object().rotateAround(vehicleRoot->position(), {0, 1, 0}, x);
}

}  // namespace hw
