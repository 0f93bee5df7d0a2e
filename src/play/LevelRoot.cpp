/*
 * Binds the level's director to the scene data's "Director" field.
 */
#include "play/LevelRoot.hpp"

#include "platform/scene_object.hpp"
#include "platform/schema.hpp"

namespace hw {

void LevelRoot::describe(Schema& s) { s.field("Director", Director); }

}  // namespace hw
