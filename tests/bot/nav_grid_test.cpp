// The bot's map and planner on made-up ground: rasterized colliders, clearance, roads preferred,
// water and losing zones avoided, cells left out of a plan, smoothing that keeps to the road.

#include "world/nav_grid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using hw::nav::GridBounds;
using hw::nav::NavGrid;
using hw::nav::NavShape;
using hw::nav::Planner;
using hw::nav::RigNeeds;

NavShape plane() {
    NavShape s;
    s.kind = NavShape::Plane;
    return s;
}

NavShape box(glm::vec3 at, glm::vec3 size, float yaw = 0) {
    NavShape s;
    s.kind = NavShape::Box;
    s.world = glm::translate(glm::mat4(1), at) * glm::rotate(glm::mat4(1), glm::radians(yaw), glm::vec3(0, 1, 0));
    s.center = {0, size.y * 0.5f, 0};
    s.size = size;
    return s;
}

// A flat road strip of the given half width from a to b (x, z).
NavShape road(glm::vec2 a, glm::vec2 b, float half = 7) {
    NavShape s;
    s.kind = NavShape::Mesh;
    s.road = true;
    glm::vec2 d = glm::normalize(b - a), n(-d.y, d.x);
    for (glm::vec2 p : {a + n * half, a - n * half, b + n * half, b - n * half})
        s.vertices.push_back({p.x, 0.03f, p.y});
    s.triangles = {0, 1, 2, 1, 3, 2};
    return s;
}

float pathLength(const std::vector<glm::vec2>& p) {
    float l = 0;
    for (std::size_t i = 1; i < p.size(); ++i) l += glm::length(p[i] - p[i - 1]);
    return l;
}

TEST(NavGrid, BlocksSolidsAboveTheKerbAndKeepsClearance) {
    NavGrid g;
    g.build({plane(), box({0, 0, 0}, {10, 5, 10}), box({30, 0, 0}, {10, 0.3f, 10})}, {{-50, -50}, {50, 50}}, 2);
    EXPECT_TRUE(g.flagsAt({0, 0}) & NavGrid::Blocked);
    EXPECT_FALSE(g.flagsAt({30, 0}) & NavGrid::Impassable) << "a kerb-high box is driven over";
    EXPECT_NEAR(g.groundAt({30, 0}), 0.3f, 1e-3f);
    EXPECT_NEAR(g.clearanceAt({15, 0}), 10, 1.5f);
    EXPECT_LT(g.clearanceAt({6, 0}), 2.f);
}

TEST(NavGrid, WaterIsBlockedUnlessADeckRunsAboveIt) {
    NavShape water = box({0, 0, 0}, {100, 3, 20});
    water.role = NavShape::Water;
    NavShape deck = road({0, -30}, {0, 30});
    for (auto& v : deck.vertices) v.y = 5;
    NavGrid g;
    g.build({plane(), water, deck}, {{-60, -60}, {60, 60}}, 2);
    EXPECT_TRUE(g.flagsAt({30, 0}) & NavGrid::WaterCell);
    EXPECT_FALSE(g.flagsAt({0, 0}) & NavGrid::Impassable);
    EXPECT_TRUE(g.roadAt({0, 0}));
}

TEST(Planner, PrefersTheRoadAndAvoidsWhatIsBlocked) {
    // An L of road: along x from (0, 0) to (200, 0), then along z to (200, 200). The straight
    // line across the grass is shorter; the road is what a driver takes.
    NavGrid g;
    g.build({plane(), road({-10, 0}, {207, 0}), road({200, -7}, {200, 210}), box({100, 0, 100}, {20, 6, 20})},
            {{-50, -50}, {250, 250}}, 2);
    Planner p;
    RigNeeds needs;
    auto r = p.plan(g, {0, 0}, {200, 200}, needs);
    ASSERT_TRUE(r.found) << r.why;
    int onRoad = 0;
    for (bool b : r.road) onRoad += b;
    EXPECT_GT(onRoad, int(r.road.size() * 9 / 10));
    for (auto pt : r.points) EXPECT_FALSE(g.flagsAt(pt) & NavGrid::Impassable);
    hw::nav::smoothPath(g, r, needs, 2);
    for (std::size_t i = 0; i < r.points.size(); ++i) EXPECT_TRUE(r.road[i]) << r.points[i].x << " " << r.points[i].y;
    EXPECT_NEAR(pathLength(r.points), 400, 25);
}

TEST(Planner, CellsLeftOutOfAPlanAreNotCrossed) {
    NavGrid g;
    g.build({plane(), road({0, -100}, {0, 100})}, {{-60, -120}, {60, 120}}, 2);
    Planner p;
    RigNeeds needs;
    std::vector<int> behind;
    for (int z = 0; z < g.height(); ++z)
        for (int x = 0; x < g.width(); ++x) {
            glm::vec2 c = g.centre(x, z);
            if (c.y < -2 && c.y > -20 && std::fabs(c.x) < 20) behind.push_back(g.index(x, z));
        }
    auto r = p.plan(g, {0, 0}, {0, -60}, needs, behind);
    ASSERT_TRUE(r.found) << r.why;
    for (auto pt : r.points) EXPECT_FALSE(pt.y < -2 && pt.y > -20 && std::fabs(pt.x) < 19) << pt.x << " " << pt.y;
    // The same plan again without them goes straight.
    auto straight = p.plan(g, {0, 0}, {0, -60}, needs);
    ASSERT_TRUE(straight.found);
    EXPECT_LT(pathLength(straight.points), pathLength(r.points));
}

TEST(Planner, SaysWhyWhenThereIsNoWay) {
    NavGrid g;
    g.build({plane(), box({0, 0, 0}, {4, 4, 200}), box({0, 0, 0}, {200, 4, 4})}, {{-60, -60}, {60, 60}}, 2);
    // The walls run out before the edge: walled in, the goal is a corner away.
    NavGrid closed;
    closed.build({plane(), box({0, 0, 30}, {200, 4, 4}), box({0, 0, -30}, {200, 4, 4}), box({30, 0, 0}, {4, 4, 200}),
                  box({-30, 0, 0}, {4, 4, 200})},
                 {{-50, -50}, {50, 50}}, 2);
    Planner p;
    RigNeeds needs;
    auto r = p.plan(closed, {0, 0}, {45, 45}, needs);
    EXPECT_FALSE(r.found);
    EXPECT_NE(r.why.find("no drivable way"), std::string::npos) << r.why;
}

}  // namespace
