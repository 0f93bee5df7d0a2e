/*
 * Binds the objects of one crane scene to the guarded steps of CutsceneDirector.
 * StartLevelCutscene parks the truck and starts the clip; PickObject, DropObject and
 * OnCutSceneComplete then run by name, from the clip or from the fallback in ensureSceneEnds. The
 * load point given to the constructor decides where the cargo ends up. OnLevelDrop stands outside
 * that chain and turns the same camera on again at another pose.
 */
#include "cutscenes/CraneDeliveryDirector.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

// The step names are built once and kept as members because the steps take C strings;
// "ContainerParent" gives "PropObject to ContainerParent" and "PropObject at ContainerParent".
CraneDeliveryDirector::CraneDeliveryDirector(LoadPoint loadPoint, const char* loadPointName)
    : loadPoint_(loadPoint),
      setDown_(std::string("PropObject to ") + loadPointName),
      snap_(std::string("PropObject at ") + loadPointName) {}

void CraneDeliveryDirector::describe(Schema& s) {
    using C = CraneDeliveryDirector;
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
    // The op names PickObject, DropObject and OnCutSceneComplete must match the strings in
    // startLifting, since ensureSceneEnds looks them up by name and passes over one it does not
    // find.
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

void CraneDeliveryDirector::onCreate() { idle(CutsceneAnim, CutSceneCamera); }

void CraneDeliveryDirector::PlayerReset() { moveTruckTo(TruckPositionReset, "TruckPositionReset"); }

void CraneDeliveryDirector::StartLevelCutscene() {
    startLifting(TruckPositionReset, "TruckPositionReset", CutsceneAnim, CutSceneCamera, LevelPickupCamera,
                 "LevelPickupCamera");
}

void CraneDeliveryDirector::PickObject() { carry(PropObject, CraneParent, "PropObject to CraneParent"); }

void CraneDeliveryDirector::DropObject() { setDownOn(PropObject, loadPoint_, setDown_.c_str()); }

void CraneDeliveryDirector::OnCutSceneComplete() {
    cameraButtonOn();
    handOver(CutSceneCamera, true, true);
    show(LevelPickup, false, "LevelPickup");
    // The snap copies a pose and leaves the parent alone; the cargo follows the truck to its next
    // pose because DropObject has already made it a child of the load point.
    PropObjectPosition();
    PlayerResetAfterPick();
}

// The load point is its own pose: the cargo sits exactly on it.
void CraneDeliveryDirector::PropObjectPosition() { snapTo(PropObject, loadPoint_, snap_.c_str()); }

void CraneDeliveryDirector::PlayerResetAfterPick() {
    moveTruckTo(LevelTruckPositionAfterPick, "LevelTruckPositionAfterPick");
}

void CraneDeliveryDirector::PlayerResetOnDrop() { moveTruckTo(LevelTruckDropPosition, "LevelTruckDropPosition"); }

void CraneDeliveryDirector::OnLevelDrop() {
    PlayerResetOnDrop();
    showCamera(CutSceneCamera, &LevelDropCamera, "LevelDropCamera");
}

}  // namespace hw
