#pragma once
// Shakes a camera round its resting place for a while: on the space key, or when a control or an
// animation event calls ShakeCamera.

#include <glm/glm.hpp>

#include "platform/component.hpp"

namespace hw {

class CameraShake : public Behaviour {
public:
    Ref<SceneObject> cameraTransform;
    glm::vec3 orignalCameraPos{0};  // local position at rest
    float shakeDuration = 2;        // seconds
    float shakeAmount = 0.7f;
    bool canShake = false;
    bool ShakeOnZero = false;  // put the camera back once
    float _shakeTimer = 0;     // seconds of shaking left

    void describe(Schema& s) override;
    void onStart() override;
    void onFrame() override;

    void ShakeCamera();
    void StartCameraShakeEffect();
};

}  // namespace hw
