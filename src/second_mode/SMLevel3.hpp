#pragma once
// The airplane cargo level (second mode, level index 2): a cargo plane flies in along its path
// tween with the camera riding beside it, lands and opens; the player then drives its three
// sports cars, one after another, into the waiting cargo box. The box's buttons are the play
// screen's; each car's parking is reported by its CarTrigger.

#include "platform/component.hpp"
#include "play/LevelDirector.hpp"

namespace hw {

class SMLevel3 : public LevelDirector {
public:
    static SMLevel3* instance;
    Ref<SceneObject> CutSceneCamera;
    Ref<SceneObject> SpeedEffect;

    void describe(Schema& s) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void ActiveLevel();
    void FocusOnAirplane();
    void ActivePlaneAnimation();
    void FocusOnCargoBox();
    void SetOffMidStatement();
    void ActiveAnimationBtn();
    void OnSecondModeLevel3Car1();
    void OnSecondModeLevel3Car2();
    void OnSecondModeLevel3Car3();
    void ActiveSecondModeLevel1Car2();
    void ActiveSecondModeLevel1Car3();

    void startLevel() override { ActiveLevel(); }
    void cargoOpened() override { ActivePlaneAnimation(); }
    void carParked(int car) override;

private:
    void cameraAt(int point);
    void showStageText(const char* text);
    void nextCar(int parked, const char* text, const char* handOver);
    void driveControlsBack();

    int parked_ = 0;       // cars parked so far: each parking counts once, whatever reports it again
    bool landed_ = false;  // the flight's end runs the landing once
};

}  // namespace hw
