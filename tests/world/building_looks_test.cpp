// The maps' buildings drawn by their models: every block that drew a façade or is tagged
// "Building" keeps its collider and shows a building_ model node in its `Look`, scaled to its
// size, and what the look draws fills the collider's box.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/game.hpp"
#include "platform/model.hpp"

using nlohmann::json;

namespace {

json readScene(const std::string& name) {
    std::ifstream in(hw::defaultAssets() / "scenes" / "TaxiGamePlay" / name);
    return json::parse(in);
}

glm::vec3 vec3Of(const json& j, glm::vec3 fallback) {
    return j.is_array() && j.size() == 3 ? glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>())
                                         : fallback;
}

// How far a look may reach past its block's box: a cornice or a fascia on the sides (0.3 m in the
// node, times its scale when stretched), the lift housing and air units on a flat roof above; and
// the few parts that reach further over a way in.
constexpr float sideReach = 0.35f, roofReach = 2.0f;
struct Overhang {
    const char* node;
    float front;  // past the -z face
};
constexpr Overhang overhangs[] = {{"Hospital", 1.7f}, {"Ticket", 1.0f}};  // the canopy, the awning

struct Block {
    std::string path, tag;
    glm::vec3 size{0}, centre{0};
    bool box = false;  // still a drawn box with a façade image
    json look;         // the Look's Model component, null without one
    glm::vec3 scale{1};
};

std::vector<Block> blocksOf(const json& scene, const std::set<std::string>& facades) {
    std::vector<Block> out;
    std::function<void(const json&, const std::string&)> walk = [&](const json& o, const std::string& parent) {
        std::string path = parent + "/" + o.value("name", "");
        Block b{path, o.value("tag", "")};
        bool collider = false;
        for (const json& c : o.value("components", json::array())) {
            if (c.value("class", "") == "BoxCollider") {
                collider = true;
                b.size = vec3Of(c.value("size", json()), glm::vec3(1));
                b.centre = vec3Of(c.value("center", json()), glm::vec3(0));
            }
            if (c.value("class", "") == "MeshRenderer" && c.value("shape", "box") == "box" &&
                facades.count(c.value("material", "")))
                b.box = true;
        }
        for (const json& ch : o.value("children", json::array()))
            if (ch.value("name", "") == "Look")
                for (const json& c : ch.value("components", json::array()))
                    if (c.value("class", "") == "Model" && c.value("model", "").rfind("building_", 0) == 0) {
                        b.look = c;
                        b.scale = vec3Of(ch.value("scale", json()), glm::vec3(1));
                    }
        if (collider && (b.tag == "Building" || b.box || !b.look.is_null())) out.push_back(b);
        for (const json& ch : o.value("children", json::array())) walk(ch, path);
    };
    for (const json& o : scene["objects"]) walk(o, "");
    return out;
}

// The materials that draw a façade image.
std::set<std::string> facadesOf(const json& scene) {
    std::set<std::string> out;
    std::function<void(const json&)> walk = [&](const json& o) {
        for (const json& c : o.value("components", json::array()))
            if (c.value("class", "") == "Material" && o.contains("id")) {
                std::string tex = c.value("mainTexture", "");
                if (tex == "facade" || tex == "brickfacade") out.insert("#" + o["id"].get<std::string>());
            }
        for (const json& ch : o.value("children", json::array())) walk(ch);
    };
    for (const json& o : scene["objects"]) walk(o);
    return out;
}

TEST(BuildingLooks, EveryBuildingOfBothMapsIsAModelNodeFilledToItsCollider) {
    struct Case {
        const char* file;
        int atLeast;  // modelled blocks
    };
    for (const Case& c : {Case{"world_first.json", 36}, Case{"world_second.json", 480}}) {
        SCOPED_TRACE(c.file);
        json scene = readScene(c.file);
        int modelled = 0;
        for (const Block& b : blocksOf(scene, facadesOf(scene))) {
            SCOPED_TRACE(b.path);
            EXPECT_FALSE(b.box) << "still drawn as a box";
            ASSERT_FALSE(b.look.is_null()) << "no building model";
            std::string file = b.look.value("model", ""), node = b.look.value("node", "");
            auto asset = hw::loadModel(hw::defaultAssets(), file);
            int n = asset->findNode(node);
            ASSERT_GE(n, 0) << file << " has no node " << node;
            int mesh = asset->nodes[std::size_t(n)].mesh;
            ASSERT_GE(mesh, 0) << node << " draws nothing";
            const hw::ModelMeshData& m = asset->meshes[std::size_t(mesh)];
            // The look hangs at the block's origin: its box in the block's space.
            glm::vec3 lo = m.boundsMin * b.scale, hi = m.boundsMax * b.scale;
            glm::vec3 blo = b.centre - b.size / 2.f, bhi = b.centre + b.size / 2.f;
            // It fills the box: out to each face within the reach, never short of one by more than 0.3 m.
            for (int axis : {0, 2}) {
                float reach = sideReach * std::max(1.f, b.scale[axis]), front = reach;
                for (const Overhang& o : overhangs)
                    if (node == o.node && axis == 2) front = o.front;
                EXPECT_LE(hi[axis], bhi[axis] + reach) << "axis " << axis;
                EXPECT_GE(hi[axis], bhi[axis] - 0.3f) << "axis " << axis;
                EXPECT_LE(lo[axis], blo[axis] + 0.3f) << "axis " << axis;
                EXPECT_GE(lo[axis], blo[axis] - front) << "axis " << axis;
            }
            EXPECT_NEAR(lo.y, blo.y, 0.3f);
            EXPECT_GE(hi.y, bhi.y - 0.3f);
            EXPECT_LE(hi.y, bhi.y + roofReach);
            ++modelled;
        }
        EXPECT_GE(modelled, c.atLeast);
    }
}

}  // namespace
