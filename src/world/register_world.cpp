#include "platform/factory.hpp"
#include "world/Obstacles.hpp"
#include "world/PlayerCarParking.hpp"

namespace hw {

// Camera effects, scenery, weather and road hazards, by the names the scene data uses.
void registerWorldClasses(Factory& f) {
    f.add<Obstacles>("Obstacles");
    f.add<PlayerCarParking>("PlayerCarParking");
}

}  // namespace hw
