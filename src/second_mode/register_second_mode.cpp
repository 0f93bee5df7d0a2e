#include "platform/factory.hpp"
#include "second_mode/SecondMode.hpp"

namespace hw {

// The second mode's behaviours, by the names the scene data uses.
void registerSecondModeClasses(Factory& f) { f.add<SecondMode>("SecondMode"); }

}  // namespace hw
