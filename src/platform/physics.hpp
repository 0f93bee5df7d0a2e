#pragma once
// Rigid bodies and colliders on Bullet. The world steps at the engine's fixed 0.02 s; triggers
// and collisions found in a step are dispatched to behaviours after it.
//
// A collider belongs to the nearest rigid body on its object or above it; colliders with no body
// above them are static. Solid colliders of a body form its shape; triggers stay separate volumes
// that move with their body. Public fields of RigidBody are live: write them from game code or a
// scenario and the world picks the change up at the next step; velocity is written back after it.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/engine.hpp"

class btActionInterface;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btTypedConstraint;

namespace hw {

class RigidBody;
class Scenario;
class PhysicsWorld;
struct ColliderState;
struct BodyState;

class Collider : public Component {
public:
    ~Collider() override;
    bool isTrigger = false;
    glm::vec3 center{0};  // offset of the shape in the object's space, metres

    // The body this collider moves with, or nullptr for a static collider.
    RigidBody* attachedRigidBody() const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const { return tag() == t; }

    void describe(Schema& s) override;
    void afterLoad() override;
    void onEnable() override;
    void onDisable() override;

    // The Bullet shape at this world scale; the caller owns what it returns.
    virtual btCollisionShape* makeShape(glm::vec3 scale) const = 0;
    // Where the shape's own origin sits relative to `center`, in the object's space (a height
    // field's origin is at mid-height).
    virtual glm::vec3 shapeOffset() const { return glm::vec3(0); }

private:
    friend class PhysicsWorld;
    ColliderState* state_ = nullptr;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1};  // full extents, metres
    void describe(Schema& s) override;
    void afterLoad() override;
    btCollisionShape* makeShape(glm::vec3 scale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    void describe(Schema& s) override;
    void afterLoad() override;
    btCollisionShape* makeShape(glm::vec3 scale) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;   // end to end, caps included
    int direction = 1;  // axis: 0 x, 1 y, 2 z
    void describe(Schema& s) override;
    void afterLoad() override;
    btCollisionShape* makeShape(glm::vec3 scale) const override;
};

// Static ground: an endless plane through the object (normal +y), a triangle mesh, or a height
// field of rows x columns samples spaced `cellSize` apart, centred on the object.
class GroundCollider : public Collider {
public:
    std::string shape = "plane";  // plane | mesh | heightfield
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indices each
    std::vector<float> heights;  // row-major, rows x columns
    int rows = 0, columns = 0;
    float cellSize = 1;
    void describe(Schema& s) override;
    void afterLoad() override;
    btCollisionShape* makeShape(glm::vec3 scale) const override;
    glm::vec3 shapeOffset() const override;
};

class RigidBody : public Component {
public:
    ~RigidBody() override;
    float mass = 1;  // kg
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0;  // linear damping, 1/s: speed shrinks by 1/(1 + drag * dt) a step
    float angularDrag = 0.05f;
    glm::vec3 velocity{0};         // m/s, world space
    glm::vec3 angularVelocity{0};  // rad/s, world space
    glm::vec3 centerOfMass{0};     // in the object's space, metres

    void addForce(glm::vec3 newtons);
    void addImpulse(glm::vec3 newtonSeconds);
    void addTorque(glm::vec3 newtonMetres);
    // Puts the body at a world pose at once, without carrying its velocity along.
    void teleport(glm::vec3 position, glm::quat rotation);
    // Stops every motion of the body now.
    void stop();
    bool inWorld() const;

    void describe(Schema& s) override;
    void afterLoad() override;
    void onEnable() override;
    void onDisable() override;

    // For the vehicle layer: the Bullet body (made on first use, kept while this lives), and
    // actions that take part in the step while the body is in the world.
    btRigidBody* bulletBody();
    void attachAction(btActionInterface* action);
    void detachAction(btActionInterface* action);

private:
    friend class PhysicsWorld;
    BodyState* state_ = nullptr;
};

// A contact between two solid colliders, as seen from one side.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    RigidBody* body = nullptr;     // the other body, nullptr when it is static
    glm::vec3 point{0};            // a contact point, world space
    glm::vec3 normal{0};           // pointing from the other side to this side
    glm::vec3 relativeVelocity{0};
    // The other side's object: its body's when it has one, else its collider's.
    SceneObject& object() const;
    const std::string& tag() const { return object().tag(); }
    bool compareTag(std::string_view t) const { return tag() == t; }
};

struct RayHit {
    Collider* collider = nullptr;
    glm::vec3 point{0}, normal{0};
    float distance = 0;
};

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    static PhysicsWorld* of(Engine& e) { return e.system<PhysicsWorld>(); }

    void physicsStep(double dt) override;
    void dispatchPhysicsEvents() override;
    void sceneEnding(Scene&) override;

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 g);
    // The nearest solid collider along a ray (triggers are skipped).
    bool raycast(glm::vec3 from, glm::vec3 direction, float maxDistance, RayHit& hit) const;
    // Whether the two colliders overlapped in the last step.
    bool touching(const Collider& a, const Collider& b) const;
    // Trigger enters dispatched so far with this collider on either side.
    std::uint64_t enterCount(const Collider& c) const;

    // Work a step does besides Bullet's own, in the order it runs; vehicles hook in here.
    struct StepHook {
        virtual ~StepHook() = default;
        virtual void beforeStep(double dt) = 0;  // after bodies took their objects' changes
        virtual void afterStep(double dt) = 0;   // after bodies wrote their poses back
    };
    void addHook(StepHook* h);
    void removeHook(StepHook* h);
    // Joints between two bodies take part in the step while both bodies are in the world. The
    // caller owns the joint and removes it before deleting it.
    void addJoint(btTypedConstraint* joint, RigidBody& a, RigidBody& b);
    void removeJoint(btTypedConstraint* joint);

    struct Stats {
        std::size_t bodies = 0, colliders = 0, staticColliders = 0, triggerPairs = 0, contactPairs = 0;
        std::uint64_t events = 0, resets = 0;
    };
    Stats stats() const;

    // For the benchmark and the vehicle layer: the underlying Bullet world.
    btDiscreteDynamicsWorld* bulletWorld() const;
    // Bullet's step alone, without our transform sync and events (the benchmark's baseline).
    void bareStep(double dt);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend class Collider;
    friend class RigidBody;
    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_{0, -9.81f, 0};
};

// Puts an object at a world pose: through its body when it has one (which then stands still),
// else by its transform.
void placeAtPose(SceneObject& what, glm::vec3 position, glm::quat rotation);
inline void placeAtPose(SceneObject& what, const SceneObject& pose) {
    placeAtPose(what, pose.position(), pose.rotation());
}

}  // namespace hw

namespace hw {

// The scenario commands of this layer: teleport, enter, drive, handbrake and the expects of
// speed, position, parent, kinematic flag and contacts.
void addPhysicsCommands(Scenario& scenario);

// Keeps what its object's colliders met, for scenario checks and debugging: the tags met by kind
// (each once, in the order first met), the last ones and counts. Optionally prints
// "OBJECT enter TAG" lines to the debug log.
class ContactRecorder : public Behaviour {
public:
    std::string lastEnter, lastExit, lastCollision;
    int enters = 0, stays = 0, exits = 0, collisions = 0;
    bool print = false;
    std::vector<std::string> entered, exited, hit;
    // kind: "enter", "exit" or "hit".
    bool saw(std::string_view kind, std::string_view tag) const;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollision(Collision& c) override;
    void describe(Schema& s) override;
};

}  // namespace hw
