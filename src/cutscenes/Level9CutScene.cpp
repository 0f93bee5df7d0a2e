#include "cutscenes/Level9CutScene.hpp"

#include "missions/PlayerObjects.hpp"
#include "platform/engine.hpp"
#include "platform/save_store.hpp"
#include "shell/save_keys.hpp"

namespace hw {

void Level9CutScene::describe(Schema& s) {
    using C = Level9CutScene;
    s.field("WoodObject", WoodObject);
    s.field("WoodParent", WoodParent);
    s.field("CutSceneCamera", CutSceneCamera);
    s.field("CutsceneAnim", CutsceneAnim);
    s.field("TruckPositionReset", TruckPositionReset);
    s.field("CutSceneCameraPosition", CutSceneCameraPosition);
    s.field("LevelIndex", LevelIndex);
    s.op("StartLevelCutscene", &C::StartLevelCutscene);
    s.op("PlayerReset", &C::PlayerReset);
    s.op("PickObject", &C::PickObject);
    s.op("DropObject", &C::DropObject);
    s.op("OnCutSceneComplete", &C::OnCutSceneComplete);
    s.op("PropObjectPosition", &C::PropObjectPosition);
}

void Level9CutScene::onCreate() { idle(CutsceneAnim, CutSceneCamera); }

void Level9CutScene::onStart() { LevelIndex = engine().saves().getInt(keys::LevelIndexForklift); }

void Level9CutScene::PlayerReset() { moveTruckTo(TruckPositionReset, "TruckPositionReset"); }

void Level9CutScene::StartLevelCutscene() {
    startLifting(TruckPositionReset, "TruckPositionReset", CutsceneAnim, CutSceneCamera, CutSceneCameraPosition,
                 "CutSceneCameraPosition");
}

void Level9CutScene::PickObject() { carry(WoodObject, WoodParent, "WoodObject to WoodParent"); }

void Level9CutScene::DropObject() {
    if (LevelIndex == 8) setDownOn(WoodObject, &PlayerObjects::WoodParent, "WoodObject to the truck's WoodParent");
    if (LevelIndex == 9) setDownOn(WoodObject, &PlayerObjects::AccidentCarParent, "WoodObject to AccidentCarParent");
}

// Stage group 1 stays as it is.
void Level9CutScene::OnCutSceneComplete() {
    cameraButtonOn();
    handOver(CutSceneCamera, false, true);
    PropObjectPosition();
    step("PlayerObjects.SwitchToTruckAfterWoodLoad", [&] { player().SwitchToTruckAfterWoodLoad(); });
}

void Level9CutScene::PropObjectPosition() {
    if (LevelIndex == 8) snapTo(WoodObject, &PlayerObjects::WoodPosition, "WoodObject at WoodPosition");
    if (LevelIndex == 9) snapTo(WoodObject, &PlayerObjects::AccidentCarPosition, "WoodObject at AccidentCarPosition");
}

}  // namespace hw
