/*
 * Exposes a level record's fields to the schema and finds its root by going up from StartPoint.
 */
#include "play/LevelData.hpp"

namespace hw {

void LevelData::describe(Schema& s) {
    s.field("LevelNum", LevelNum);
    s.field("LevelTime", LevelTime);
    s.field("StartPoint", StartPoint);
}

SceneObject* LevelData::root() const {
    SceneObject* start = StartPoint.get();
    return start ? start->parent() : nullptr;
}

}  // namespace hw
