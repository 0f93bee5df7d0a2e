#include "platform/factory.hpp"
#include "second_mode/SMLevel3.hpp"
#include "second_mode/SecondMode.hpp"

namespace hw {

// The second mode's behaviours, by the names the scene data uses.
void registerSecondModeClasses(Factory& f) {
    f.add<SecondMode>("SecondMode");
    f.add<SMLevel3>("SMLevel3");
}

}  // namespace hw
