/*
 * Ties component types to string keys in the factory it is given, so a component can be created
 * from its name in text alone. Each key is spelled exactly like its type. Data and code meet only
 * in these strings: a class may be renamed freely in C++, but changing its key cuts off the scene
 * data that still uses the old one.
 */
#include "platform/factory.hpp"
#include "world/BarrierControl.hpp"
#include "world/CameraRotateAround.hpp"
#include "world/CameraShake.hpp"
#include "world/CameraTransparentTrigger.hpp"
#include "world/Countryside.hpp"
#include "world/FpsScript.hpp"
#include "world/Headlights.hpp"
#include "world/LevelFailed.hpp"
#include "world/Minimap.hpp"
#include "world/Obstacles.hpp"
#include "world/PlayerCarParking.hpp"
#include "world/Rotate.hpp"
#include "world/RouteGuide.hpp"
#include "world/SlerpySlerp.hpp"
#include "world/SnowyCam.hpp"
#include "world/StopCabin.hpp"
#include "world/TrafficCar.hpp"
#include "world/TrafficDriver.hpp"
#include "world/Traller.hpp"

namespace hw {

// Camera effects, scenery, weather and road hazards, by the names the scene data uses.
void registerWorldClasses(Factory& f) {
    // Camera effects.
    f.add<CameraShake>("CameraShake");
    f.add<CameraRotateAround>("CameraRotateAround");
    f.add<Rotate>("Rotate");
    f.add<CameraTransparentTrigger>("CameraTransparentTrigger");
    f.add<Minimap>("Minimap");
    f.add<RouteGuide>("RouteGuide");
    // None of the headers above is named after this type; its declaration comes in through one of
    // them, so an include that looks unneeded may be holding this line up.
    f.add<StageStep>("StageStep");
    f.add<FpsScript>("FpsScript");
    f.add<SlerpySlerp>("SlerpySlerp");
    // Scenery and weather.
    f.add<Countryside>("Countryside");
    f.add<SnowyCam>("SnowyCam");
    f.add<Headlights>("Headlights");
    // Road hazards.
    f.add<BarrierControl>("BarrierControl");
    f.add<StopCabin>("StopCabin");
    f.add<Obstacles>("Obstacles");
    f.add<TrafficCar>("TrafficCar");
    f.add<TrafficDriver>("TrafficDriver");
    f.add<LevelFailed>("LevelFailed");
    f.add<PlayerCarParking>("PlayerCarParking");
    f.add<Traller>("Traller");
}

}  // namespace hw
