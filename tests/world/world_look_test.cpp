// The two maps' surfaces: roads, crossings, yards and façades draw the script-made images of
// assets/textures/, and the snow set still reads as snow (light, not green) with its images.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/game.hpp"
#include "app/renderer.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json readScene(const std::string& name) {
    std::ifstream in(hw::defaultAssets() / "scenes" / "TaxiGamePlay" / name);
    return json::parse(in);
}

// Material components by id, and every shape's material reference with its object's tag and name.
struct MapLooks {
    std::map<std::string, json> materials;  // "#id" -> the Material component
    struct Shape {
        std::string name, tag, material;
    };
    std::vector<Shape> shapes;
    int modelledBuildings = 0;  // "Building" blocks drawn by a building_ model in their `Look`
};

MapLooks looksOf(const json& scene) {
    MapLooks out;
    std::function<void(const json&)> walk = [&](const json& o) {
        for (const json& c : o.value("components", json::array())) {
            if (c.value("class", "") == "Material" && o.contains("id"))
                out.materials["#" + o["id"].get<std::string>()] = c;
            if (c.value("class", "") == "MeshRenderer" && c.contains("material"))
                out.shapes.push_back({o.value("name", ""), o.value("tag", ""), c["material"].get<std::string>()});
        }
        for (const json& ch : o.value("children", json::array())) {
            if (o.value("tag", "") == "Building" && ch.value("name", "") == "Look")
                for (const json& c : ch.value("components", json::array()))
                    if (c.value("class", "") == "Model" && c.value("model", "").rfind("building_", 0) == 0)
                        ++out.modelledBuildings;
            walk(ch);
        }
    };
    for (const json& o : scene["objects"]) walk(o);
    return out;
}

bool isImage(const std::string& name) {
    return !name.empty() && hw::patternIndex(name) == 0 &&
           fs::exists(hw::defaultAssets() / "textures" / (name + ".png"));
}

// The mean colour of an image, 0..1.
glm::vec3 meanOf(const std::string& name) {
    int w = 0, h = 0, n = 0;
    std::string path = (hw::defaultAssets() / "textures" / (name + ".png")).string();
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    EXPECT_NE(px, nullptr) << path;
    if (!px) return {};
    glm::dvec3 sum{0};
    for (int i = 0; i < w * h; ++i) sum += glm::dvec3(px[i * 3], px[i * 3 + 1], px[i * 3 + 2]);
    stbi_image_free(px);
    return glm::vec3(sum / (double(w) * h * 255.0));
}

glm::vec3 colourOf(const json& material) {
    auto c = material.value("color", std::vector<float>{1, 1, 1, 1});
    return {c[0], c[1], c[2]};
}

// A material names a pattern before an image: an image called like a pattern is never drawn.
TEST(WorldLook, NoImageIsNamedLikeAPattern) {
    int images = 0;
    for (auto& e : fs::directory_iterator(hw::defaultAssets() / "textures")) {
        if (e.path().extension() != ".png") continue;
        ++images;
        EXPECT_EQ(hw::patternIndex(e.path().stem().string()), 0) << e.path().filename() << " is hidden by a pattern";
    }
    EXPECT_GE(images, 6);
}

// Every road, crossing and yard (tagged "Road") and every building block (tagged "Building")
// of both maps draws an image or, for a building, its model; so do the maps' grass, wood and
// fences.
TEST(WorldLook, RoadsYardsAndBuildingsOfBothMapsDrawImages) {
    struct Case {
        const char* file;
        std::vector<std::string> alsoImaged;  // material ids that must draw an image too
    };
    for (const Case& c : {Case{"world_first.json", {"#W1Grass", "#W1Wood", "#W1Fence", "#W1Metal"}},
                          Case{"world_second.json", {"#W2Grass", "#W2Wood", "#W2Fence", "#W2Pavement"}}}) {
        SCOPED_TRACE(c.file);
        MapLooks looks = looksOf(readScene(c.file));
        int roads = 0, buildings = 0;
        std::set<std::string> roadImages;
        for (const auto& s : looks.shapes) {
            if (s.tag != "Road" && s.tag != "Building") continue;
            auto m = looks.materials.find(s.material);
            ASSERT_NE(m, looks.materials.end()) << s.name << ": " << s.material;
            std::string tex = m->second.value("mainTexture", "");
            EXPECT_TRUE(isImage(tex)) << s.name << " (" << s.tag << ") draws '" << tex << "'";
            (s.tag == "Road" ? roads : buildings)++;
            if (s.tag == "Road") roadImages.insert(tex);
        }
        EXPECT_GT(roads, 8);
        EXPECT_TRUE(roadImages.count("asphalt")) << "the roads have their markings";
        EXPECT_TRUE(roadImages.count("junction")) << "the crossings have theirs";
        for (const auto& id : c.alsoImaged) {
            ASSERT_TRUE(looks.materials.count(id)) << id;
            EXPECT_TRUE(isImage(looks.materials[id].value("mainTexture", ""))) << id;
        }
        // The first map's buildings draw their façades as images or as their models.
        if (std::string(c.file) == "world_first.json") {
            EXPECT_GT(buildings + looks.modelledBuildings, 30);
        }
    }
}

// The snow set of the first map: its road, ground, hills and terrain draw images, and what they
// draw (the image's mean times the material's colour) is light and not green.
TEST(WorldLook, TheSnowSetReadsAsSnow) {
    MapLooks looks = looksOf(readScene("world_first.json"));
    for (const char* id : {"#W1SnowGrass", "#W1SnowRoad", "#W1SnowMountain", "#W1SnowTerrain"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(looks.materials.count(id));
        const json& m = looks.materials[id];
        std::string tex = m.value("mainTexture", "");
        ASSERT_TRUE(isImage(tex)) << tex;
        glm::vec3 seen = meanOf(tex) * colourOf(m);
        float light = 0.3f * seen.x + 0.59f * seen.y + 0.11f * seen.z;
        EXPECT_GT(light, 0.7f) << "snow is light";
        EXPECT_LT(seen.y - std::min(seen.x, seen.z), 0.06f) << "and not green";
    }
    // The green set is not: the same measure keeps the grass green.
    const json& grass = looks.materials["#W1Grass"];
    glm::vec3 g = meanOf(grass.value("mainTexture", "")) * colourOf(grass);
    EXPECT_GT(g.y, g.x + 0.08f);
}

}  // namespace
