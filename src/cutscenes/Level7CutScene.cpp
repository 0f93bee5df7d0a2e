#include "cutscenes/Level7CutScene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

void Level7CutScene::describe(Schema& s) {
    using C = Level7CutScene;
    s.field("WaterTankObject", WaterTankObject);
    s.field("WaterTankParent", WaterTankParent);
    s.field("CutSceneCamera", CutSceneCamera);
    s.field("CutsceneAnim", CutsceneAnim);
    s.field("TruckPositionReset", TruckPositionReset);
    s.field("CutSceneCameraPosition", CutSceneCameraPosition);
    s.op("StartLevelCutscene", &C::StartLevelCutscene);
    s.op("PlayerReset", &C::PlayerReset);
    s.op("PickObject", &C::PickObject);
    s.op("DropObject", &C::DropObject);
    s.op("OnCutSceneComplete", &C::OnCutSceneComplete);
    s.op("PropObjectPosition", &C::PropObjectPosition);
}

void Level7CutScene::onCreate() { idle(CutsceneAnim, CutSceneCamera); }

void Level7CutScene::PlayerReset() { moveTruckTo(TruckPositionReset, "TruckPositionReset"); }

void Level7CutScene::StartLevelCutscene() {
    startLifting(TruckPositionReset, "TruckPositionReset", CutsceneAnim, CutSceneCamera, CutSceneCameraPosition,
                 "CutSceneCameraPosition");
}

void Level7CutScene::PickObject() { carry(WaterTankObject, WaterTankParent, "WaterTankObject to WaterTankParent"); }

void Level7CutScene::DropObject() {
    setDownOn(WaterTankObject, &PlayerObjects::WaterTankParent, "WaterTankObject to the truck's WaterTankParent");
}

// The level has no pick-up marker to hide.
void Level7CutScene::OnCutSceneComplete() {
    cameraButtonOn();
    handOver(CutSceneCamera, true, true);
    PropObjectPosition();
}

void Level7CutScene::PropObjectPosition() {
    snapTo(WaterTankObject, &PlayerObjects::WaterTankPosition, "WaterTankObject at WaterTankPosition");
}

}  // namespace hw
