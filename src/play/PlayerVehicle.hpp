#pragma once
// What the play controller knows of the behaviour on the player's garage vehicle (the missions'
// PlayerObjects): the respawn point, the riders it shows per level, the flags of the carrier and
// fire-truck steps, and the few steps it hands on. The controller sits below the missions, so it
// reaches the vehicle's behaviour by this type, on the chosen garage vehicle.

#include <glm/glm.hpp>

#include "platform/animation.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace hw {

class PlayerVehicle : public Behaviour {
public:
    // The respawn point: the last stage trigger or save point met.
    glm::vec3 PlayerPosition{0};
    glm::vec3 PlayerRotation{0};  // Euler degrees
    bool CheckRespawn = false;
    // The riders a level shows or hides.
    Ref<SceneObject> TruckTrailer2;
    Ref<SceneObject> Model_Trailers;
    Ref<SceneObject> FishTanker;
    Ref<SceneObject> TrailerForCars;
    Ref<SceneObject> Cistern_Trailer;
    Ref<Animator> Cistern_Cap;
    Ref<SceneObject> Cistern_Oil_Drops;
    Ref<SceneObject> Water_Drops, Water_Pipe;
    // Points at the coin trail's next checkpoint.
    Ref<SceneObject> TruckArrow;
    // Which step of the second mode's car carrier and fire truck comes next.
    bool SecondModeCar1 = false, SecondModeCar2 = false, SecondModeCar3 = false;
    bool FiretruckCheck1 = false, FiretruckCheck2 = false;

    virtual void SecondModeLevel1MidPoint() = 0;
    virtual void SecondModeLevel1Car3MidPoint() = 0;
    virtual void SecondModeAnimationOpen() = 0;
    virtual void SwitchToTruckAfterOilFill() = 0;
    virtual void TrailerDrag() = 0;
    virtual void FenceSetOff() = 0;
    // This vehicle's own trailer rig back at its start.
    virtual void resetTrailer() = 0;
};

}  // namespace hw
