/*
 * Keeps a tree of named objects and tells the engine when parts of it become active or inactive.
 * Only the local position, rotation and scale are stored; world values are worked out by walking
 * up the parents. Activity in the hierarchy is cached in a flag on each object, so a change of
 * parent or of the own flag has to be passed down the tree. Parents own their children and the
 * scene owns the roots, so moving an object means handing over its ownership.
 */
#include "platform/scene_object.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/engine.hpp"
#include "platform/scene.hpp"

namespace hw {

// Read from right to left: the turn about z is applied first, then x, then y. eulerFromQuat takes
// the angles apart in the same order.
glm::quat quatFromEuler(glm::vec3 d) {
    glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Negative angles get 360 added, so -90 reads as 270. The angles may differ from the ones once set
// while still giving the same rotation.
glm::vec3 eulerFromQuat(glm::quat q) {
    float x, y, z;
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.f : deg; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) { setLifeName(name_); }

SceneObject::~SceneObject() {
    // Children and components go first, so their handles expire before this one's.
    children_.clear();
    components_.clear();
}

void SceneObject::setName(std::string name) {
    name_ = std::move(name);
    setLifeName(name_);
}

Engine* SceneObject::engine() const { return scene_ ? scene_->engine() : nullptr; }

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A root counts as active only while its scene runs; before that, setActive changes just the
    // own flag.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->running());
    std::vector<SceneObject*> changed;
    refreshHierarchyFlag(parentActive, changed);
    if (changed.empty() || !engine()) return;
    if (on)
        engine()->activated(*this);
    else
        engine()->deactivated(*this, changed);
}

// Stops where the flag stays the same, since nothing below can change then. Objects are listed
// with parents before their children.
void SceneObject::refreshHierarchyFlag(bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (auto& c : children_) c->refreshHierarchyFlag(now, changed);
}

void SceneObject::setScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setScene(scene);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->isDescendantOf(*this))) return;  // no cycles
    // Read before the move, while the old parents still define the world pose.
    glm::vec3 pos = position();
    glm::quat rot = rotation();

    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == this) {
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else if (scene_) {
        self = scene_->releaseRoot(this);
    }
    if (!self) return;  // not owned by anything we know: leave it where it is

    bool wasActive = activeInHierarchy_;
    parent_ = newParent;
    if (newParent) {
        if (newParent->scene_ != scene_) setScene(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else if (scene_) {
        scene_->adoptRoot(std::move(self));
    }
    // Position and rotation are kept, but the local scale is not adjusted, so the size can change
    // under a scaled parent.
    if (keepWorldPose) {
        setPosition(pos);
        setRotation(rot);
    } else {
        touchTransform();
    }

    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->running());
    std::vector<SceneObject*> changed;
    refreshHierarchyFlag(parentActive, changed);
    if (changed.empty() || !engine()) return;
    // The list is filled only if this object's own flag flipped, so its old value tells the
    // direction.
    if (!wasActive)
        engine()->activated(*this);
    else
        engine()->deactivated(*this, changed);
}

// "../Door/Handle" goes to the parent, then to its child Door, then to Handle. Empty parts are
// skipped, so an empty path gives the object itself; going above a root gives nullptr. Among
// children of the same name the first wins.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent_;
            continue;
        }
        const SceneObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::findInSubtree(std::string_view name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (auto* f = c->findInSubtree(name)) return f;
    return nullptr;
}

std::string SceneObject::path() const { return (parent_ ? parent_->path() : std::string()) + "/" + name_; }

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (auto* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

void SceneObject::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    touchTransform();
}
void SceneObject::setLocalRotation(glm::quat q) {
    // Normalised so that rounding errors from repeated turns do not add up and distort the matrix.
    localRotation_ = glm::normalize(q);
    touchTransform();
}
void SceneObject::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    touchTransform();
}

glm::mat4 SceneObject::localMatrix() const {
    return glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1), localScale_);
}

glm::mat4 SceneObject::worldMatrix() const { return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix(); }

glm::vec3 SceneObject::position() const {
    return parent_ ? glm::vec3(parent_->worldMatrix() * glm::vec4(localPosition_, 1)) : localPosition_;
}

void SceneObject::setPosition(glm::vec3 world) {
    if (!parent_) return setLocalPosition(world);
    // No parent may have a scale of 0 on an axis, as its matrix then has no inverse.
    glm::mat4 inv = glm::inverse(parent_->worldMatrix());
    setLocalPosition(glm::vec3(inv * glm::vec4(world, 1)));
}

// Multiplies the rotations alone, so scales along the way do not disturb the result.
glm::quat SceneObject::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void SceneObject::setRotation(glm::quat world) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void SceneObject::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // Looking straight along the up direction leaves the roll undefined, so z serves as up
    // instead.
    if (glm::length(glm::cross(dir, worldUp)) < 1e-6f) worldUp = glm::vec3(0, 0, 1);
    // quatLookAtLH gives +z toward dir, which is our forward.
    setRotation(glm::quatLookAtLH(dir, worldUp));
}

void SceneObject::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    if (glm::length(axis) < 1e-6f) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point: (1, 0, 0) turned by 90 degrees about y around the origin
    // lands at (0, 0, -1).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    // Stays valid after the pointer is moved into the list, because the component itself does not
    // move.
    Component& c = *component;
    c.object_ = this;
    if (Engine* e = engine()) {
        if (c.className_.empty()) c.className_ = e->factory().nameOf(c);
    }
    c.setLifeName(name_ + "/" + c.className_);
    components_.push_back(std::move(component));
    // On an object that is already active no later activation would reach the new component, so
    // the engine is told at once.
    if (Engine* e = engine(); e && activeInHierarchy_) e->componentAttached(c);
}

}  // namespace hw
