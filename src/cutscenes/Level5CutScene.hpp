#pragma once
// The carrier view of first-mode levels 5 and 13 (indices 4 and 12): a camera and its pose, which
// the pick-up stage and the car sequences of PlayerObjects show and hide by these field names.

#include "platform/component.hpp"

namespace hw {

class Level5CutScene : public Behaviour {
public:
    Ref<SceneObject> CutSceneCamera;
    Ref<SceneObject> LevelPickupCamera;
    static Level5CutScene* instance;

    void describe(Schema& s) override;
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace hw
