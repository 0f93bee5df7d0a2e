// The first-mode map in snow: no stretch of open ground stays green (a field at the horizon read
// as a green strip), and the fields get their own looks back in the green set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../play/play_fixture.hpp"
#include "platform/render.hpp"
#include "world/Countryside.hpp"

namespace {

struct Flat {
    std::string path;
    glm::vec4 colour;
};

// The big flat shapes of the map (a field is 300 m by 250 m): ground a player sees far off.
std::vector<Flat> openGround(hw::Engine& engine) {
    std::vector<Flat> out;
    engine.scene().forEach([&](hw::SceneObject& o) {
        if (!o.activeInHierarchy() || o.path().rfind("/FirstModeWorld", 0) != 0) return;
        auto* r = o.getComponent<hw::MeshRenderer>();
        if (!r || !r->enabled() || r->size.y > 1.1f || r->size.x * r->size.z < 1000) return;
        out.push_back({o.path(), r->effectiveColor()});
    });
    return out;
}

bool green(glm::vec4 c) { return c.y > c.x + 0.08f && c.y > c.z + 0.08f; }

TEST(SnowGround, NoOpenGroundStaysGreenInSnowAndTheFieldsComeBackAfter) {
    hwtest::PlayScene s("Forklift", 2, 0, 60, 2);  // snow; the weather settles half a second in
    auto ground = openGround(*s.engine);
    ASSERT_GT(ground.size(), 8u);
    for (auto& g : ground) EXPECT_FALSE(green(g.colour)) << g.path << " is green in snow";
    hw::Countryside::instance->ChangeToGreen();
    int greenFields = 0;
    for (auto& g : openGround(*s.engine)) greenFields += green(g.colour);
    EXPECT_GE(greenFields, 8) << "the grass and the green fields are back";
    auto* field = s.engine->scene().findPath("/FirstModeWorld/Farms/Field1");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getComponent<hw::MeshRenderer>()->material->mainTexture, "stripes") << "a field's own look";
}

}  // namespace
