#pragma once
// The taxi ride: a scene that holds this plays its one level with its taxi instead of a level
// of a mode with a garage truck, and leaves both modes' progress alone.

#include <string>

#include "platform/component.hpp"
#include "play/LevelData.hpp"

namespace hw {

class TaxiRideLevel : public Behaviour {
public:
    static TaxiRideLevel* instance;
    LevelData Level;  // its label, clock and the taxi's start under the level root
    Ref<SceneObject> TaxiCar;
    std::string Objective;

    void describe(Schema& s) override;
    void onCreate() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace hw
