#pragma once
// The second-mode map's dressing: which areas and scenery groups a level shows.

#include "platform/component.hpp"

namespace hw {

class SecondMode : public Behaviour {
public:
    int LevelIndexForklift = 0;  // kept for the scene data; the dressing reads only the other one
    int LevelIndexExcavator = 0;
    Ref<SceneObject> ContainersOnOffroad, ContainersOnPort;
    Ref<SceneObject> Seaport, Offroad, City;
    Ref<SceneObject> Leve2Props, Leve3Props, Leve6Props;
    Ref<SceneObject> Level2Data;
    Ref<SceneObject> Level2Buildings, Level1and2Buildings;
    Ref<SceneObject> Level1and2Data, Level12Refinary, IndustrialData;

    void describe(Schema& s) override;
    void onStart() override;
};

}  // namespace hw
