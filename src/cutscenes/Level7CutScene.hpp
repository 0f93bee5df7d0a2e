#pragma once
// First-mode level 7 (index 6): the water tank lifted on its own carrier onto the truck.

#include "cutscenes/CutsceneDirector.hpp"

namespace hw {

class Level7CutScene : public CutsceneDirector {
public:
    Ref<SceneObject> WaterTankObject;
    Ref<SceneObject> WaterTankParent;
    Ref<SceneObject> CutSceneCamera;
    Ref<Animator> CutsceneAnim;
    Ref<SceneObject> TruckPositionReset;
    Ref<SceneObject> CutSceneCameraPosition;

    void describe(Schema& s) override;
    void onCreate() override;

    void StartLevelCutscene();
    void PlayerReset();
    void resetTruck() override { PlayerReset(); }
    void startLoading() override { StartLevelCutscene(); }
    void PickObject();
    void DropObject();
    void OnCutSceneComplete();
    void PropObjectPosition();
};

}  // namespace hw
