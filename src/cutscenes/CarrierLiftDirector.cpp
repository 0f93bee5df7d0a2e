/*
 * Runs a loading scene as a chain of clip events: StartLevelCutscene parks the truck and starts
 * the clip, PickObject ties the cargo to its carrier, DropObject moves it to the truck, and
 * OnCutSceneComplete gives the truck back. A derived director supplies cargo, carrier and load
 * point through virtual methods.
 */
#include "cutscenes/CarrierLiftDirector.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

// The names serve only as labels in fault lines; a null handBackName is replaced by an empty
// string because building a std::string from null is undefined.
CarrierLiftDirector::CarrierLiftDirector(const char* cargoName, const char* carrierName, bool stage1Off,
                                         HandBack handBack, const char* handBackName)
    : cargoName_(cargoName),
      carrierName_(carrierName),
      stage1Off_(stage1Off),
      handBack_(handBack),
      handBackName_(std::string("PlayerObjects.") + (handBackName ? handBackName : "")) {}

void CarrierLiftDirector::describeLift(Schema& s) {
    using C = CarrierLiftDirector;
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

void CarrierLiftDirector::onCreate() { idle(CutsceneAnim, CutSceneCamera); }

void CarrierLiftDirector::PlayerReset() { moveTruckTo(TruckPositionReset, "TruckPositionReset"); }

void CarrierLiftDirector::StartLevelCutscene() {
    startLifting(TruckPositionReset, "TruckPositionReset", CutsceneAnim, CutSceneCamera, CutSceneCameraPosition,
                 "CutSceneCameraPosition");
}

void CarrierLiftDirector::PickObject() { carry(cargo(), carrier(), (cargoName_ + " to " + carrierName_).c_str()); }

void CarrierLiftDirector::DropObject() {
    // This changes the parent alone and keeps the world pose; PropObjectPosition puts the cargo in
    // its exact place at the end.
    if (const Load* to = load())
        setDownOn(cargo(), to->parent, (cargoName_ + " to the truck's " + to->parentName).c_str());
}

// The levels have no pick-up marker to hide.
void CarrierLiftDirector::OnCutSceneComplete() {
    cameraButtonOn();
    handOver(CutSceneCamera, stage1Off_, true);
    // Repeated here so the cargo ends at its exact pose wherever the clip left it.
    PropObjectPosition();
    // Wrapped in step so that an empty reference inside the hand-back becomes a fault line instead
    // of an escaping exception.
    if (handBack_) step(handBackName_.c_str(), [&] { (player().*handBack_)(); });
}

void CarrierLiftDirector::PropObjectPosition() {
    if (const Load* to = load()) snapTo(cargo(), to->pose, (cargoName_ + " at " + to->poseName).c_str());
}

}  // namespace hw
