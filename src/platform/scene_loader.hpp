#pragma once
// Builds scenes and template copies from the JSON scene data under assets/.
//
//   assets/scenes/NAME.json    {"include": ["NAME/part.json", ...], "objects": [OBJECT, ...]}
//   an included file           {"parent": "/Path/Under/Which", "include": [...], "objects": [...]}
//   assets/templates/NAME.json OBJECT   (reusable parts, and the resources loaded by name)
//
//   OBJECT = {"name", "id", "tag", "active", "position", "rotation" (Euler degrees), "scale",
//             "template": NAME, "components": [{"class": NAME, "enabled": bool, FIELD: VALUE}],
//             "children": [OBJECT, ...]}
//
// An object with "template" starts as a copy of that template: its own keys replace the
// template's, a component of a class the template has merges into it, other components and
// children are added. Everything is checked before a scene starts; the error names the file,
// the object and the field.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene.hpp"
#include "platform/schema.hpp"

namespace hw {

class Engine;

class SceneLoader {
public:
    SceneLoader(Engine& engine, std::string sceneName);
    ~SceneLoader();

    // Reads and builds one file per call; the call after the last file binds every reference.
    // Returns true once the scene is complete. Throws SceneError.
    bool step();
    float fractionDone() const;
    std::unique_ptr<Scene> take();

    // Everything at once.
    static std::unique_ptr<Scene> load(Engine& engine, const std::string& sceneName);
    // A detached copy of a template, its references bound against itself and `into`.
    static std::unique_ptr<SceneObject> buildTemplate(Engine& engine, const std::string& name, Scene& into);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace hw
