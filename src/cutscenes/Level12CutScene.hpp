#pragma once
// First-mode level 15 (index 14): the medical crate lifted by the crane hook onto the truck; once
// loaded the truck is parked at LevelTruckPositionAfterPick, and OnLevelDrop films the delivery.

#include "cutscenes/CutsceneDirector.hpp"

namespace hw {

class Level12CutScene : public CutsceneDirector {
public:
    static Level12CutScene* instance;
    Ref<SceneObject> CraneParent;
    Ref<SceneObject> PropObject;
    Ref<SceneObject> CutSceneCamera;
    Ref<SceneObject> LevelPickup;
    Ref<Animator> CutsceneAnim;
    Ref<SceneObject> LevelPickupCamera;
    Ref<SceneObject> LevelDropCamera;
    Ref<SceneObject> TruckPositionReset;
    Ref<SceneObject> LevelTruckDropPosition;
    Ref<SceneObject> LevelTruckPositionAfterPick;

    void describe(Schema& s) override;
    void onCreate() override;
    void onDestroy() override;

    void StartLevelCutscene();
    void PlayerReset();
    void PickObject();
    void DropObject();
    void OnCutSceneComplete();
    void PropObjectPosition();
    void PlayerResetAfterPick();
    void PlayerResetOnDrop();
    void OnLevelDrop();
};

}  // namespace hw
