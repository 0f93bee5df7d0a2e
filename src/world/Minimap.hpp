#pragma once
// Keeps a top-down map camera above the player's vehicle, turned with it, so the vehicle's way
// ahead is up on the map. The camera's viewport puts the picture in a corner of the play screen.
//
// Without a `player` the map follows the vehicle the player drives (world/followed_vehicle.hpp);
// with none it hides: its camera stops drawing and its children
// (the vehicle marker) are switched off. `ShownWith`, when set, shows the map only while that
// object is active, so it goes with the play screen's driving controls. `Map`, when set, is the
// ground of the map this camera serves: it shows only while the vehicle is over that ground, so
// each map of the play scene keeps its own minimap.
//
// `GoalMarker`, a child seen only from the map's height, is put over the played level's next
// goal (its first active stage trigger, as the mission leads), or at the edge of the picture in
// the goal's direction when the goal is farther; it hides while there is none.
//
// The picture widens (up to `MaxZoom` times) while the goal is far, and its markers grow with
// it. With the player's "Map north up" setting (saved) the map keeps north up and the vehicle
// marker turns instead.

#include <glm/glm.hpp>

#include "platform/component.hpp"

namespace hw {

class Minimap : public Behaviour {
public:
    Ref<SceneObject> player;
    Ref<SceneObject> ShownWith;
    Ref<SceneObject> Map;
    Ref<SceneObject> GoalMarker;
    float MaxZoom = 2.4f;

    // How much wider than its scene size the shown minimap is now (1 while none shows).
    static float shownZoom();

    void describe(Schema& s) override;
    void onLateFrame() override;

    // The trigger the goal marker stands over, or nullptr; for tests.
    const SceneObject* goal() const { return goal_.get(); }

private:
    SceneObject* followed() const;
    bool overMap(glm::vec3 at) const;
    void show(bool on);
    void markGoal(glm::vec3 at);
    void zoomFor(glm::vec3 at);
    float baseSize_ = -1;  // the camera's size as the scene has it
    float zoom_ = 1;
    bool northUp_ = false;
    int shown_ = -1;         // -1 not yet decided
    Ref<SceneObject> goal_;  // a tracked handle: a goal destroyed between searches reads as none
    int sinceLook_ = 0;      // frames since the level was last searched for its goal
};

// The played level's next goal: the first active trigger of its stage groups, in their order,
// that the mission leads to (a stage tag, or a coin of a trail), then of the rest of its root.
// nullptr outside the play scene or without one.
SceneObject* nextStageGoal();

}  // namespace hw
