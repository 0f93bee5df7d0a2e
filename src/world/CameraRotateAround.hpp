#pragma once
// Orbits a camera round the player's vehicle about the world's up axis while a flag is set (the
// garage and level-end views).

#include "platform/component.hpp"

namespace hw {

class CameraRotateAround : public Behaviour {
public:
    static CameraRotateAround* instance;
    Ref<SceneObject> RotateCamera;
    Ref<SceneObject> Player;  // the orbit centre
    bool CheckForRotate = false;
    float speed = 40;  // degrees per second

    void describe(Schema& s) override;
    void onCreate() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void onFrame() override;
};

}  // namespace hw
