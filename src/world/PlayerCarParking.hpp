#pragma once
// Where the player's vehicle is parked when it reaches a level's finish.

#include "platform/component.hpp"

namespace hw {

class PlayerCarParking : public Behaviour {
public:
    Ref<SceneObject> ParkingPosition;
    static PlayerCarParking* instance;

    void describe(Schema& s) override { s.field("ParkingPosition", ParkingPosition); }
    void onCreate() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace hw
