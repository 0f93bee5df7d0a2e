/*
 * Picks ContainerParent as the crane scene's load point and publishes the live director through
 * `instance`.
 */
#include "cutscenes/Level14CutScene.hpp"

#include "missions/PlayerObjects.hpp"

namespace hw {

Level14CutScene* Level14CutScene::instance = nullptr;

Level14CutScene::Level14CutScene() : CraneDeliveryDirector(&PlayerObjects::ContainerParent, "ContainerParent") {}

void Level14CutScene::onCreate() {
    instance = this;
    CraneDeliveryDirector::onCreate();
}

void Level14CutScene::onDestroy() {
    // If a second director has already replaced this one, its pointer is left standing.
    if (instance == this) instance = nullptr;
}

}  // namespace hw
