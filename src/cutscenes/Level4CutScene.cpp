/*
 * Plays the helicopter's loading clip and then fixes the helicopter to the truck.
 * StartLevelCutscene4 starts the clip, shows the camera and places the truck; OnCutSceneComplete
 * gives control back and schedules CheckPlacement, which does the attaching.
 */
#include "cutscenes/Level4CutScene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

void Level4CutScene::describe(Schema& s) {
    using C = Level4CutScene;
    s.field("HeliObject", HeliObject);
    s.field("CutSceneCamera", CutSceneCamera);
    s.field("LevelPickup", LevelPickup);
    s.field("CutsceneAnim", CutsceneAnim);
    s.field("Level4TruckPosition", Level4TruckPosition);
    s.op("StartLevelCutscene4", &C::StartLevelCutscene4);
    s.op("PlayerReset", &C::PlayerReset);
    s.op("DropObject", &C::DropObject);
    s.op("OnCutSceneComplete", &C::OnCutSceneComplete);
    s.op("PropObjectPosition", &C::PropObjectPosition);
    s.op("CheckPlacement", &C::CheckPlacement);
}

void Level4CutScene::onCreate() { idle(CutsceneAnim, CutSceneCamera); }

void Level4CutScene::PlayerReset() { moveTruckTo(Level4TruckPosition, "Level4TruckPosition"); }

// The camera keeps the pose the scene data gives it.
void Level4CutScene::StartLevelCutscene4() {
    playClip(CutsceneAnim);
    showCamera(CutSceneCamera);
    PlayerReset();
    // Only the end is listed: in this file DropObject is called from CheckPlacement, after the
    // scene is over.
    ensureSceneEnds(CutsceneAnim, {"OnCutSceneComplete"});
}

void Level4CutScene::DropObject() {
    setDownOn(HeliObject, &PlayerObjects::HelicopterParent, "HeliObject to HelicopterParent");
}

void Level4CutScene::OnCutSceneComplete() {
    cameraButtonOn();
    handOver(CutSceneCamera, true, true);
    // Switched off before CheckPlacement is due, so the clip no longer animates while the
    // helicopter is attached and snapped.
    step("CutsceneAnim stopped", [&] { CutsceneAnim->setEnabled(false); });
    show(LevelPickup, false, "LevelPickup");
    invoke("CheckPlacement", 0.1);
}

void Level4CutScene::PropObjectPosition() {
    snapTo(HeliObject, &PlayerObjects::HelicopterPosition, "HeliObject at HelicopterPosition");
}

void Level4CutScene::CheckPlacement() {
    // Attach first and snap second, so that HelicopterPosition has the last word on the pose.
    DropObject();
    PropObjectPosition();
}

}  // namespace hw
