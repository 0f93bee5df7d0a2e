/*
 * Writes the one fault line left by a step the director does not override, naming its class,
 * object path and step.
 */
#include "play/LevelDirector.hpp"

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"

namespace hw {

void LevelDirector::lacks(const char* step) {
    engine().log().fault("LevelDirector: " + className() + " on '" + object().path() + "' has no step " + step);
}

}  // namespace hw
