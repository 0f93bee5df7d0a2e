#pragma once
// The background cinematic of the main menu: three camera shots with their sounds, looping every
// 60 seconds; in the third a character walks to a car, takes the seat and is driven off.

#include "platform/animation.hpp"
#include "platform/component.hpp"

namespace hw {

class CutSceneMainMenu : public Behaviour {
public:
    static inline Ref<CutSceneMainMenu> instance;

    Ref<SceneObject> FirstCamera, SecondCamera, BusHornSound, WaterFallSound;
    Ref<SceneObject> ThirdCamera;  // its controller drives the car with "CarMove"
    Ref<SceneObject> CallingTaxiSound;
    Ref<SceneObject> PickPoint, PParent, PPosition, MeganPosition, MeganParent;
    Ref<Animator> Megan;
    bool checkwalk = false;  // the character faces PickPoint while it walks
    bool checkpos = false;   // the character is held at PPosition

    void describe(Schema& s) override;
    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

    Routine CutSceneMM();
    void SetOffAll();
    void ReadyForWalk();
    void OnPosition();
    void SetPos();
    void RunCar();

private:
    void resetMegan();
    RoutineId loop_ = 0;
    // Set by the walk's end and cleared by every reset: the seat and the drive-off are delayed
    // calls, which outlive a disable, and must not act on a shot that is already over.
    bool seating_ = false;
};

}  // namespace hw
