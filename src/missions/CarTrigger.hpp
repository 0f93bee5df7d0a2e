#pragma once
// On each car the player drives onto a carrier (or into the airplane's cargo box): notices the
// car reaching its parking trigger, stops it there and tells the level's sequence which car parked.
// The trigger's tag says which car it is ("Car1Park", "Car2Park", "Car3Park"), whatever car came.

#include "platform/component.hpp"

namespace hw {

class GamePlayScript;
class PlayerObjects;
class RigidBody;
class VehicleController;

class CarTrigger : public Behaviour {
public:
    int LevelIndexForklift = 0;
    int LevelIndexExcavator = 0;

    void describe(Schema& s) override;
    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    void OnCar1Park();
    void OnCar2Park();
    void OnSecondModeCar1Park();
    void OnSecondModeCar2Park();
    void OnSecondModeCar3Park();
    void ActiveCloseBtn();
    void OnSecondModeLevel3Car1Park();
    void OnSecondModeLevel3Car2Park();
    void OnSecondModeLevel3CarPark();
    void OnGameOver();
    void PlayerOnFail();
    void ResetCarsLevel1();
    void ResetCarsLevel3();

    // Whether this car has parked: a parked car ignores every later parking trigger.
    bool parked() const { return parked_; }

private:
    // Stops and freezes the car on the trigger; false when it parked already.
    bool park(SceneObject& trigger);
    void leaveFirstPersonView();
    void carrierView();
    void showDummyAt(int car);
    // Car 1, 2 or 3 parked in the airplane level's cargo box, told to the level's director.
    void carParked(int car);
    GamePlayScript& game() const;
    PlayerObjects& player() const;
    VehicleController& vehicle() const;
    RigidBody& body() const;

    bool parked_ = false;
    bool sinking_ = false;
};

}  // namespace hw
