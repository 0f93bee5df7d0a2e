#pragma once
// The steps the second mode's two forklift jobs share: the forklift sits on its own body and
// vehicle controller and reacts to the level's trigger volumes; these are the halts at a place,
// the release, the coin, the save point, the water fail and the stage text.

#include <string>

#include "platform/component.hpp"
#include "play/LevelDirector.hpp"

namespace hw {

class GamePlayScript;
class RigidBody;
class VehicleController;
class Camera;

class SMForkliftJob : public LevelDirector {
public:
    int LevelIndexExcavator = 0;

    void onCreate() override;

    void ActiveParticle();
    void OnGameOver();
    void PlayerOnFail();
    void SetOffCheckpoint();

protected:
    void describeShared(Schema& s);
    virtual SceneObject* particleParent() const = 0;

    GamePlayScript& game() const;
    RigidBody& body() const;
    VehicleController& vehicle() const;

    // Uses up the trigger, takes the driving buttons away and holds the forklift at the place.
    void haltAt(SceneObject& trigger, const SceneObject& place);
    void release();
    void coin(SceneObject& coin);
    void savePoint(SceneObject& trigger);
    void waterFail();
    void showStageText(const std::string& text);
    void hideStageText();
    void switchStageGroups(int off, int on);
    // The cut-scene view at a pose, with the follow camera off.
    void cutSceneViewAt(const SceneObject& pose);
    // Back to the follow camera behind the forklift.
    void followView();

private:
    Camera& followCamera() const;
};

}  // namespace hw
