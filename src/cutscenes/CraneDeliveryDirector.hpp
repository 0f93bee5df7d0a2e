#pragma once
// The crane scenes that also film the delivery and park the loaded truck: the hook lifts the
// cargo onto one load point of the truck; once loaded the truck is parked at
// LevelTruckPositionAfterPick, and OnLevelDrop films the delivery. Level12CutScene and
// Level14CutScene differ only in that load point.

#include <string>

#include "cutscenes/CutsceneDirector.hpp"

namespace hw {

class CraneDeliveryDirector : public CutsceneDirector {
public:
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

    void StartLevelCutscene();
    void PlayerReset();
    void resetTruck() override { PlayerReset(); }
    void startLoading() override { StartLevelCutscene(); }
    void PickObject();
    void DropObject();
    void OnCutSceneComplete();
    void PropObjectPosition();
    void PlayerResetAfterPick();
    void PlayerResetOnDrop();
    void OnLevelDrop();
    void filmDrop() override { OnLevelDrop(); }

protected:
    // The load point and its name for the fault lines ("MedicalBoxParent").
    CraneDeliveryDirector(LoadPoint loadPoint, const char* loadPointName);

private:
    LoadPoint loadPoint_;
    std::string setDown_, snap_;
};

}  // namespace hw
