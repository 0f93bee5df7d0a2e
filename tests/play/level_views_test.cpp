// The opening view of every level: after set-up the follow camera stands above open ground, the
// player's vehicle is in the picture without filling it, nothing stands between, and the road
// around the vehicle can be seen. The picture is sampled by casting rays through a grid of its
// pixels against the drawn shapes (cylinders, spheres and modelled meshes count as their boxes).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "platform/engine.hpp"
#include "platform/model.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"
#include "play_fixture.hpp"

namespace {

using hw::GamePlayScript;
using hw::SceneObject;

struct Shape {
    glm::mat4 toLocal;  // world to the unit shape's space
    bool flat;          // a plane: no thickness
    const SceneObject* object;
};

// Where a ray first meets a unit shape, in the ray's own length units; -1 for a miss.
float hitDistance(const Shape& s, glm::vec3 from, glm::vec3 dir) {
    glm::vec3 o(s.toLocal * glm::vec4(from, 1));
    glm::vec3 d(s.toLocal * glm::vec4(dir, 0));
    float lo = 0, hi = 1e9f;
    for (int a = 0; a < 3; ++a) {
        float h = a == 1 && s.flat ? 0.f : 0.5f;
        if (std::abs(d[a]) < 1e-9f) {
            if (o[a] < -h || o[a] > h) return -1;
            continue;
        }
        float t1 = (-h - o[a]) / d[a], t2 = (h - o[a]) / d[a];
        lo = std::max(lo, std::min(t1, t2));
        hi = std::min(hi, std::max(t1, t2));
        if (lo > hi) return -1;
    }
    return lo;
}

bool within(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

struct View {
    float own = 0;     // share of the picture showing the player's vehicle
    float hidden = 0;  // share of the vehicle's outline that other shapes cover
    float road = 0;    // share of the picture showing road
    glm::vec3 eye{0};
};

struct PlayScene : hwtest::PlayScene {
    // The vehicle settles on its wheels and the camera takes its place behind it.
    PlayScene(const std::string& mode, int level) : hwtest::PlayScene(mode, level, 0, 60) {}

    View look() {
        const SceneObject& eyeObject = gps->DriveCarCameraComponent.checked();
        const auto& camera = *eyeObject.getComponent<hw::Camera>();
        const SceneObject& vehicle = gps->CarCamera->target->object();
        glm::vec3 eye = eyeObject.position();
        // Only what stands near enough to matter is tested against every ray.
        std::vector<Shape> shapes;
        engine->scene().forEach([&](SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            for (auto* r : o.getComponents<hw::MeshRenderer>()) {
                if (!r->enabled()) continue;
                glm::mat4 m = glm::scale(glm::translate(o.worldMatrix(), r->offset), r->size);
                glm::vec3 centre(m * glm::vec4(0, 0, 0, 1));
                float reach = 0.5f * glm::length(glm::vec3(m * glm::vec4(1, 1, 1, 0)));
                reach = std::max(reach, 0.5f * glm::length(glm::vec3(m * glm::vec4(1, -1, 1, 0))));
                if (glm::distance(centre, eye) - reach > 300) continue;
                shapes.push_back({glm::inverse(m), r->primitive() == hw::Primitive::Plane, &o});
            }
            // Modelled meshes count as the boxes round them.
            for (auto* mm : o.getComponents<hw::ModelMesh>()) {
                const hw::ModelMeshData* d = mm->enabled() ? mm->meshData() : nullptr;
                if (!d) continue;
                glm::mat4 m = glm::scale(glm::translate(o.worldMatrix(), (d->boundsMin + d->boundsMax) * 0.5f),
                                         glm::max(d->boundsMax - d->boundsMin, glm::vec3(1e-3f)));
                if (glm::distance(glm::vec3(m[3]), eye) > 300) continue;
                shapes.push_back({glm::inverse(m), false, &o});
            }
        });
        View v;
        v.eye = eye;
        const int columns = 48, rows = 27;
        float tanHalf = std::tan(glm::radians(camera.fieldOfView) / 2), aspect = 16.f / 9;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < columns; ++col) {
                glm::vec3 local((2 * (col + 0.5f) / columns - 1) * tanHalf * aspect,
                                (1 - 2 * (row + 0.5f) / rows) * tanHalf, 1);
                glm::vec3 dir = glm::normalize(eyeObject.rotation() * local);
                float own = 1e9f, other = 1e9f;
                const SceneObject* seen = nullptr;
                for (const Shape& s : shapes) {
                    float t = hitDistance(s, eye, dir);
                    if (t < 0) continue;
                    if (within(s.object, &vehicle))
                        own = std::min(own, t);
                    else if (t < other)
                        other = t, seen = s.object;
                }
                if (own < other)
                    v.own += 1;
                else if (own < 1e9f)
                    v.hidden += 1;
                else if (seen && seen->tag() == "Road")
                    v.road += 1;
            }
        if (v.own + v.hidden > 0) v.hidden /= v.own + v.hidden;
        v.own /= columns * rows;
        v.road /= columns * rows;
        return v;
    }

    // The first solid thing straight below a point high above the camera.
    float groundBelow(glm::vec3 p) {
        hw::RayHit hit;
        if (!hw::PhysicsWorld::of(*engine)->raycast({p.x, 300, p.z}, {0, -1, 0}, 600, hit)) return -1e9f;
        return hit.point.y;
    }
};

struct Level {
    const char* mode;
    int index;
};

class OpeningView : public testing::TestWithParam<Level> {};

TEST_P(OpeningView, ShowsTheVehicleAndTheRoad) {
    const Level& l = GetParam();
    PlayScene s(l.mode, l.index);
    ASSERT_TRUE(s.gps->CarCamera->target);
    View v = s.look();
    EXPECT_GT(v.eye.y, s.groundBelow(v.eye) + 1) << "the camera is under the ground or inside something";
    EXPECT_GT(v.own, 0.005f) << "the vehicle is out of the picture";
    EXPECT_LT(v.own, 0.3f) << "the vehicle fills the picture";
    EXPECT_LT(v.hidden, 0.2f) << "something stands between the camera and the vehicle";
    EXPECT_GT(v.road, 0.1f) << "hardly any road in sight";
}

std::vector<Level> levels() {
    std::vector<Level> out;
    for (int i = 0; i < 15; ++i) out.push_back({"Forklift", i});
    // The airplane level opens on its cut-scene, with the follow camera off.
    for (int i = 0; i < 15; ++i)
        if (i != 2) out.push_back({"Excavator", i});
    return out;
}

INSTANTIATE_TEST_SUITE_P(BothModes, OpeningView, testing::ValuesIn(levels()), [](const auto& info) {
    return std::string(info.param.mode) + std::to_string(info.param.index);
});

}  // namespace
