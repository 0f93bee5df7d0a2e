/*
 * Publishes the carrier view's camera and pose, by field name and through the instance pointer,
 * and runs no scene itself.
 */
#include "cutscenes/Level5CutScene.hpp"

namespace hw {

Level5CutScene* Level5CutScene::instance = nullptr;

void Level5CutScene::describe(Schema& s) {
    s.field("CutSceneCamera", CutSceneCamera);
    s.field("LevelPickupCamera", LevelPickupCamera);
}

void Level5CutScene::onCreate() { instance = this; }

void Level5CutScene::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace hw
