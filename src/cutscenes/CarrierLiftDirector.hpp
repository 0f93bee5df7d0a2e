#pragma once
// The loading scenes of first-mode levels 7 to 10: the cargo lifted on its own carrier onto the
// truck and filmed from CutSceneCameraPosition. Level7CutScene, Level8CutScene and
// Level9CutScene differ only in the names of the cargo and its carrier, the truck's load point,
// whether stage group 1 goes at the end, and the hand-back that follows.

#include <string>

#include "cutscenes/CutsceneDirector.hpp"

namespace hw {

class CarrierLiftDirector : public CutsceneDirector {
public:
    Ref<SceneObject> CutSceneCamera;
    Ref<Animator> CutsceneAnim;
    Ref<SceneObject> TruckPositionReset;
    Ref<SceneObject> CutSceneCameraPosition;

    void onCreate() override;

    void StartLevelCutscene();
    void PlayerReset();
    void resetTruck() override { PlayerReset(); }
    void startLoading() override { StartLevelCutscene(); }
    void PickObject();
    void DropObject();
    void OnCutSceneComplete();
    void PropObjectPosition();

protected:
    // Where the cargo goes on the truck: the load point it is set down on and the pose it keeps.
    struct Load {
        LoadPoint parent;
        const char* parentName;
        LoadPoint pose;
        const char* poseName;
    };
    using HandBack = void (PlayerObjects::*)();

    // The cargo's and its carrier's field names (for the fault lines); `handBack` (may be null)
    // runs after the hand-over.
    CarrierLiftDirector(const char* cargoName, const char* carrierName, bool stage1Off, HandBack handBack,
                        const char* handBackName);
    // The shared fields and operations, after the level's own cargo and carrier.
    void describeLift(Schema& s);

    virtual Ref<SceneObject>& cargo() = 0;
    virtual Ref<SceneObject>& carrier() = 0;
    // nullptr: the cargo stays where the clip left it.
    virtual const Load* load() const = 0;

private:
    std::string cargoName_, carrierName_;
    bool stage1Off_;
    HandBack handBack_;
    std::string handBackName_;
};

}  // namespace hw
