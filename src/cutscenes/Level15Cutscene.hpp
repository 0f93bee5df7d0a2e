#pragma once
// First-mode level 12 (index 11): the cement pipe lifted by the crane hook onto the truck.

#include "cutscenes/CutsceneDirector.hpp"

namespace hw {

class Level15Cutscene : public CutsceneDirector {
public:
    Ref<SceneObject> CraneParent;
    Ref<SceneObject> PropObject;
    Ref<SceneObject> CutSceneCamera;
    Ref<SceneObject> LevelPickup;
    Ref<Animator> CutsceneAnim;
    Ref<SceneObject> LevelPickupCamera;
    Ref<SceneObject> TruckPositionReset;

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
