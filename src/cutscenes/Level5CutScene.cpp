/*
 * Registers the carrier view's camera and pose under their names.
 */
#include "cutscenes/Level5CutScene.hpp"

namespace hw {

void Level5CutScene::describe(Schema& s) {
    s.field("CutSceneCamera", CutSceneCamera);
    s.field("LevelPickupCamera", LevelPickupCamera);
}

}  // namespace hw
