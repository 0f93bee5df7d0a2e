/*
 * Gives the crane delivery its load point, the truck's ContainerParent.
 */
#include "cutscenes/Level14CutScene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

Level14CutScene::Level14CutScene() : CraneDeliveryDirector(&PlayerObjects::ContainerParent, "ContainerParent") {}

}  // namespace hw
