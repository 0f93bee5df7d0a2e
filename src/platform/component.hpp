#pragma once
// Components belong to a scene object. Behaviours are components with the game's callbacks,
// delayed calls and timed routines.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ref.hpp"
#include "platform/routine.hpp"
#include "platform/schema.hpp"

namespace hw {

class SceneObject;
class Engine;
class Collider;
struct Collision;
struct RoutineState;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;
    const std::string& className() const { return className_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy: the state in which callbacks run.
    bool isActiveAndEnabled() const;

    virtual void describe(Schema&) {}
    // After the scene data set the fields: a chance to bring them into range.
    virtual void afterLoad() {}

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // A short text for messages: "Object/Class".
    std::string label() const;

private:
    friend class SceneObject;
    friend class Engine;
    friend class Factory;
    SceneObject* object_ = nullptr;
    std::string className_;
    bool enabled_ = true;
    bool created_ = false;  // onCreate has run
    bool live_ = false;     // onEnable ran and no onDisable since
};

using RoutineId = std::uint64_t;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollision(Collision&) {}

    // Runs the named operation of this behaviour once, after `delay` seconds of game time
    // (0: on the next frame). It survives deactivation and is dropped when this is destroyed.
    void invoke(std::string_view op, double delay);

    // Runs the routine up to its first wait now; the rest is resumed by the engine. Stops when
    // this behaviour's object is deactivated or destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    std::size_t runningRoutines() const { return routines_.size(); }

private:
    friend class Engine;
    void forgetRoutine(const RoutineState* state);
    std::vector<std::shared_ptr<RoutineState>> routines_;
    bool started_ = false;
    bool startQueued_ = false;
    std::size_t liveSlot_ = SIZE_MAX;  // index in the engine's list of live behaviours
};

}  // namespace hw
