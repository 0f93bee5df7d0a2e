// What keeps the city's modelled blocks cheap to draw: the faces the renderer may cull.

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "platform/model.hpp"

namespace {

const char* const cityFiles[] = {"building_city_brick_low", "building_city_brick_tall", "building_city_grey_low",
                                 "building_city_grey_tall", "building_city_light_low",  "building_city_light_tall"};

}  // namespace

TEST(ModelShading, CityBlocksHaveWallsAndGlassAndNoFaceIsSeenFromBehind) {
    for (const char* name : cityFiles) {
        SCOPED_TRACE(name);
        auto m = hw::loadModel(hw::defaultAssets(), name);
        ASSERT_TRUE(m);
        bool glass = false, wall = false;
        for (const hw::ModelMaterial& mat : m->materials) {
            // Both sides drawn, a block's far walls and the backs of its piers would be
            // rasterised behind every near façade.
            EXPECT_FALSE(mat.doubleSided) << mat.name;
            glass = glass || mat.name == "Glass";
            wall = wall || mat.name == "Wall" || mat.name == "Roof" || mat.name == "Trim";
        }
        EXPECT_TRUE(glass && wall);
    }
}
