/*
 * Ties the class names that scene data may use to the C++ types built for them. The strings are
 * separate from the type names, so renaming a class leaves existing scenes loading as long as its
 * string stays the same.
 */
#include "missions/CarTrigger.hpp"
#include "missions/FolkLifter.hpp"
#include "missions/GoodPick.hpp"
#include "missions/GoodsDrop.hpp"
#include "missions/LightEffects.hpp"
#include "missions/Model_Trailer.hpp"
#include "missions/Passenger.hpp"
#include "missions/PlayerObjects.hpp"
#include "missions/TankBelt.hpp"
#include "missions/TaxiDoors.hpp"
#include "platform/factory.hpp"

namespace hw {

// The mission behaviours, by the names the scene data uses.
void registerMissionClasses(Factory& f) {
    f.add<CarTrigger>("CarTrigger");
    f.add<FolkLifter>("FolkLifter");
    f.add<GoodPick>("GoodPick");
    f.add<GoodsDrop>("GoodsDrop");
    f.add<LightEffects>("LightEffects");
    f.add<Model_Trailer>("Model_Trailer");
    f.add<PlayerObjects>("PlayerObjects");
    f.add<TankBelt>("TankBelt");
    f.add<TaxiDoors>("TaxiDoors");
    f.add<Passenger>("Passenger");
}

}  // namespace hw
