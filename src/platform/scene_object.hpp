#pragma once
// Scene objects: name, tag, active flag, transform, ordered children and components.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace hw {

class Scene;
class Engine;

// Axes: x right, y up, z forward (vehicles face +z); a positive yaw turns +z toward +x.
// Euler angles are in degrees and apply z, then x, then y.
glm::quat quatFromEuler(glm::vec3 degrees);
glm::vec3 eulerFromQuat(glm::quat q);

class SceneObject : public Tracked {
public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    const std::string& id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // Hierarchy. Children keep their order; child(i) is nullptr past the end.
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Moves this object under `parent` (nullptr: to the scene's roots), keeping its world pose
    // unless told otherwise.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    // "A/B/C" below this object.
    SceneObject* find(std::string_view relativePath) const;
    // The first object of that name in this subtree (this one included).
    SceneObject* findInSubtree(std::string_view name);
    std::string path() const;
    bool isDescendantOf(const SceneObject& other) const;
    Scene* scene() const { return scene_; }
    Engine* engine() const;

    // Transform: local values and world-space helpers.
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat q);
    void setLocalScale(glm::vec3 s);
    void setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void translate(glm::vec3 worldDelta) { setPosition(position() + worldDelta); }
    void lookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
    void rotateAround(glm::vec3 worldPoint, glm::vec3 axis, float degrees);
    // Counts every change of this object's own transform; a change of a parent does not count.
    std::uint32_t transformRevision() const { return transformRevision_; }

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // The component a step needs: a missing one is an EmptyRefError "'<path>' has no <what>",
    // which the engine reports as one fault line.
    template <class T>
    T& requireComponent(const char* what) const {
        if (T* t = getComponent<T>()) return *t;
        throw EmptyRefError("'" + path() + "' has no " + what);
    }
    // Adds a component made in code; it joins the lifecycle at once when this object is live.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    void attach(std::unique_ptr<Component> component);

private:
    friend class Scene;
    friend class Engine;
    friend class SceneLoader;
    void setScene(Scene* scene);
    void refreshHierarchyFlag(bool parentActive, std::vector<SceneObject*>& changed);
    void touchTransform() { ++transformRevision_; }

    std::string name_;
    std::string tag_ = "Untagged";
    std::string id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until its scene runs
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    std::uint32_t transformRevision_ = 0;
    bool destroyQueued_ = false;
};

// ---- reference codecs (need SceneObject) ----------------------------------------------------

template <class T>
void Codec<Ref<T>>::read(const Json& j, Ref<T>& v, ReadContext& ctx) {
    if (j.is_null()) return v.reset(), void();
    if (!j.is_string()) throw FieldError("expected a reference (\"#id\" or a path), found " + jsonTypeName(j));
    Ref<T>* target = &v;
    ctx.deferReference(j.get<std::string>(), [target](SceneObject& o) -> std::string {
        if constexpr (std::is_same_v<T, SceneObject>) {
            target->reset(&o);
            return "";
        } else {
            T* c = o.getComponent<T>();
            if (!c) return "object '" + o.path() + "' has no component of the referenced type";
            target->reset(c);
            return "";
        }
    });
}

template <class T>
std::string Codec<Ref<T>>::write(const Ref<T>& v) {
    T* p = v.get();
    if (!p) return v.bound() ? "(destroyed)" : "(none)";
    if constexpr (std::is_same_v<T, SceneObject>)
        return p->path();
    else
        return p->object().path();
}

template <class T>
void Codec<Ref<T>>::remap(Ref<T>& v, const RemapContext& ctx) {
    T* p = v.get();
    if (!p) return;
    if constexpr (std::is_same_v<T, SceneObject>) {
        if (SceneObject* copy = ctx.copyOf(p)) v.reset(copy);
    } else {
        SceneObject* copy = ctx.copyOf(&p->object());
        if (!copy) return;
        // The same component by position among the copy's components of that type.
        auto originals = p->object().template getComponents<T>();
        auto copies = copy->template getComponents<T>();
        for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i)
            if (originals[i] == p) v.reset(copies[i]);
    }
}

}  // namespace hw
