#pragma once
// The behaviour on each garage vehicle: what rides on it (trailers, tanker, car carrier) and
// where it respawns. Only the copy on the activated vehicle runs.

#include <glm/glm.hpp>

#include "platform/component.hpp"

namespace hw {

class PlayerObjects : public Behaviour {
public:
    glm::vec3 PlayerPosition{0};
    glm::vec3 PlayerRotation{0};  // Euler degrees
    bool CheckRespawn = false;
    int LevelIndexForklift = 0, LevelIndexExcavator = 0;
    Ref<SceneObject> TruckTrailer2;
    Ref<SceneObject> Model_Trailers;
    Ref<SceneObject> TrailerFence1, TrailerFence2;
    Ref<SceneObject> FishTanker;
    Ref<SceneObject> TrailerForCars;
    Ref<SceneObject> Cistern_Trailer;
    static PlayerObjects* instance;

    void describe(Schema& s) override;
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    void FenceSetOff();
    void TrailerDrag();
    void CheckLevelsForSecondMode();
};

}  // namespace hw
