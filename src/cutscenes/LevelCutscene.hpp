#pragma once
// First-mode level 1 (index 0): the animal cage lifted by the crane hook onto the truck, and at
// the delivery the cage opening and the gorilla running off.

#include "cutscenes/CutsceneDirector.hpp"

namespace hw {

class LevelCutscene : public CutsceneDirector {
public:
    Ref<SceneObject> CraneParent;
    Ref<SceneObject> PropObject;
    Ref<SceneObject> CutSceneCamera;
    Ref<SceneObject> LevelPickup;
    Ref<Animator> CutsceneAnim;
    Ref<Animator> Gorilla;
    Ref<Animator> Cage;
    Ref<Animator> GorillaRunAnim;
    Ref<SceneObject> LevelPickupCamera;
    Ref<SceneObject> LevelDropCamera;
    Ref<SceneObject> TruckPositionReset;
    Ref<SceneObject> Level1TruckDropPosition;

    void describe(Schema& s) override;
    void onCreate() override;

    void StartLevelCutscene();
    void PlayerReset();
    void PickObject();
    void DropObject();
    void OnCutSceneComplete();
    void PropObjectPosition();
    void PlayerResetOnDrop();
    void OnLevelDrop();
    void OnLevelCompletion();
    void GorillaRun();
    void resetTruck() override { PlayerReset(); }
    void startLoading() override { StartLevelCutscene(); }
    void filmDrop() override { OnLevelDrop(); }
    void finishLevel() override { OnLevelCompletion(); }
};

}  // namespace hw
