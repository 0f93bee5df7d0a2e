/*
 * Runs the crane loading at the start of the level and the delivery at its end. Loading goes from
 * StartLevelCutscene through PickObject and DropObject to OnCutSceneComplete, which hands control
 * back and places the prop. The delivery goes from OnLevelDrop, which moves and films the truck,
 * to OnLevelCompletion, which starts the cage and then the gorilla. Both parts share
 * CutSceneCamera, each with its own pose.
 */
#include "cutscenes/LevelCutscene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

void LevelCutscene::describe(Schema& s) {
    using C = LevelCutscene;
    s.field("CraneParent", CraneParent);
    s.field("PropObject", PropObject);
    s.field("CutSceneCamera", CutSceneCamera);
    s.field("LevelPickup", LevelPickup);
    s.field("CutsceneAnim", CutsceneAnim);
    s.field("Gorilla", Gorilla);
    s.field("Cage", Cage);
    s.field("GorillaRunAnim", GorillaRunAnim);
    s.field("LevelPickupCamera", LevelPickupCamera);
    s.field("LevelDropCamera", LevelDropCamera);
    s.field("TruckPositionReset", TruckPositionReset);
    s.field("Level1TruckDropPosition", Level1TruckDropPosition);
    s.op("StartLevelCutscene", &C::StartLevelCutscene);
    s.op("PlayerReset", &C::PlayerReset);
    s.op("PickObject", &C::PickObject);
    s.op("DropObject", &C::DropObject);
    s.op("OnCutSceneComplete", &C::OnCutSceneComplete);
    s.op("PropObjectPosition", &C::PropObjectPosition);
    s.op("PlayerResetOnDrop", &C::PlayerResetOnDrop);
    s.op("OnLevelDrop", &C::OnLevelDrop);
    s.op("OnLevelCompletion", &C::OnLevelCompletion);
    s.op("GorillaRun", &C::GorillaRun);
}

void LevelCutscene::onCreate() { idle(CutsceneAnim, CutSceneCamera); }

void LevelCutscene::PlayerReset() { moveTruckTo(TruckPositionReset, "TruckPositionReset"); }

void LevelCutscene::StartLevelCutscene() {
    startLifting(TruckPositionReset, "TruckPositionReset", CutsceneAnim, CutSceneCamera, LevelPickupCamera,
                 "LevelPickupCamera");
}

void LevelCutscene::PickObject() { carry(PropObject, CraneParent, "PropObject to CraneParent"); }

void LevelCutscene::DropObject() {
    // TrailerParent is only the parent; the final pose comes from a separate point, PropPosition,
    // once the scene completes.
    setDownOn(PropObject, &PlayerObjects::TrailerParent, "PropObject to TrailerParent");
}

void LevelCutscene::OnCutSceneComplete() {
    handOver(CutSceneCamera, true, true);
    show(LevelPickup, false, "LevelPickup");
    PropObjectPosition();
    cameraButtonOn();
}

void LevelCutscene::PropObjectPosition() {
    snapTo(PropObject, &PlayerObjects::PropPosition, "PropObject at PropPosition");
}

// ---- the delivery ----

void LevelCutscene::PlayerResetOnDrop() { moveTruckTo(Level1TruckDropPosition, "Level1TruckDropPosition"); }

void LevelCutscene::OnLevelDrop() {
    // The truck is moved before the camera is shown, so the drop view does not open on its old
    // place.
    PlayerResetOnDrop();
    showCamera(CutSceneCamera, &LevelDropCamera, "LevelDropCamera");
}

void LevelCutscene::OnLevelCompletion() {
    step("Cage on", [&] { Cage->setEnabled(true); });
    // Called by name after 2 s, which gives the cage animator a head start on the gorilla. The
    // name must match the one registered in describe.
    invoke("GorillaRun", 2);
}

void LevelCutscene::GorillaRun() {
    // Two animators take part: Gorilla is switched by its Run parameter, while GorillaRunAnim is
    // started by being enabled.
    step("Gorilla runs", [&] { Gorilla->setBool("Run", true); });
    step("GorillaRunAnim on", [&] { GorillaRunAnim->setEnabled(true); });
}

}  // namespace hw
