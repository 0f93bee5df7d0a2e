#pragma once
// The carrier view of first-mode levels 5 and 13 (indices 4 and 12): a camera and its pose, which
// the pick-up stage and the car sequences of PlayerObjects show and hide through the level root.

#include "platform/scene_object.hpp"
#include "play/LevelDirector.hpp"

namespace hw {

class Level5CutScene : public LevelDirector {
public:
    Ref<SceneObject> CutSceneCamera;
    Ref<SceneObject> LevelPickupCamera;

    void describe(Schema& s) override;

    SceneObject* loadingCamera() override { return CutSceneCamera.get(); }
    SceneObject* pickupView() override { return LevelPickupCamera.get(); }
};

}  // namespace hw
