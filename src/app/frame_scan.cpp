/*
 * Gathers what one frame needs from the scene by a depth-first walk. scanFrame takes the quality
 * and assets folder from the engine, lets Scanner fill the lists from each root down, and then
 * sorts the cameras. World matrices are handed from parent to child during the walk, so a parent
 * is always worked out before its children.
 */
#include "app/frame_scan.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.hpp"
#include "platform/precipitation.hpp"
#include "platform/scene.hpp"

namespace hw {

namespace {

struct Scanner {
    FrameScan& out;

    void visit(SceneObject& o, const glm::mat4& parentWorld, bool inCanvas) {
        if (!o.activeInHierarchy()) return;
        glm::mat4 world = parentWorld * o.localMatrix();
        for (auto& c : o.components()) {
            // A disabled component is left out, but the object's children are still visited; a
            // disabled canvas therefore does not hide an enabled one below it.
            if (!c->enabled()) continue;
            Component* p = c.get();
            if (auto* r = dynamic_cast<MeshRenderer*>(p)) {
                // Size applies first, then offset, then the object's matrix: with size 2 and
                // offset 3, a point at 0.5 lands at 4 in the object's space.
                out.shapes.push_back({r, glm::scale(glm::translate(world, r->offset), r->size)});
            } else if (auto* mm = dynamic_cast<ModelMesh*>(p)) {
                out.models.push_back({mm, world});
            } else if (auto* cam = dynamic_cast<Camera*>(p)) {
                out.cameras.push_back(cam);
            } else if (auto* l = dynamic_cast<Light*>(p)) {
                // Of equally bright suns the first in the hierarchy stays.
                if (l->type == "directional" && (!out.sun || l->intensity > out.sun->intensity)) out.sun = l;
                // The 0 in the fourth component keeps the object's position out of the direction.
                if (l->type == "spot" && l->intensity > 0)
                    out.spots.push_back({l, glm::vec3(world[3]), glm::vec3(world * glm::vec4(0, 0, 1, 0))});
            } else if (auto* s = dynamic_cast<RenderSettings*>(p)) {
                if (!out.settings) out.settings = s;
            } else if (auto* canvas = dynamic_cast<Canvas*>(p)) {
                if (!inCanvas) out.canvases.emplace_back(canvas, &o);
                // Set on this call's own copy, so it reaches the children but not the siblings.
                inCanvas = true;
            } else if (auto* a = dynamic_cast<AudioSource*>(p)) {
                out.sounds.push_back(a);
            } else if (auto* w = dynamic_cast<Precipitation*>(p)) {
                if (w->count > 0) out.precipitation.push_back(w);
            }
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), world, inCanvas);
    }
};

}  // namespace

FrameScan scanFrame(const Scene& scene) {
    FrameScan scan;
    if (Engine* e = scene.engine()) {
        scan.quality = e->settings().qualityLevel;
        scan.assets = e->assets();
    }
    Scanner s{scan};
    for (std::size_t i = 0; i < scene.rootCount(); ++i) s.visit(*scene.root(i), glm::mat4(1), false);
    // Stable, so cameras of equal depth keep their hierarchy order from frame to frame.
    std::stable_sort(scan.cameras.begin(), scan.cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return scan;
}

}  // namespace hw
