#pragma once
// First-mode level 3 (index 2): the shark lifted on its strap into the fish tank trailer. The
// pick-up stage parks the truck at Level3TruckPosition, so the start does not move it.

#include "cutscenes/CutsceneDirector.hpp"

namespace hw {

class Level3CutScene : public CutsceneDirector {
public:
    Ref<SceneObject> CraneParent;
    Ref<SceneObject> PropObject;
    Ref<SceneObject> CutSceneCamera;
    Ref<SceneObject> LevelPickup;
    Ref<SceneObject> GripStrip;
    Ref<Animator> CutsceneAnim;
    Ref<SceneObject> LevelPickupCamera;
    Ref<SceneObject> LevelDropCamera;
    Ref<SceneObject> TruckPositionReset;
    Ref<SceneObject> Level3TruckPosition;

    void describe(Schema& s) override;
    void onCreate() override;

    void StartLevelCutscene();
    void PlayerReset();
    void PickObject();
    void DropObject();
    void OnCutSceneComplete();
    void PropObjectPosition();
    void OnLevelDrop();
    void startLoading() override { StartLevelCutscene(); }
    void filmDrop() override { OnLevelDrop(); }
    // The shark is lifted where the truck stands at Level3TruckPosition.
    void resetTruck() override { moveTruckTo(Level3TruckPosition, "Level3TruckPosition"); }
};

}  // namespace hw
