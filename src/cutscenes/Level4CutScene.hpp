#pragma once
// First-mode level 4 (index 3): the helicopter set down on the truck by its own clip. Nothing
// lifts it; 0.1 s after the scene ends "CheckPlacement" fixes it to the truck.

#include "cutscenes/CutsceneDirector.hpp"

namespace hw {

class Level4CutScene : public CutsceneDirector {
public:
    Ref<SceneObject> HeliObject;
    Ref<SceneObject> CutSceneCamera;
    Ref<SceneObject> LevelPickup;
    Ref<Animator> CutsceneAnim;
    Ref<SceneObject> Level4TruckPosition;

    void describe(Schema& s) override;
    void onCreate() override;

    void StartLevelCutscene4();
    void PlayerReset();
    void DropObject();
    void OnCutSceneComplete();
    void PropObjectPosition();
    void CheckPlacement();
    void resetTruck() override { PlayerReset(); }
    void startLoading() override { StartLevelCutscene4(); }
};

}  // namespace hw
