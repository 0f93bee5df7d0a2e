#include "platform/factory.hpp"

namespace hw {

// The play scene's behaviours, by the names the scene data uses.
void registerPlayClasses(Factory&) {}

}  // namespace hw
