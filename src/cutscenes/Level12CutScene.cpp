/*
 * Picks MedicalBoxParent as the crane scene's load point and publishes the live director through
 * `instance`.
 */
#include "cutscenes/Level12CutScene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

Level12CutScene* Level12CutScene::instance = nullptr;

Level12CutScene::Level12CutScene() : CraneDeliveryDirector(&PlayerObjects::MedicalBoxParent, "MedicalBoxParent") {}

void Level12CutScene::onCreate() {
    instance = this;
    CraneDeliveryDirector::onCreate();
}

void Level12CutScene::onDestroy() {
    // Clears only its own pointer, so a director created later keeps its place.
    if (instance == this) instance = nullptr;
}

}  // namespace hw
