#include "world/CameraTransparentTrigger.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/engine.hpp"
#include "platform/model.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "shell/tags.hpp"

namespace hw {

namespace {

constexpr float SeeThroughAlpha = 0.3f;

// Only the alpha changes: our materials carry the building's own colour, so whitening them as
// well would leave every building the camera passed white for good.
void setAlpha(Material& m, float alpha) { m.color.w = alpha; }

bool onABuilding(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->compareTag("Building")) return true;
    return false;
}

// Materials also worn by something that is not a building (the truck, a car, a prop): fading
// one of those would make that see-through too, so they keep their alpha.
std::unordered_set<const Material*> wornElsewhere(const Scene& scene, const std::vector<Material*>& mats) {
    std::unordered_set<const Material*> out;
    if (mats.empty()) return out;
    scene.forEach([&](SceneObject& o) {
        for (MeshRenderer* r : o.getComponents<MeshRenderer>()) {
            const Material* m = r->material.get();
            if (!m || std::find(mats.begin(), mats.end(), m) == mats.end() || out.count(m)) continue;
            if (!onABuilding(o)) out.insert(m);
        }
    });
    return out;
}

// The modelled meshes of a building: on its object and every object below it.
void modelsOf(SceneObject& o, std::vector<Ref<ModelMesh>>& out) {
    for (ModelMesh* m : o.getComponents<ModelMesh>()) out.emplace_back(m);
    for (std::size_t i = 0; i < o.childCount(); ++i) modelsOf(*o.child(i), out);
}

}  // namespace

void CameraTransparentTrigger::describe(Schema& s) {
    s.field("startMat", startMat, Binding::Optional);
    s.field("myMaterials", myMaterials, Binding::Optional);
}

void CameraTransparentTrigger::onStart() {
    for (auto& m : startMat) setAlpha(*m, 1);
}

void CameraTransparentTrigger::onTriggerEnter(Collider& other) {
    if (other.compareTag(tags::Building)) seeThrough(other, SeeThroughAlpha, "CheckEnterTransparent");
}

void CameraTransparentTrigger::onTriggerExit(Collider& other) {
    if (other.compareTag(tags::Building)) seeThrough(other, 1, "CheckExitTransparent");
}

// The building's renderer is on its collider's object, or below it for a composite building;
// its models' meshes are anywhere below it.
void CameraTransparentTrigger::seeThrough(Collider& building, float alpha, const char* line) {
    engine().log().print(line);
    SceneObject& o = building.object();
    // A model's meshes are this building's own objects: the fade is theirs alone.
    myModels.clear();
    modelsOf(o, myModels);
    for (auto& m : myModels) m->alpha = alpha;
    MeshRenderer* r = o.getComponent<MeshRenderer>();
    if (!r) r = o.getComponentInChildren<MeshRenderer>(true);
    myMaterials.clear();
    if (!r) return;
    std::vector<Material*> mats = r->sharedMaterials();
    std::unordered_set<const Material*> shared = wornElsewhere(engine().scene(), mats);
    for (Material* m : mats)
        if (!shared.count(m)) myMaterials.emplace_back(m);
    for (auto& m : myMaterials) setAlpha(*m, alpha);
}

}  // namespace hw
