/*
 * Films a crane lift into the trailer and, later, the drop. Loading goes from StartLevelCutscene
 * through PickObject and DropObject to OnCutSceneComplete, which clears the scene's props, places
 * the cargo and moves the truck. OnLevelDrop reuses the same camera with a second pose. The truck
 * uses two separate places, one for the lift and one for afterwards.
 */
#include "cutscenes/Level3CutScene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

void Level3CutScene::describe(Schema& s) {
    using C = Level3CutScene;
    s.field("CraneParent", CraneParent);
    s.field("PropObject", PropObject);
    s.field("CutSceneCamera", CutSceneCamera);
    s.field("LevelPickup", LevelPickup);
    s.field("GripStrip", GripStrip);
    s.field("CutsceneAnim", CutsceneAnim);
    s.field("LevelPickupCamera", LevelPickupCamera);
    s.field("LevelDropCamera", LevelDropCamera);
    s.field("TruckPositionReset", TruckPositionReset);
    s.field("Level3TruckPosition", Level3TruckPosition);
    s.op("StartLevelCutscene", &C::StartLevelCutscene);
    s.op("PlayerReset", &C::PlayerReset);
    s.op("PickObject", &C::PickObject);
    s.op("DropObject", &C::DropObject);
    s.op("OnCutSceneComplete", &C::OnCutSceneComplete);
    s.op("PropObjectPosition", &C::PropObjectPosition);
    s.op("OnLevelDrop", &C::OnLevelDrop);
}

void Level3CutScene::onCreate() { idle(CutsceneAnim, CutSceneCamera); }

void Level3CutScene::PlayerReset() { moveTruckTo(TruckPositionReset, "TruckPositionReset"); }

void Level3CutScene::StartLevelCutscene() {
    playClip(CutsceneAnim);
    showCamera(CutSceneCamera, &LevelPickupCamera, "LevelPickupCamera");
    // The names are operations registered in describe, listed in the order the loading needs them:
    // pick, drop, finish.
    ensureSceneEnds(CutsceneAnim, {"PickObject", "DropObject", "OnCutSceneComplete"});
}

void Level3CutScene::PickObject() { carry(PropObject, CraneParent, "PropObject to CraneParent"); }

void Level3CutScene::DropObject() { setDownOn(PropObject, &PlayerObjects::FishParent, "PropObject to FishParent"); }

// Stage group 2 was shown by the pick-up stage; only stage group 1 goes.
void Level3CutScene::OnCutSceneComplete() {
    cameraButtonOn();
    handOver(CutSceneCamera, true, false);
    show(GripStrip, false, "GripStrip");
    // The trailer's own animator is driven by this integer, so the tank's state is changed through
    // the player and not through CutsceneAnim.
    step("FishTank closed", [&] { player().FishTrailer->setInteger("FishTank", 0); });
    show(LevelPickup, false, "LevelPickup");
    PropObjectPosition();
    // Moves the truck to TruckPositionReset, a different place from the one resetTruck uses for
    // the lift.
    PlayerReset();
}

void Level3CutScene::PropObjectPosition() {
    snapTo(PropObject, &PlayerObjects::FishPosition, "PropObject at FishPosition");
}

void Level3CutScene::OnLevelDrop() { showCamera(CutSceneCamera, &LevelDropCamera, "LevelDropCamera"); }

}  // namespace hw
