// What keeps the city's modelled blocks cheap to draw: the programs their materials take, and
// the faces the renderer may cull.

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/renderer.hpp"
#include "platform/model.hpp"

namespace {

hw::ModelMaterial material(float metallic, float roughness, glm::vec3 emissive = glm::vec3(0)) {
    hw::ModelMaterial m;
    m.metallic = metallic;
    m.roughness = roughness;
    m.emissive = emissive;
    return m;
}

const char* const cityFiles[] = {"building_city_brick_low", "building_city_brick_tall", "building_city_grey_low",
                                 "building_city_grey_tall", "building_city_light_low",  "building_city_light_tall"};

}  // namespace

TEST(ModelShading, RoughNonMetalSurfacesTakeTheMatteProgramAndTheRestKeepTheirShine) {
    struct Case {
        const char* what;
        hw::ModelMaterial material;
        bool matte;
    };
    const Case cases[] = {
        {"a rendered wall", material(0, 0.9f), true},
        {"a roof", material(0, 0.95f), true},
        {"at the edge of rough", material(0, hw::Renderer::matteRoughness), true},
        {"just below it", material(0, hw::Renderer::matteRoughness - 0.01f), false},
        {"window glass", material(0, 0.1f), false},
        {"rough but a little metal", material(0.2f, 0.9f), false},
        {"chrome", material(1, 0.12f), false},
        {"a rough lamp that glows", material(0, 0.9f, {1, 0.9f, 0.7f}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(hw::Renderer::isMatte(c.material), c.matte) << c.what;
}

TEST(ModelShading, CityBlocksWallsAreMatteTheirGlassShinesAndNoFaceIsSeenFromBehind) {
    for (const char* name : cityFiles) {
        SCOPED_TRACE(name);
        auto m = hw::loadModel(hw::defaultAssets(), name);
        ASSERT_TRUE(m);
        bool glass = false, wall = false;
        for (const hw::ModelMaterial& mat : m->materials) {
            // Both sides drawn, a block's far walls and the backs of its piers would be
            // rasterised behind every near façade.
            EXPECT_FALSE(mat.doubleSided) << mat.name;
            if (mat.name == "Glass") {
                glass = true;
                EXPECT_FALSE(hw::Renderer::isMatte(mat));
            }
            if (mat.name == "Wall" || mat.name == "Roof" || mat.name == "Trim") {
                wall = true;
                EXPECT_TRUE(hw::Renderer::isMatte(mat)) << mat.name;
            }
        }
        EXPECT_TRUE(glass && wall);
    }
}
