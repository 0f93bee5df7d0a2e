// Which shapes a headlight's cone reaches: a shape turned away draws without the beam, so a
// wrong "no" leaves a lit road dark.

#include "app/renderer_spots.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

namespace {

using hw::SpotCone;

// A truck's low beam: 1.2 m up, along +z, 70 degrees across, 45 m of range.
const SpotCone lowBeam = SpotCone::of({0, 1.2f, 0}, {0, 0, 2}, 70, 45);

TEST(SpotCone, ReachesWhatTheConeTouches) {
    struct Case {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool reaches;
    } cases[] = {
        {"on the axis ahead", {0, 1.2f, 20}, 0.5f, true},
        {"at the lamp", {0, 1.2f, 0}, 0.1f, true},
        {"inside the edge (34 degrees off)", {20 * std::sin(0.59f), 1.2f, 20 * std::cos(0.59f)}, 0.1f, true},
        {"outside the edge (40 degrees off)", {20 * std::sin(0.70f), 1.2f, 20 * std::cos(0.70f)}, 0.1f, false},
        {"outside the edge but big enough to cross it", {20 * std::sin(0.70f), 1.2f, 20 * std::cos(0.70f)}, 2.5f, true},
        {"just short of the range", {0, 1.2f, 44}, 0.5f, true},
        {"past the range", {0, 1.2f, 47}, 1, false},
        {"past the range, reaching back into it", {0, 1.2f, 47}, 3, true},
        {"beside the lamp", {5, 1.2f, 0}, 1, false},
        {"behind the lamp", {0, 1.2f, -10}, 2, false},
        {"a ground plane under the whole scene", {0, 0, -300}, 400, true},
        {"a road running under the truck", {0, 0, 0}, 60, true},
        {"far off to one side", {200, 0, 20}, 10, false},
    };
    for (const Case& c : cases) EXPECT_EQ(lowBeam.reaches(c.centre, c.radius), c.reaches) << c.what;
}

TEST(SpotCone, NeverTurnsAwayASphereWithAPointInTheLitCone) {
    // Points inside the cone within range, and spheres round them of any size and offset:
    // every such sphere must be reached, whatever the lamp's angle.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    for (float angle : {10.f, 34.f, 70.f, 100.f, 170.f}) {
        SpotCone c = SpotCone::of({1, 2, 3}, {0.3f, -0.2f, 1}, angle, 30);
        glm::vec3 side = glm::normalize(glm::cross(c.direction, glm::vec3(0, 1, 0)));
        glm::vec3 up = glm::cross(side, c.direction);
        for (int i = 0; i < 2000; ++i) {
            float along = 30 * u(rng), turn = 6.2832f * u(rng);
            float off = along * std::tan(glm::radians(angle) / 2) * u(rng) * 0.999f;
            glm::vec3 lit = c.position + c.direction * along + (side * std::cos(turn) + up * std::sin(turn)) * off;
            if (glm::length(lit - c.position) >= c.range) continue;
            float radius = 0.01f + 20 * u(rng) * u(rng);
            glm::vec3 away = glm::normalize(glm::vec3(u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f));
            glm::vec3 centre = lit + away * radius * u(rng);
            ASSERT_TRUE(c.reaches(centre, radius)) << angle << " degrees, sphere " << i;
        }
    }
}

// A box of `size` at `centre`, turned by `yaw` degrees about y.
glm::mat4 box(glm::vec3 centre, glm::vec3 size, float yaw = 0) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1), centre), glm::radians(yaw), {0, 1, 0}), size);
}

TEST(SpotCone, ReachesTheBoxesTheConeTouches) {
    struct Case {
        const char* what;
        glm::mat4 model;
        bool reaches;
    } cases[] = {
        {"the road the truck stands on, 2 km long", box({0, 0, 300}, {12, 0.2f, 2000}), true},
        {"the ground under everything", box({500, -0.1f, 800}, {5000, 0.2f, 5000}), true},
        {"a river 300 m to the side, as long", box({300, -1, 0}, {40, 2, 2000}), false},
        {"a road crossing 30 m ahead", box({0, 0, 30}, {2000, 0.2f, 12}), true},
        {"a road crossing 80 m ahead, past the range", box({0, 0, 80}, {2000, 0.2f, 12}), false},
        {"a road crossing behind", box({0, 0, -30}, {2000, 0.2f, 12}), false},
        {"a road turned 45 degrees, passing 60 m off", box({60, 0, 0}, {12, 0.2f, 2000}, 45), false},
        {"the same road passing through the beam", box({10, 0, 20}, {12, 0.2f, 2000}, 45), true},
        {"a house ahead on the left, in the cone", box({-8, 3, 25}, {8, 6, 8}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(lowBeam.reachesBox(c.model), c.reaches) << c.what;
    glm::mat4 sheared = box({300, -1, 0}, {40, 2, 2000});
    sheared[1] += sheared[0] * 0.5f;
    EXPECT_TRUE(lowBeam.reachesBox(sheared)) << "a sheared box has no axes to measure along";
}

TEST(SpotCone, NeverTurnsAwayABoxWithAPointInTheLitCone) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0, 1);
    for (float angle : {10.f, 34.f, 70.f, 100.f, 150.f}) {
        SpotCone c = SpotCone::of({1, 2, 3}, {0.3f, -0.2f, 1}, angle, 40);
        for (int i = 0; i < 3000; ++i) {
            // A point in the cone, within range.
            glm::vec3 p = c.position + glm::vec3(u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f) * 80.f;
            glm::vec3 to = p - c.position;
            if (glm::length(to) >= c.range || glm::dot(glm::normalize(to), c.direction) <= c.cosHalf) continue;
            // A turned, stretched box round it, the point anywhere inside.
            glm::vec3 size{0.1f + 3000 * std::pow(u(rng), 6.f), 0.1f + 50 * std::pow(u(rng), 4.f),
                           0.1f + 3000 * std::pow(u(rng), 6.f)};
            glm::mat4 turn = glm::rotate(glm::rotate(glm::mat4(1), 6.2832f * u(rng), {0, 1, 0}), u(rng), {1, 0, 0});
            glm::vec3 inside = glm::vec3(turn * glm::vec4((glm::vec3(u(rng), u(rng), u(rng)) - 0.5f) * size, 0));
            glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), p - inside) * turn, size);
            ASSERT_TRUE(c.reachesBox(model)) << angle << " degrees, box " << i;
        }
    }
}

// The follow camera's view: 12 m behind the lamp and 5 m up, looking ahead and a little down.
glm::mat4 followView() {
    glm::mat4 view = glm::lookAt(glm::vec3(0, 6, -12), glm::vec3(0, 1, 20), glm::vec3(0, 1, 0));
    return glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.3f, 2000.f) * view;
}

TEST(SpotCone, ScreenBoundsHoldEveryLitPointOfTheView) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0, 1);
    const glm::mat4 viewProj = followView();
    const SpotCone beams[] = {lowBeam, SpotCone::of({0, 1.3f, 0}, {0, -0.05f, 1}, 34, 95),
                              SpotCone::of({0, 1.3f, 3.7f}, {0, -0.42f, 0.91f}, 100, 22)};
    for (const SpotCone& c : beams) {
        glm::vec2 lo, hi;
        ASSERT_TRUE(c.screenBounds(viewProj, lo, hi));
        int inView = 0;
        for (int i = 0; i < 20000; ++i) {
            glm::vec3 p = c.position + (glm::vec3(u(rng), u(rng), u(rng)) - 0.5f) * 2.f * c.range;
            glm::vec3 to = p - c.position;
            if (glm::length(to) >= c.range || glm::dot(glm::normalize(to), c.direction) <= c.cosHalf) continue;
            glm::vec4 clip = viewProj * glm::vec4(p, 1);
            ASSERT_GT(clip.w, 0);
            glm::vec2 ndc = glm::vec2(clip) / clip.w;
            if (std::abs(ndc.x) > 1 || std::abs(ndc.y) > 1) continue;
            ++inView;
            ASSERT_TRUE(ndc.x >= lo.x && ndc.y >= lo.y && ndc.x <= hi.x && ndc.y <= hi.y)
                << "lit point " << i << " at " << ndc.x << ", " << ndc.y;
        }
        EXPECT_GT(inView, 100);
    }
    // The beams ahead of the truck leave the bottom of the follow view (the road under the
    // trailer) and its sides out.
    glm::vec2 lo, hi;
    ASSERT_TRUE(lowBeam.screenBounds(viewProj, lo, hi));
    EXPECT_GT(lo.y, -0.9f);
    EXPECT_GT(lo.x, -1.5f);
    EXPECT_LT(hi.x, 1.5f);
}

TEST(SpotCone, NoScreenBoundsForALampThatShinesPastTheEye) {
    glm::vec2 lo, hi;
    // Shining back at the camera from ahead of it, so the lit part reaches behind the eye.
    EXPECT_FALSE(SpotCone::of({0, 1.2f, 10}, {0, 0, -1}, 70, 45).screenBounds(followView(), lo, hi));
    // Nearly flat open: 170 degrees across.
    EXPECT_FALSE(SpotCone::of({0, 1.2f, 0}, {0, 0, 1}, 170, 45).screenBounds(followView(), lo, hi));
}

TEST(SpotCone, BadNumbersLightRatherThanDarken) {
    SpotCone nowhere = SpotCone::of({0, 0, 0}, {0, 0, 0}, NAN, 10);
    EXPECT_TRUE(nowhere.reaches({0, 0, 5}, 1));  // no direction: taken as +z, 179 degrees across
    EXPECT_TRUE(lowBeam.reaches({NAN, 0, 0}, 1));
    EXPECT_TRUE(lowBeam.reaches({0, 0, 10}, INFINITY));
    EXPECT_TRUE(lowBeam.reachesBox(box({0, 0, 10}, {NAN, 1, 1})));
    EXPECT_TRUE(lowBeam.reachesBox(box({0, 0, 10}, {0, 1, 1})));  // flattened
}

}  // namespace
