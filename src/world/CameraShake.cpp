#include "world/CameraShake.hpp"

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"

namespace hw {

namespace {

glm::vec3 insideUnitSphere(Engine& e) {
    for (;;) {
        glm::vec3 p(e.randomRange(-1.f, 1.f), e.randomRange(-1.f, 1.f), e.randomRange(-1.f, 1.f));
        if (glm::dot(p, p) <= 1) return p;
    }
}

}  // namespace

void CameraShake::describe(Schema& s) {
    s.field("cameraTransform", cameraTransform);
    s.field("orignalCameraPos", orignalCameraPos);
    s.field("shakeDuration", shakeDuration);
    s.field("shakeAmount", shakeAmount);
    s.field("canShake", canShake);
    s.field("ShakeOnZero", ShakeOnZero);
    s.field("_shakeTimer", _shakeTimer);
    s.op("ShakeCamera", &CameraShake::ShakeCamera);
    s.op("StartCameraShakeEffect", &CameraShake::StartCameraShakeEffect);
}

void CameraShake::onStart() { orignalCameraPos = cameraTransform->localPosition(); }

void CameraShake::onFrame() {
    if (engine().input().wentDown(Key::Space)) {
        ShakeCamera();
        StartCameraShakeEffect();
    } else if (canShake) {
        StartCameraShakeEffect();
    }
    if (ShakeOnZero) {
        engine().log().print("ShakeResetPosition");
        // The resting place is a local position: put back as such, so a camera that rides on a
        // vehicle returns to its seat and not to a point near the map's origin.
        cameraTransform->setLocalPosition(orignalCameraPos);
        ShakeOnZero = false;
    }
}

void CameraShake::ShakeCamera() {
    canShake = true;
    _shakeTimer = shakeDuration;
}

// The offset scales with the frame time, so the shake is smaller at higher frame rates; when the
// timer runs out the camera stays where the last step put it.
void CameraShake::StartCameraShakeEffect() {
    if (_shakeTimer <= 0) return;
    engine().log().print("CheckShakeAmount");
    float dt = static_cast<float>(engine().deltaTime());
    cameraTransform->setLocalPosition(orignalCameraPos + insideUnitSphere(engine()) * shakeAmount * dt);
    _shakeTimer -= dt;
}

}  // namespace hw
