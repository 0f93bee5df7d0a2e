#pragma once
// The behaviour that runs a level's set pieces: a first-mode loading cut-scene, the airplane of
// second-mode level 3, the food customers of level 10. The stage rows, the hand-overs and the
// play controller sit below the layers these live in, so they reach the played level's director
// through its level root (`LevelRoot.Director`, set in the scene file) and call these steps.
//
// A director offers only the steps its level uses; a step it lacks is one fault line naming the
// director and the step, and nothing else happens. A place it lacks reads as nullptr, which the
// caller reports in its own words.

#include <string>

#include "platform/component.hpp"

namespace hw {

class LevelDirector : public Behaviour {
public:
    // ---- first-mode loading scenes ----
    // At the pick-up: the truck put back at the director's loading pose.
    virtual void resetTruck() { lacks("resetTruck"); }
    // 5 s after the pick-up: the loading scene starts.
    virtual void startLoading() { lacks("startLoading"); }
    // Level 1's drop: the delivery shot, then the level's end.
    virtual void filmDrop() { lacks("filmDrop"); }
    virtual void finishLevel() { lacks("finishLevel"); }
    // The carrier levels' view: its camera, and the camera's pose at the pick-up.
    virtual SceneObject* loadingCamera() { return nullptr; }
    virtual SceneObject* pickupView() { return nullptr; }

    // ---- second-mode set pieces ----
    // The objective is read: the level's own opening plays.
    virtual void startLevel() { lacks("startLevel"); }
    // The cargo box is open.
    virtual void cargoOpened() { lacks("cargoOpened"); }
    // Car 1, 2 or 3 is parked in its place.
    virtual void carParked(int car) {
        (void)car;
        lacks("carParked");
    }
    // Customer 1, 2 or 3 walks to the truck, and the view that films it.
    virtual void customerWalks(int customer) {
        (void)customer;
        lacks("customerWalks");
    }
    virtual SceneObject* customerView(int customer) {
        (void)customer;
        return nullptr;
    }
    // Second-mode level 11: the level's own forklift that loads the container onto the truck.
    virtual SceneObject* jobForklift() { return nullptr; }

protected:
    void lacks(const char* step);
};

}  // namespace hw
