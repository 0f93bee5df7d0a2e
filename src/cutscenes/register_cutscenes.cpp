/*
 * Ties the cut-scene classes to the strings they are created by, so that scene data can name them
 * without this code knowing the scenes.
 */
#include "cutscenes/Level12CutScene.hpp"
#include "cutscenes/Level14CutScene.hpp"
#include "cutscenes/Level15Cutscene.hpp"
#include "cutscenes/Level3CutScene.hpp"
#include "cutscenes/Level4CutScene.hpp"
#include "cutscenes/Level5CutScene.hpp"
#include "cutscenes/Level7CutScene.hpp"
#include "cutscenes/Level8CutScene.hpp"
#include "cutscenes/Level9CutScene.hpp"
#include "cutscenes/LevelCutscene.hpp"
#include "platform/factory.hpp"

namespace hw {

// The level cut-scene directors, by the names the scene data and PlayerObjects use.
void registerCutsceneClasses(Factory& f) {
    // The strings must match letter for letter: this class and Level15Cutscene end in a small-s
    // "scene", the others in "Scene". A new class needs its own line here.
    f.add<LevelCutscene>("LevelCutscene");
    f.add<Level3CutScene>("Level3CutScene");
    f.add<Level4CutScene>("Level4CutScene");
    f.add<Level5CutScene>("Level5CutScene");
    f.add<Level7CutScene>("Level7CutScene");
    f.add<Level8CutScene>("Level8CutScene");
    f.add<Level9CutScene>("Level9CutScene");
    f.add<Level12CutScene>("Level12CutScene");
    f.add<Level14CutScene>("Level14CutScene");
    f.add<Level15Cutscene>("Level15Cutscene");
}

}  // namespace hw
