#pragma once
// A scene: the root objects of one loaded scene file set, and look-ups over them.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene_object.hpp"

namespace hw {

class Engine;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine* engine() const { return engine_; }
    bool running() const { return running_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    std::size_t rootCount() const { return roots_.size(); }
    SceneObject* root(std::size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }

    // "/A/B/C" from the roots.
    SceneObject* findPath(std::string_view path) const;
    SceneObject* findId(std::string_view id) const;
    // Every object with that name, active or not, in hierarchy order.
    std::vector<SceneObject*> findAllNamed(std::string_view name) const;
    // The first active object with that name.
    SceneObject* findActive(std::string_view name) const;
    // The first component registered under that class name, in hierarchy order, a live one (enabled,
    // on an active object) before any other; nullptr when there is none. The behaviours of a level
    // root that is not played are never created: the played level's one must be the one reached.
    Component* findComponent(std::string_view className) const;
    // Every object in hierarchy order.
    void forEach(const std::function<void(SceneObject&)>& fn) const;

private:
    friend class SceneObject;
    friend class Engine;
    friend class SceneLoader;
    void adoptRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> releaseRoot(SceneObject* object);

    std::string name_;
    Engine* engine_ = nullptr;
    bool running_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::unordered_map<std::string, SceneObject*> ids_;
};

}  // namespace hw
