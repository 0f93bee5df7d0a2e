/*
 * Fills the factory it is given with the front end's seven behaviour classes, each under a string
 * equal to its class name.
 */
#include "frontend/BindingsPanel.hpp"
#include "frontend/CutSceneMainMenu.hpp"
#include "frontend/ForCSMegan.hpp"
#include "frontend/LevelSelection.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/PaasengerOnCS.hpp"
#include "frontend/VehicleSelection.hpp"
#include "platform/factory.hpp"

namespace hw {

// The front end's behaviours, by the names the scene data uses.
void registerFrontendClasses(Factory& f) {
    f.add<MainMenu>("MainMenu");
    f.add<VehicleSelection>("VehicleSelection");
    f.add<LevelSelection>("LevelSelection");
    f.add<CutSceneMainMenu>("CutSceneMainMenu");
    f.add<ForCSMegan>("ForCSMegan");
    // The spelling is part of the lookup name; change it only together with the scene data.
    f.add<PaasengerOnCS>("PaasengerOnCS");
    f.add<BindingsPanel>("BindingsPanel");
}

}  // namespace hw
