#include "cutscenes/Level12CutScene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

Level12CutScene* Level12CutScene::instance = nullptr;

void Level12CutScene::describe(Schema& s) {
    using C = Level12CutScene;
    s.field("CraneParent", CraneParent);
    s.field("PropObject", PropObject);
    s.field("CutSceneCamera", CutSceneCamera);
    s.field("LevelPickup", LevelPickup);
    s.field("CutsceneAnim", CutsceneAnim);
    s.field("LevelPickupCamera", LevelPickupCamera);
    s.field("LevelDropCamera", LevelDropCamera);
    s.field("TruckPositionReset", TruckPositionReset);
    s.field("LevelTruckDropPosition", LevelTruckDropPosition);
    s.field("LevelTruckPositionAfterPick", LevelTruckPositionAfterPick);
    s.op("StartLevelCutscene", &C::StartLevelCutscene);
    s.op("PlayerReset", &C::PlayerReset);
    s.op("PickObject", &C::PickObject);
    s.op("DropObject", &C::DropObject);
    s.op("OnCutSceneComplete", &C::OnCutSceneComplete);
    s.op("PropObjectPosition", &C::PropObjectPosition);
    s.op("PlayerResetAfterPick", &C::PlayerResetAfterPick);
    s.op("PlayerResetOnDrop", &C::PlayerResetOnDrop);
    s.op("OnLevelDrop", &C::OnLevelDrop);
}

void Level12CutScene::onCreate() {
    instance = this;
    idle(CutsceneAnim, CutSceneCamera);
}

void Level12CutScene::onDestroy() {
    if (instance == this) instance = nullptr;
}

void Level12CutScene::PlayerReset() { moveTruckTo(TruckPositionReset, "TruckPositionReset"); }

void Level12CutScene::StartLevelCutscene() {
    PlayerReset();
    playClip(CutsceneAnim);
    showCamera(CutSceneCamera, &LevelPickupCamera, "LevelPickupCamera");
    ensureSceneEnds(CutsceneAnim, {"PickObject", "DropObject", "OnCutSceneComplete"});
}

void Level12CutScene::PickObject() { carry(PropObject, CraneParent, "PropObject to CraneParent"); }

void Level12CutScene::DropObject() {
    setDownOn(PropObject, &PlayerObjects::MedicalBoxParent, "PropObject to MedicalBoxParent");
}

void Level12CutScene::OnCutSceneComplete() {
    cameraButtonOn();
    stageGroup(1, false);
    stageGroup(2, true);
    handBack();
    show(CutSceneCamera, false, "CutSceneCamera");
    show(LevelPickup, false, "LevelPickup");
    PropObjectPosition();
    PlayerResetAfterPick();
}

// The load point is its own pose: the medical crate sits exactly on it.
void Level12CutScene::PropObjectPosition() {
    snapTo(PropObject, &PlayerObjects::MedicalBoxParent, "PropObject at MedicalBoxParent");
}

void Level12CutScene::PlayerResetAfterPick() {
    moveTruckTo(LevelTruckPositionAfterPick, "LevelTruckPositionAfterPick");
}

void Level12CutScene::PlayerResetOnDrop() { moveTruckTo(LevelTruckDropPosition, "LevelTruckDropPosition"); }

void Level12CutScene::OnLevelDrop() {
    PlayerResetOnDrop();
    showCamera(CutSceneCamera, &LevelDropCamera, "LevelDropCamera");
}

}  // namespace hw
