#include "cutscenes/Level14CutScene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

Level14CutScene* Level14CutScene::instance = nullptr;

void Level14CutScene::describe(Schema& s) {
    using C = Level14CutScene;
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

void Level14CutScene::onCreate() {
    instance = this;
    idle(CutsceneAnim, CutSceneCamera);
}

void Level14CutScene::onDestroy() {
    if (instance == this) instance = nullptr;
}

void Level14CutScene::PlayerReset() { moveTruckTo(TruckPositionReset, "TruckPositionReset"); }

void Level14CutScene::StartLevelCutscene() {
    PlayerReset();
    playClip(CutsceneAnim);
    showCamera(CutSceneCamera, &LevelPickupCamera, "LevelPickupCamera");
    ensureSceneEnds(CutsceneAnim, {"PickObject", "DropObject", "OnCutSceneComplete"});
}

void Level14CutScene::PickObject() { carry(PropObject, CraneParent, "PropObject to CraneParent"); }

void Level14CutScene::DropObject() {
    setDownOn(PropObject, &PlayerObjects::ContainerParent, "PropObject to ContainerParent");
}

void Level14CutScene::OnCutSceneComplete() {
    cameraButtonOn();
    stageGroup(1, false);
    stageGroup(2, true);
    handBack();
    show(CutSceneCamera, false, "CutSceneCamera");
    show(LevelPickup, false, "LevelPickup");
    PropObjectPosition();
    PlayerResetAfterPick();
}

// The load point is its own pose: the container sits exactly on it.
void Level14CutScene::PropObjectPosition() {
    snapTo(PropObject, &PlayerObjects::ContainerParent, "PropObject at ContainerParent");
}

void Level14CutScene::PlayerResetAfterPick() {
    moveTruckTo(LevelTruckPositionAfterPick, "LevelTruckPositionAfterPick");
}

void Level14CutScene::PlayerResetOnDrop() { moveTruckTo(LevelTruckDropPosition, "LevelTruckDropPosition"); }

void Level14CutScene::OnLevelDrop() {
    PlayerResetOnDrop();
    showCamera(CutSceneCamera, &LevelDropCamera, "LevelDropCamera");
}

}  // namespace hw
