/*
 * Pairs each second-mode behaviour type with a text name in the factory, so that scene data can
 * refer to it.
 */
#include "platform/factory.hpp"
#include "second_mode/CraneMove.hpp"
#include "second_mode/FoodMen.hpp"
#include "second_mode/SMLevel10Character.hpp"
#include "second_mode/SMLevel13ForkLift.hpp"
#include "second_mode/SMLevel2Crane.hpp"
#include "second_mode/SMLevel3.hpp"
#include "second_mode/SMLevel8ForkLift.hpp"
#include "second_mode/SecondMode.hpp"

namespace hw {

// The second mode's behaviours, by the names the scene data uses.
void registerSecondModeClasses(Factory& f) {
    // Type and text are separate arguments: renaming the C++ class is harmless, but changing the
    // string breaks the match with existing scene data.
    f.add<SecondMode>("SecondMode");
    f.add<SMLevel2Crane>("SMLevel2Crane");
    f.add<CraneMove>("CraneMove");
    f.add<SMLevel10Character>("SMLevel10Character");
    f.add<FoodMen>("FoodMen");
    f.add<SMLevel8ForkLift>("SMLevel8ForkLift");
    f.add<SMLevel13ForkLift>("SMLevel13ForkLift");
    f.add<SMLevel3>("SMLevel3");
}

}  // namespace hw
