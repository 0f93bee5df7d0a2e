// The fixed cameras of the second mode's scenes see them from the open air: the eye is in no
// solid, nothing solid stands between it and what the scene is about, and all of that lies in
// the picture at 4:3 as at 16:9 (the tower crane's jib was off the top of the screen; the food
// customers were watched from an alley, and from over the parked truck they were hidden by it).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "../play/play_fixture.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"

namespace {

struct Solid {
    glm::mat4 toLocal;
    glm::vec3 half;
    std::string path;
};

// Every opaque box drawn in the running scene but those under `except` (the subject itself).
std::vector<Solid> solids(hw::Engine& e, const std::vector<hw::SceneObject*>& except) {
    std::vector<Solid> out;
    e.scene().forEach([&](hw::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        auto* r = o.getComponent<hw::MeshRenderer>();
        if (!r || !r->enabled() || r->primitive() != hw::Primitive::Box || r->effectiveColor().w < 0.95f) return;
        for (hw::SceneObject* x : except)
            for (hw::SceneObject* p = &o; p; p = p->parent())
                if (p == x) return;
        out.push_back({glm::inverse(glm::translate(o.worldMatrix(), r->offset)), r->size * 0.5f, o.path()});
    });
    return out;
}

bool inside(const Solid& b, glm::vec3 p) {
    glm::vec3 l = glm::vec3(b.toLocal * glm::vec4(p, 1));
    return std::abs(l.x) < b.half.x && std::abs(l.y) < b.half.y && std::abs(l.z) < b.half.z;
}

// Whether the segment a..b passes through the box.
bool crosses(const Solid& s, glm::vec3 a, glm::vec3 b) {
    glm::vec3 o = glm::vec3(s.toLocal * glm::vec4(a, 1)), d = glm::vec3(s.toLocal * glm::vec4(b - a, 0));
    float near = 0, far = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-7f) {
            if (std::abs(o[i]) > s.half[i]) return false;
            continue;
        }
        float t0 = (-s.half[i] - o[i]) / d[i], t1 = (s.half[i] - o[i]) / d[i];
        near = std::max(near, std::min(t0, t1));
        far = std::min(far, std::max(t0, t1));
    }
    return near <= far;
}

TEST(FixedCameras, SeeTheirScenesFromTheOpenAir) {
    const std::string crane = "/Levels/SecondMode/SecondLevel02/", food = "/Levels/SecondMode/SecondLevel10/";
    const std::string customers = food + "Props/Customers/";
    const struct {
        int level;
        std::string camera, subject;
        glm::vec3 lo, hi;
        std::string stop;
    } shots[] = {
        // The crane: the base of the mast, the top of the apex, the jib's tip and counterweight.
        {1, "#SMLevel2CraneCamera", "#SMCraneLevel2", {0, 0, 0}, {0, 49.7f, 0}, ""},
        {1, "#SMLevel2CraneCamera", crane + "Props/SMCraneLevel2/Jib", {0, 0, -9.5f}, {0, 0, 27}, ""},
        {1, "#SMLevel2CraneCamera", crane + "Stage1/pick", {0, -0.5f, -4}, {0, 3.5f, 8}, ""},
        // Each customer from head to foot beside the parked truck, and the truck's stop.
        {9, "#SMLevel10CutScene1", customers + "Man_1", {0, 0, 0}, {0, 1.8f, 0}, food + "Stage1/Food1"},
        {9, "#SMLevel10CutScene2", customers + "Girl_1", {0, 0, 0}, {0, 1.8f, 0}, food + "Stage2/Food2"},
        {9, "#SMLevel10CutScene3", customers + "Man_77", {0, 0, 0}, {0, 1.8f, 0}, food + "Stage3/Food3"},
        {9, "#SMLevel10CutScene1", food + "Stage1/Food1", {0, 0, 0}, {0, 3, 0}, ""},
        {9, "#SMLevel10CutScene2", food + "Stage2/Food2", {0, 0, 0}, {0, 3, 0}, ""},
        {9, "#SMLevel10CutScene3", food + "Stage3/Food3", {0, 0, 0}, {0, 3, 0}, ""},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.camera + " on " + shot.subject);
        hwtest::PlayScene s("Excavator", shot.level, 0, 2);
        auto find = [&](std::string_view p) {
            return p[0] == '#' ? s.engine->scene().findId(p.substr(1)) : s.engine->scene().findPath(p);
        };
        hw::SceneObject* cam = find(shot.camera);
        hw::SceneObject* subject = find(shot.subject);
        ASSERT_TRUE(cam && subject);
        // A stop's view is a pose the cut-scene camera takes; the crane's is a camera of its own.
        auto* camera = cam->getComponent<hw::Camera>();
        if (!camera) camera = (*find("#CutSceneCamera")).getComponent<hw::Camera>();
        ASSERT_NE(camera, nullptr);
        float fov = camera->fieldOfView;
        glm::vec3 eye = cam->position();
        std::vector<hw::SceneObject*> except = {subject};
        if (!shot.stop.empty()) {
            // Parked as the stop's trigger parks it: it may hide the customer.
            hw::SceneObject& truck = *s.gps->Player;
            glm::vec3 at = find(shot.stop)->position();
            at.y = truck.position().y;
            hw::placeAtPose(truck, at, find(shot.stop)->rotation());
            s.seconds(0.05);
        } else {
            except.push_back(&s.at("/Vehicles"));
        }
        auto boxes = solids(*s.engine, except);
        // In the open: no solid within 3 m of the eye (an alley between two blocks is not).
        for (glm::vec3 off : {glm::vec3(0), glm::vec3(3, 0, 0), glm::vec3(-3, 0, 0), glm::vec3(0, 0, 3),
                              glm::vec3(0, 0, -3), glm::vec3(0, 3, 0)})
            for (auto& b : boxes) EXPECT_FALSE(inside(b, eye + off)) << "the camera is in or by " << b.path;
        for (float k : {0.f, 0.5f, 1.f}) {
            glm::vec3 local = shot.lo + (shot.hi - shot.lo) * k;
            glm::vec3 p = glm::vec3(subject->worldMatrix() * glm::vec4(local, 1));
            for (auto& b : boxes) EXPECT_FALSE(crosses(b, eye, p)) << b.path << " stands in the way of " << k;
            // In the picture: within the vertical field of view, and the horizontal one of 4:3.
            glm::vec3 d = glm::inverse(cam->rotation()) * (p - eye);
            ASSERT_GT(d.z, 0) << "behind the camera";
            float half = std::tan(glm::radians(fov) / 2) * 0.95f;
            EXPECT_LT(std::abs(d.y / d.z), half) << "point " << k << " is off the top or bottom";
            EXPECT_LT(std::abs(d.x / d.z), half * 4 / 3) << "point " << k << " is off the side";
        }
    }
}

}  // namespace
