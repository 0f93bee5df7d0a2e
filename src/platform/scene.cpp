/*
 * Owns the root objects of a scene and finds objects and components in the tree below them.
 * Searches by name or class share one depth-first walk, while paths start from the roots and ids
 * use a map. New objects are linked into the tree before the engine is told that they became
 * active.
 */
#include "platform/scene.hpp"

#include "platform/engine.hpp"

namespace hw {

// Clearing the roots in the body destroys the objects while the scene's other members still exist.
Scene::~Scene() { roots_.clear(); }

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(std::move(name));
    SceneObject& ref = *obj;
    obj->scene_ = this;
    if (parent) {
        obj->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    // A new object is live at once when it lands under a live parent.
    bool parentActive = parent ? parent->activeInHierarchy() : running_;
    // A root counts as having a live parent while the scene is running. The engine is told only if
    // some active flag changed.
    std::vector<SceneObject*> changed;
    ref.refreshHierarchyFlag(parentActive, changed);
    if (!changed.empty() && engine_) engine_->activated(ref);
    return ref;
}

// The first root with a matching name decides: for /A/B/C it is asked for B/C, and a later root
// also called A is not tried.
SceneObject* Scene::findPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (auto& r : roots_)
        if (r->name() == first) return rest.empty() ? r.get() : r->find(rest);
    return nullptr;
}

// An id may still map to an object that is no longer alive; that counts as not found.
SceneObject* Scene::findId(std::string_view id) const {
    auto it = ids_.find(std::string(id));
    return it == ids_.end() || !it->second->alive() ? nullptr : it->second;
}

// Visits a parent before its children. The callback must not add or remove roots, as that would
// disturb the loop over them.
void Scene::forEach(const std::function<void(SceneObject&)>& fn) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        fn(o);
        for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    for (auto& r : roots_) walk(*r);
}

// Prefers the first active and enabled match, falling back to the first match of any state.
Component* Scene::findComponent(std::string_view className) const {
    Component *first = nullptr, *live = nullptr;
    forEach([&](SceneObject& o) {
        for (auto& c : o.components()) {
            if (c->className() != className) continue;
            if (!first) first = c.get();
            if (!live && c->isActiveAndEnabled()) live = c.get();
        }
    });
    return live ? live : first;
}

std::vector<SceneObject*> Scene::findAllNamed(std::string_view name) const {
    std::vector<SceneObject*> out;
    forEach([&](SceneObject& o) {
        if (o.name() == name) out.push_back(&o);
    });
    return out;
}

SceneObject* Scene::findActive(std::string_view name) const {
    SceneObject* found = nullptr;
    forEach([&](SceneObject& o) {
        if (!found && o.activeInHierarchy() && o.name() == name) found = &o;
    });
    return found;
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    object->setScene(this);
    roots_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::releaseRoot(SceneObject* object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == object) {
            // Ownership is moved out before the erase, which would otherwise destroy the object.
            auto out = std::move(*it);
            roots_.erase(it);
            return out;
        }
    return nullptr;
}

}  // namespace hw
