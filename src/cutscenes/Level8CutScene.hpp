#pragma once
// First-mode level 8 (index 7): the train engine lifted on its own carrier onto the truck; the
// truck then takes over again through SwitchToTruckAfterTrainLoad.

#include "cutscenes/CutsceneDirector.hpp"

namespace hw {

class Level8CutScene : public CutsceneDirector {
public:
    Ref<SceneObject> TrainObject;
    Ref<SceneObject> TrainParent;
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
