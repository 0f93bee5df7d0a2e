#pragma once
// The taxi job's passenger: walks to the taxi when it stops at the pick-up, gets in by the left
// door and sits; at the drop gets out, walks away, and the job is won.

#include <vector>

#include "platform/component.hpp"

namespace hw {

class Animator;

class Passenger : public Behaviour {
public:
    static Passenger* instance;
    Ref<SceneObject> PlayerBus;
    std::vector<Ref<SceneObject>> points;      // walk targets to the taxi (the first is used)
    std::vector<Ref<SceneObject>> exitpoints;  // walked to: the first; the walk ends at the last
    float speed = 1.5f;                        // metres a second
    int counter = 0;
    bool iswalk = false;
    bool ActivePassenger = false;
    bool OnExitPassenger = false;
    Ref<SceneObject> destination;
    Ref<SceneObject> exitdestination;
    Ref<Animator> DriverAnim;  // bools "PWalk", "DriverEnter", "DriverDrive", "DriverExit", "PIdle"
    bool CarDoorClose = false;
    bool OnComplete = false;

    void describe(Schema& s) override;
    void onCreate() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void onStart() override;
    void onLateFrame() override;

    // Riding: in the taxi with the door shut, not yet getting out.
    bool riding() const { return seated_ && !OnExitPassenger; }

    void pick();
    void drop();
    void LevelComplete();
    void FreezeCar();
    void activeComplete();
    void DoorClose();
    void LeftDoorOpen();
    void PassengerPlacement();

private:
    void walkTowards(const SceneObject& target);
    void setAnim(const char* param, bool on);
    bool seated_ = false;
};

}  // namespace hw
