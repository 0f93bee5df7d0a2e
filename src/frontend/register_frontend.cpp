#include "platform/factory.hpp"

namespace hw {

// The front end's behaviours, by the names the scene data uses.
void registerFrontendClasses(Factory&) {}

}  // namespace hw
