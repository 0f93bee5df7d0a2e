#pragma once
// First-mode levels 9 and 10 (indices 8 and 9): timber, or the wrecked car, lifted on its own
// carrier onto the truck; the truck then takes over again through SwitchToTruckAfterWoodLoad.
// LevelIndex picks the truck's load point; for any other level the cargo stays where it is.

#include "cutscenes/CutsceneDirector.hpp"

namespace hw {

class Level9CutScene : public CutsceneDirector {
public:
    Ref<SceneObject> WoodObject;
    Ref<SceneObject> WoodParent;
    Ref<SceneObject> CutSceneCamera;
    Ref<Animator> CutsceneAnim;
    Ref<SceneObject> TruckPositionReset;
    Ref<SceneObject> CutSceneCameraPosition;
    int LevelIndex = 0;

    void describe(Schema& s) override;
    void onCreate() override;
    void onStart() override;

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
