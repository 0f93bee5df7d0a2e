#pragma once
// The job forklift of first-mode level index 10: the fork moves while the fork levers are held,
// the pick-up and drop places line the forklift up, the container rides on the fork and is then
// set on the truck, and control goes back to the truck.

#include <glm/glm.hpp>

#include "platform/component.hpp"

namespace hw {

class GamePlayScript;
class RigidBody;
class VehicleController;

class FolkLifter : public Behaviour {
public:
    static FolkLifter* instance;
    float speedTranslate = 1;  // local units a second
    Ref<SceneObject> RightFork, LeftFork;
    glm::vec3 RightforwardPos{0}, LeftforwardPos{0};
    glm::vec3 RightbackPos{0}, LeftbackPos{0};
    Ref<SceneObject> Fork;
    Ref<SceneObject> DummyForkliftPosition;
    float speedtranslator = 0;
    float Arrow2SpeedForward = 1;
    float speedtranslatorzero = 0;
    glm::vec3 ForkMaxY{0}, ForkMinY{0};
    glm::vec3 originalPos{0};
    bool GoodPickCheck = false;
    bool GoodDropCheck = false;
    int LevelIndex = 0;
    float CheckmaxY = 3.25f, CheckminY = 0.85f;
    Ref<SceneObject> Container;
    Ref<SceneObject> ContainerParent;
    Ref<SceneObject> SideRotateCamera;
    Ref<SceneObject> GoodsDropObj;

    void describe(Schema& s) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;

    void BajriWithUpFork();
    void CameraForForkLift();
    void PlayerUnFreeze();
    void ForklifterDriveControl();
    void OnGameOver();
    void PlayerOnFail();

    // One step of the levers' travel, `dt` seconds: what every physics step runs.
    void moveForkParts(float dt);

private:
    GamePlayScript& game() const;
    RigidBody& body() const;
    VehicleController& vehicle() const;
    SceneObject& truck() const;
    void freeze();
    void placeAt(const SceneObject& pose);
    void attachTo(SceneObject& mount);
    void arriveEmptyAtPick();
    void leavePickLoaded();
    void forkUnderContainer(SceneObject& trigger);
    void arriveLoadedAtDrop();
    void leaveDrop();
    void containerOnTruck(SceneObject& trigger);
    void waterFail();
};

}  // namespace hw
