#include "cutscenes/Level8CutScene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

void Level8CutScene::describe(Schema& s) {
    using C = Level8CutScene;
    s.field("TrainObject", TrainObject);
    s.field("TrainParent", TrainParent);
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

void Level8CutScene::onCreate() { idle(CutsceneAnim, CutSceneCamera); }

void Level8CutScene::PlayerReset() { moveTruckTo(TruckPositionReset, "TruckPositionReset"); }

void Level8CutScene::StartLevelCutscene() {
    startLifting(TruckPositionReset, "TruckPositionReset", CutsceneAnim, CutSceneCamera, CutSceneCameraPosition,
                 "CutSceneCameraPosition");
}

void Level8CutScene::PickObject() { carry(TrainObject, TrainParent, "TrainObject to TrainParent"); }

void Level8CutScene::DropObject() {
    setDownOn(TrainObject, &PlayerObjects::TrainParent, "TrainObject to the truck's TrainParent");
}

void Level8CutScene::OnCutSceneComplete() {
    cameraButtonOn();
    handOver(CutSceneCamera, true, true);
    PropObjectPosition();
    step("PlayerObjects.SwitchToTruckAfterTrainLoad", [&] { player().SwitchToTruckAfterTrainLoad(); });
}

void Level8CutScene::PropObjectPosition() {
    snapTo(TrainObject, &PlayerObjects::TrainPosition, "TrainObject at TrainPosition");
}

}  // namespace hw
