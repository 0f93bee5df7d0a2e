/*
 * Runs a crane loading scene through operations registered by name. StartLevelCutscene begins it,
 * PickObject and DropObject pass the prop from the crane to the truck, and OnCutSceneComplete
 * gives control back. The inherited helpers do the moving and filming; the methods here supply
 * this scene's own objects and the truck's load point.
 */
#include "cutscenes/Level15Cutscene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

void Level15Cutscene::describe(Schema& s) {
    using C = Level15Cutscene;
    s.field("CraneParent", CraneParent);
    s.field("PropObject", PropObject);
    s.field("CutSceneCamera", CutSceneCamera);
    s.field("LevelPickup", LevelPickup);
    s.field("CutsceneAnim", CutsceneAnim);
    s.field("LevelPickupCamera", LevelPickupCamera);
    s.field("TruckPositionReset", TruckPositionReset);
    s.op("StartLevelCutscene", &C::StartLevelCutscene);
    s.op("PlayerReset", &C::PlayerReset);
    s.op("PickObject", &C::PickObject);
    s.op("DropObject", &C::DropObject);
    s.op("OnCutSceneComplete", &C::OnCutSceneComplete);
    s.op("PropObjectPosition", &C::PropObjectPosition);
}

void Level15Cutscene::onCreate() { idle(CutsceneAnim, CutSceneCamera); }

void Level15Cutscene::PlayerReset() { moveTruckTo(TruckPositionReset, "TruckPositionReset"); }

void Level15Cutscene::StartLevelCutscene() {
    startLifting(TruckPositionReset, "TruckPositionReset", CutsceneAnim, CutSceneCamera, LevelPickupCamera,
                 "LevelPickupCamera");
}

void Level15Cutscene::PickObject() { carry(PropObject, CraneParent, "PropObject to CraneParent"); }

void Level15Cutscene::DropObject() {
    // CementPipeParent serves as both the parent here and the pose in PropObjectPosition.
    setDownOn(PropObject, &PlayerObjects::CementPipeParent, "PropObject to CementPipeParent");
}

void Level15Cutscene::OnCutSceneComplete() {
    cameraButtonOn();
    handOver(CutSceneCamera, true, true);
    show(LevelPickup, false, "LevelPickup");
    // Snaps the prop at the end, so its final pose comes from the load point and not from wherever
    // DropObject left it.
    PropObjectPosition();
}

// The load point is its own pose: the pipe sits exactly on it.
void Level15Cutscene::PropObjectPosition() {
    snapTo(PropObject, &PlayerObjects::CementPipeParent, "PropObject at CementPipeParent");
}

}  // namespace hw
