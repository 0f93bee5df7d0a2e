// Levels of detail of the models: the coarser levels made when a file is read, their error
// bounds, and the triangles each kind of model draws per quality level at a distance.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../platform/model_budgets.hpp"
#include "app/game.hpp"
#include "app/renderer.hpp"
#include "platform/model.hpp"

namespace fs = std::filesystem;

namespace {

// Below this a model is already about as coarse as its error bound lets it be (a figure of a few
// hundred triangles, a gorilla of blocks): its levels may keep most of its triangles.
constexpr int coarseAlready = 1500;

// Pixels per metre at `distance` in the game's 1280x720 window with a 60 degree field of view.
float pixelsPerMetre(float distance) { return 720.f / (2 * std::tan(glm::radians(30.f))) / distance; }

// The triangles a model file draws at `distance` and `quality`, each node's mesh at the level
// the renderer picks for it.
int drawnTriangles(const hw::ModelAsset& m, float distance, int quality) {
    int n = 0;
    for (const hw::ModelNode& node : m.nodes)
        if (node.mesh >= 0) {
            const hw::ModelMeshData& mesh = m.meshes[std::size_t(node.mesh)];
            n += mesh.triangles(hw::Renderer::modelLevel(mesh, pixelsPerMetre(distance), quality));
        }
    return n;
}

std::vector<std::string> modelNames() {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(hw::defaultAssets() / "models"))
        if (e.path().extension() == ".glb") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ModelDetail, CoarserLevelsHaveFewerTrianglesOverTheSameCornersWithinTheirError) {
    for (const std::string& name : modelNames()) {
        SCOPED_TRACE(name);
        auto m = hw::loadModel(hw::defaultAssets(), name);
        if (m->triangles(0) >= coarseAlready) {
            EXPECT_LT(m->triangles(1), m->triangles(0) * 0.8) << "level 1 of the file";
            EXPECT_LT(m->triangles(2), m->triangles(0) * 0.55) << "level 2 of the file";
        }
        for (const hw::ModelMeshData& mesh : m->meshes) {
            float size = glm::length(mesh.boundsMax - mesh.boundsMin);
            EXPECT_EQ(mesh.levelError[0], 0.f);
            for (int level = 1; level < hw::modelDetailLevels; ++level) {
                EXPECT_LE(mesh.triangles(level), mesh.triangles(level - 1)) << mesh.name;
                EXPECT_GE(mesh.levelError[level], mesh.levelError[level - 1]) << mesh.name;
                EXPECT_LE(mesh.levelError[level], 0.08f * size + 1e-4f) << mesh.name;
            }
            for (const hw::ModelPrimitive& p : mesh.primitives)
                for (int level = 0; level < hw::modelDetailLevels; ++level) {
                    const auto& list = p.levelIndices(level);
                    ASSERT_EQ(list.size() % 3, 0u);
                    ASSERT_FALSE(list.empty()) << mesh.name << " loses a material at level " << level;
                    for (std::uint32_t i : list) ASSERT_LT(i, p.vertices.size());
                }
        }
    }
}

TEST(ModelDetail, LevelsFollowTheErrorOnScreenAndTheQuality) {
    hw::ModelMeshData mesh;
    mesh.levelError[1] = 0.01f, mesh.levelError[2] = 0.05f;
    struct Case {
        float pixelsPerMetre;
        int quality, level;
    };
    const Case cases[] = {
        {1000, 0, 0}, {100, 0, 1},  {30, 0, 2},  // low: 2 px of error
        {200, 1, 0},  {50, 1, 1},   {10, 1, 2},  // medium: 1 px
        {100, 2, 0},  {25, 2, 1},   {5, 2, 2},   // high: half a pixel
        {0, 0, 2},    {1e9f, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hw::Renderer::modelLevel(mesh, c.pixelsPerMetre, c.quality), c.level)
            << c.pixelsPerMetre << " px/m at quality " << c.quality;
}

// The share of its kind's budget (model_budgets.hpp) a model may draw per quality level (low, medium, high) and
// distance from the camera: close by (the chase camera's 12 m), down the road (40 m) and far off (120 m).
constexpr float distances[] = {12, 40, 120};
constexpr float kindShare[hw::RenderQuality::levels][3] = {{1, 0.45f, 0.3f}, {1, 0.7f, 0.45f}, {1, 1, 0.6f}};
// And of its own triangles at low quality: every model of some size has its coarser levels.
constexpr float ownShareAtLow[3] = {1, 0.7f, 0.6f};

// The scene draws many vehicles at every distance, so they keep to a share of their kind's
// budget; a load, a figure or a landmark stands alone, and keeps to a share of its own.
bool vehicleKind(const std::string& name) {
    for (const char* kind : {"truck", "trailer", "car", "forklift", "tank"})
        if (name.rfind(kind, 0) == 0) return true;
    return false;
}

TEST(ModelDetail, EveryKindKeepsItsTriangleBudgetPerQualityAndDistance) {
    for (const std::string& name : modelNames()) {
        auto m = hw::loadModel(hw::defaultAssets(), name);
        const hw::test::ModelBudget* budget = hw::test::modelBudget(name);
        ASSERT_NE(budget, nullptr) << name << ": a model of no known kind";
        // The distances are a vehicle's (up to 10 m across); a ship or a hangar is seen from as
        // many of its own sizes away.
        float size = 0;
        for (const hw::ModelMeshData& mesh : m->meshes)
            size = std::max(size, glm::length(mesh.boundsMax - mesh.boundsMin));
        const float scale = std::max(1.f, size / 10.f);
        for (int q = 0; q < hw::RenderQuality::levels; ++q)
            for (int d = 0; d < 3; ++d) {
                const float distance = distances[d] * scale;
                int drawn = drawnTriangles(*m, distance, q);
                SCOPED_TRACE(name + " at " + hw::RenderQuality::name(q) + ", " + std::to_string(distance) + " m");
                if (vehicleKind(name)) {
                    EXPECT_LE(drawn, budget->triangles * kindShare[q][d]);
                }
                if (q == 0 && m->triangles() >= coarseAlready) {
                    EXPECT_LE(drawn, m->triangles() * ownShareAtLow[d]);
                }
                // A finer quality never draws fewer triangles than a coarser one.
                if (q > 0) {
                    EXPECT_GE(drawn, drawnTriangles(*m, distance, q - 1)) << name;
                }
            }
    }
}

}  // namespace
