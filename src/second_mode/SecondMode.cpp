/*
 * Shows and hides whole areas and scenery groups to suit the saved second-mode level. describe
 * binds the references from the scene data, then onStart reads the level index and runs one row of
 * a switch. That happens once, so a changed index has no effect until onStart runs again.
 */
#include "second_mode/SecondMode.hpp"

#include "platform/engine.hpp"
#include "platform/save_store.hpp"
#include "platform/scene_object.hpp"
#include "shell/save_keys.hpp"

namespace hw {

void SecondMode::describe(Schema& s) {
    s.field("LevelIndexForklift", LevelIndexForklift);
    s.field("LevelIndexExcavator", LevelIndexExcavator);
    s.field("ContainersOnOffroad", ContainersOnOffroad);
    s.field("ContainersOnPort", ContainersOnPort);
    s.field("Seaport", Seaport);
    s.field("Offroad", Offroad);
    s.field("City", City);
    s.field("Leve2Props", Leve2Props);
    s.field("Leve3Props", Leve3Props);
    s.field("Leve6Props", Leve6Props);
    s.field("Level2Data", Level2Data);
    s.field("Level2Buildings", Level2Buildings);
    s.field("Level1and2Buildings", Level1and2Buildings);
    s.field("Level1and2Data", Level1and2Data);
    s.field("Level12Refinary", Level12Refinary);
    s.field("IndustrialData", IndustrialData);
}

// Everything a level's row does not name keeps the state the scene data gives it.
void SecondMode::onStart() {
    // Replaces whatever index the scene data bound through describe: the save decides the row.
    LevelIndexExcavator = engine().saves().getInt(keys::LevelIndexExcavator);
    // Neither helper checks for an unbound reference, so a group named in a row below must be
    // bound in the scene.
    auto show = [](Ref<SceneObject>& o) { o->setActive(true); };
    auto hide = [](Ref<SceneObject>& o) { o->setActive(false); };
    switch (LevelIndexExcavator) {
        case 0:
        case 6:
        case 7:
        case 9:
            show(City);
            break;
        case 1:
            // Indexes 1 and 2 share an area but not its props. Each row also hides the other's
            // set, so the result is the same whichever set the scene data left on.
            show(Seaport), show(Leve2Props), hide(Leve3Props);
            break;
        case 2:
            show(Seaport), show(Leve3Props), hide(Leve2Props);
            break;
        case 3:
        case 4:
        case 10:
        case 12:
        case 13:
            show(Offroad);
            break;
        case 5:
            show(City), show(Leve6Props), show(Seaport), hide(ContainersOnPort);
            break;
        case 8:
            show(City), show(Level1and2Data), hide(Level1and2Buildings);
            break;
        case 11:
            show(City), show(Level12Refinary), hide(Level2Buildings), hide(Level1and2Buildings);
            break;
        case 14:
            show(City), show(Offroad), show(IndustrialData), hide(ContainersOnOffroad);
            break;
        // Rows cover 0 to 14; an index outside that range changes nothing.
        default:
            break;
    }
}

}  // namespace hw
