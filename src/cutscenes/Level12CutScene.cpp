/*
 * Gives the crane delivery its load point, MedicalBoxParent, by member and name.
 */
#include "cutscenes/Level12CutScene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

Level12CutScene::Level12CutScene() : CraneDeliveryDirector(&PlayerObjects::MedicalBoxParent, "MedicalBoxParent") {}

}  // namespace hw
