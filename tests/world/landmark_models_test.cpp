// The places' landmarks are models drawn over the colliders their blocks had: whatever a truck
// can run into is drawn. Every solid block that holds a landmark node (a `Look` child drawn
// about its origin) lies within that node's mesh, so a node of the wrong size (a 50 m railing on
// a 70 m fence) or about the wrong origin leaves part of the block invisible.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "platform/model.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Holder {
    std::string file, name, model, node;
    glm::vec3 centre, size;
};

glm::vec3 vec3Of(const json& j, glm::vec3 fallback) {
    if (!j.is_array() || j.size() != 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Every solid box collider whose object has a `Look` child, placed at that object's origin,
// drawing a node of a landmark file.
std::vector<Holder> landmarkHolders(const fs::path& file, const json& scene) {
    std::vector<Holder> out;
    std::function<void(const json&)> walk = [&](const json& o) {
        std::string model, node;
        for (const json& ch : o.value("children", json::array()))
            if (ch.value("name", "") == "Look" && !ch.contains("position") && !ch.contains("rotation") &&
                !ch.contains("scale"))
                for (const json& c : ch.value("components", json::array()))
                    if (c.value("class", "") == "Model" && c.value("model", "").rfind("landmark_", 0) == 0)
                        model = c.value("model", ""), node = c.value("node", "");
        if (!model.empty())
            for (const json& c : o.value("components", json::array()))
                if (c.value("class", "") == "BoxCollider" && !c.value("isTrigger", false))
                    out.push_back({file.filename().string(), o.value("name", ""), model, node,
                                   vec3Of(c.value("center", json()), glm::vec3(0)),
                                   vec3Of(c.value("size", json()), glm::vec3(1))});
        for (const json& ch : o.value("children", json::array())) walk(ch);
    };
    if (scene.is_object())
        for (const json& o : scene.value("objects", json::array())) walk(o);
    return out;
}

std::vector<Holder> allHolders() {
    std::vector<Holder> out;
    for (auto& e : fs::recursive_directory_iterator(hw::defaultAssets() / "scenes" / "TaxiGamePlay")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        auto found = landmarkHolders(e.path(), json::parse(in));
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

TEST(LandmarkModels, EverySolidBlockUnderALandmarkLiesWithinItsNode) {
    std::vector<Holder> holders = allHolders();
    // The station's platform, the pens' railings, the sandbags, the lighthouse and the terminal
    // at least; the ships, tanks and fuel pumps besides.
    ASSERT_GE(holders.size(), 30u);
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.file + ": " + h.name + " draws " + h.model + "/" + h.node);
        auto m = hw::loadModel(hw::defaultAssets(), h.model);
        int n = m->findNode(h.node);
        ASSERT_GE(n, 0);
        const hw::ModelNode& node = m->nodes[std::size_t(n)];
        ASSERT_GE(node.mesh, 0);
        const hw::ModelMeshData& mesh = m->meshes[std::size_t(node.mesh)];
        glm::vec3 lo = mesh.boundsMin * node.scale + node.translation;
        glm::vec3 hi = mesh.boundsMax * node.scale + node.translation;
        // A little of the block may go undrawn: a rounded edge, a tent's corner under its slope.
        glm::vec3 slack = glm::max(0.1f * h.size, glm::vec3(0.1f));
        glm::vec3 blockLo = h.centre - h.size / 2.f + slack, blockHi = h.centre + h.size / 2.f - slack;
        for (int a = 0; a < 3; ++a) {
            EXPECT_LE(lo[a], blockLo[a]) << "axis " << a;
            EXPECT_GE(hi[a], blockHi[a]) << "axis " << a;
        }
    }
}

}  // namespace
