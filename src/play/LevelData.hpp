#pragma once
// One level of a mode: its label, its clock and where the player's vehicle starts. The parent
// of the start point is the level root; its children 1 to 5 are the level's stage groups.

#include <string>

#include "platform/scene_object.hpp"
#include "platform/schema.hpp"

namespace hw {

struct LevelData {
    std::string LevelNum;
    float LevelTime = 0;  // seconds on the clock at the start
    Ref<SceneObject> StartPoint;

    void describe(Schema& s);
    // The level root, or nullptr when the record names no start point under a root.
    SceneObject* root() const;
};

}  // namespace hw
