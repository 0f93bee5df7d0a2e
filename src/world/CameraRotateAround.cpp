/*
 * Turns one object about another's current position each frame while CheckForRotate is set.
 */
#include "world/CameraRotateAround.hpp"

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"

namespace hw {

CameraRotateAround* CameraRotateAround::instance = nullptr;

void CameraRotateAround::describe(Schema& s) {
    s.field("RotateCamera", RotateCamera);
    s.field("Player", Player);
    s.field("CheckForRotate", CheckForRotate);
    s.field("speed", speed);
}

void CameraRotateAround::onFrame() {
    if (!CheckForRotate) return;
    // Scaling by frame time keeps the pace steady: 40 degrees per second over 0.02 s is 0.8
    // degrees.
    RotateCamera->rotateAround(Player->position(), {0, 1, 0}, speed * static_cast<float>(engine().deltaTime()));
}

}  // namespace hw
