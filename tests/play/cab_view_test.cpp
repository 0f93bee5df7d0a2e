// The cab view (the C key, the CAMERA button): from every vehicle a level can hand the player, the
// eye looks out at the road ahead over the vehicle's own bonnet (a car's eye just above its body
// saw nothing but the bonnet).

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/render.hpp"
#include "platform/vehicle.hpp"
#include "play_fixture.hpp"

namespace {

struct Box {
    glm::mat4 toLocal;  // world to the box's own frame, centred on it
    glm::vec3 half;
    std::string path;
    bool opaque;
};

// The vehicle's own boxes as it drives: every box drawn under its object, but in the parts it
// keeps put away (a trailer or a load of another level).
std::vector<Box> boxesOf(hw::SceneObject& o, std::vector<Box> out = {}) {
    if (!o.activeSelf()) return out;
    if (auto* r = o.getComponent<hw::MeshRenderer>(); r && r->enabled() && r->primitive() == hw::Primitive::Box) {
        glm::mat4 m = glm::translate(o.worldMatrix(), r->offset);
        out.push_back({glm::inverse(m), r->size * 0.5f, o.path(), r->effectiveColor().w >= 0.95f});
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) out = boxesOf(*o.child(i), std::move(out));
    return out;
}

bool inside(const Box& b, glm::vec3 p) {
    glm::vec3 l = glm::vec3(b.toLocal * glm::vec4(p, 1));
    return std::abs(l.x) < b.half.x && std::abs(l.y) < b.half.y && std::abs(l.z) < b.half.z;
}

// Where along the ray (metres) it first enters the box; -1 when it misses.
float hit(const Box& b, glm::vec3 from, glm::vec3 dir) {
    glm::vec3 o = glm::vec3(b.toLocal * glm::vec4(from, 1)), d = glm::vec3(b.toLocal * glm::vec4(dir, 0));
    float near = 0, far = 1e9f;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-6f) {
            if (std::abs(o[a]) > b.half[a]) return -1;
            continue;
        }
        float t0 = (-b.half[a] - o[a]) / d[a], t1 = (b.half[a] - o[a]) / d[a];
        near = std::max(near, std::min(t0, t1));
        far = std::min(far, std::max(t0, t1));
    }
    return near <= far ? near : -1;
}

TEST(CabView, FromEveryDrivableVehicleTheEyeIsInTheOpenAndSeesTheRoadAhead) {
    std::set<std::string> seen;
    for (const char* mode : {"Forklift", "Excavator"})
        for (int level = 0; level < 15; ++level) {
            hwtest::PlayScene s(mode, level);
            s.engine->scene().forEach([&](hw::SceneObject& o) {
                auto* v = o.getComponent<hw::VehicleController>();
                if (!v || v->preset.empty() || !seen.insert(o.path() + " " + v->preset).second) return;
                SCOPED_TRACE(o.path() + " (" + v->preset + ")");
                // Read from the preset: a vehicle waiting for its turn has not loaded it yet.
                hw::VehiclePreset tuning =
                    hw::loadVehiclePreset(s.engine->assets() / "vehicles" / (v->preset + ".json"), true);
                glm::vec3 eye = glm::vec3(o.worldMatrix() * glm::vec4(tuning.driverEye, 1));
                // The boxes seen from outside; those around the eye (the cab) show only their
                // inner faces, which are not drawn, and glass is see-through.
                std::vector<Box> boxes;
                for (auto& b : boxesOf(o))
                    if (!inside(b, eye) && b.opaque) boxes.push_back(b);
                // The road 15 m ahead, and straight ahead: nothing of the vehicle within 20 m in the way.
                glm::vec3 ahead = o.forward();
                glm::vec3 toRoad = glm::normalize(ahead * 15.f - o.up() * tuning.driverEye.y);
                for (glm::vec3 dir : {ahead, toRoad})
                    for (auto& b : boxes) {
                        float t = hit(b, eye, dir);
                        EXPECT_FALSE(t >= 0 && t < 20) << b.path << " blocks the view " << t << " m ahead";
                    }
            });
        }
    EXPECT_GE(seen.size(), 15u);
}

}  // namespace
