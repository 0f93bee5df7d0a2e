/*
 * Checks how glTF binary models are read, how scenes turn them into objects, and how vehicle
 * wheels turn. The parser and component tests use a tiny model built in memory, which ModelScene
 * also writes to a temporary assets folder so that a real engine can load it by name. A second
 * group reads the game's own assets and holds the scenes, the model files, the manifest and the
 * vehicle presets to one another. The last tests step an engine frame by frame and compare wheel
 * rotations before and after a move.
 */
#include "platform/model.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "app/game.hpp"
#include "model_budgets.hpp"
#include "physics_fixture.hpp"
#include "platform/engine.hpp"
#include "platform/render.hpp"
#include "platform/scene.hpp"
#include "platform/scene_loader.hpp"
#include "platform/wheel_visuals.hpp"

namespace fs = std::filesystem;

namespace {

// A glTF binary made in code: a root node holding one node "Arrow" at (1, 2, 3) turned 90 degrees about +y, with
// one triangle facing +z and a see-through, glowing, metallic material.
std::vector<unsigned char> arrowGlb() {
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const std::uint16_t indices[] = {0, 1, 2, 0};  // padded to 4 bytes
    // The buffer is 36 + 36 + 8 = 80 bytes. The copy offsets 36 and 72 below must agree with the
    // byteOffset values in the bufferViews, whose index view covers only 6 bytes and so leaves out
    // the padding index.
    std::vector<unsigned char> bin(sizeof positions + sizeof normals + sizeof indices);
    std::memcpy(bin.data(), positions, sizeof positions);
    std::memcpy(bin.data() + 36, normals, sizeof normals);
    std::memcpy(bin.data() + 72, indices, sizeof indices);
    // glTF stores a quaternion as x, y, z, w. A 90 degree turn uses the half angle of 45 degrees,
    // whose sine and cosine are both sqrt(0.5), so one value fills both the y and the w slot.
    float s = std::sqrt(0.5f);
    // nlohmann::json reads a braced list as an object when each element is a pair that starts with
    // a string, and as an array otherwise. A list holding one object therefore needs an extra pair
    // of braces; dropping it changes the shape of the file.
    nlohmann::json j = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes",
         {{{"name", "Root"}, {"children", {1}}},
          {{"name", "Arrow"}, {"mesh", 0}, {"translation", {1, 2, 3}}, {"rotation", {0, s, 0, s}}}}},
        {"meshes",
         {{{"name", "ArrowMesh"},
           {"primitives", {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 2}, {"material", 0}}}}}}},
        {"materials",
         {{{"name", "Lamp"},
           {"pbrMetallicRoughness",
            {{"baseColorFactor", {0.5, 0.25, 1, 0.5}}, {"metallicFactor", 0.75}, {"roughnessFactor", 0.2}}},
           {"emissiveFactor", {1, 0.5, 0}},
           {"alphaMode", "BLEND"}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"},
           {"min", {0, 0, 0}},
           {"max", {1, 1, 0}}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 6}}}},
        {"buffers", {{{"byteLength", bin.size()}}}},
    };
    // A glTF chunk must have a length that is a multiple of 4. The JSON chunk is padded with
    // spaces, which a JSON parser skips, and this has to happen before the lengths below are taken
    // from text.size().
    std::string text = j.dump();
    while (text.size() % 4) text += ' ';
    std::vector<unsigned char> out;
    // Appends a 32-bit value lowest byte first, as the format demands whatever the byte order of
    // the machine: 80 is written as the bytes 80, 0, 0, 0.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xff);
    };
    u32(0x46546C67);
    u32(2);
    // The header gives the length of the whole file: 12 bytes of header, then for each of the two
    // chunks 8 bytes of length and type plus its contents.
    u32(std::uint32_t(12 + 8 + text.size() + 8 + bin.size()));
    u32(std::uint32_t(text.size()));
    u32(0x4E4F534A);
    out.insert(out.end(), text.begin(), text.end());
    // The 80 bytes need no padding because of the fourth index. Changing the geometry means
    // keeping bin.size() a multiple of 4.
    u32(std::uint32_t(bin.size()));
    u32(0x004E4942);
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

// Taking a plain glm::vec3 lets the callers pass a braced list such as {0, 0, 1}, which could not
// stand as an operand of * by itself.
glm::vec3 rotate(const glm::quat& q, glm::vec3 v) { return q * v; }

// The parser has to mirror x in positions, rotations and bounds alike, and then reorder the
// corners of each triangle. The fixture is lopsided in x and turned about y, so leaving out one of
// these steps shows up in a different check.
TEST(Model, TurnsTheFileIntoTheGamesAxesWithOutwardWinding) {
    auto m = hw::parseModel(arrowGlb(), "arrow", "assets/models/arrow.glb");
    // The size checks use ASSERT so that a short result ends the test before the element accesses
    // below run past the end.
    ASSERT_EQ(m->nodes.size(), 2u);
    EXPECT_EQ(m->roots, std::vector<int>{0});
    const hw::ModelNode& n = m->nodes[1];
    EXPECT_EQ(n.name, "Arrow");
    // x is negated: the file's right-handed +x is the game's -x.
    EXPECT_NEAR(n.translation.x, -1, 1e-6);
    EXPECT_NEAR(n.translation.y, 2, 1e-6);
    EXPECT_NEAR(n.translation.z, 3, 1e-6);
    // The file's turn takes +z to +x; mirrored, it takes the game's +z to -x.
    glm::vec3 f = rotate(n.rotation, {0, 0, 1});
    EXPECT_NEAR(f.x, -1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    glm::vec3 up = rotate(n.rotation, {0, 1, 0});
    EXPECT_NEAR(up.y, 1, 1e-5);
    ASSERT_EQ(m->meshes.size(), 1u);
    const hw::ModelPrimitive& p = m->meshes[0].primitives.at(0);
    ASSERT_EQ(p.indices.size(), 3u);
    // The corners are taken through the indices, because winding is the order in which the indices
    // visit them; the order of the vertices alone says nothing about it.
    glm::vec3 a = p.vertices[p.indices[0]].position, b = p.vertices[p.indices[1]].position,
              c = p.vertices[p.indices[2]].position;
    EXPECT_NEAR(p.vertices[1].position.x, -1, 1e-6);  // the corner at the file's +x
    // The triangle still winds so that cross(b - a, c - a) points out along its normal.
    glm::vec3 out = glm::cross(b - a, c - a);
    // Mirroring x without reordering would give corners (0,0,0), (-1,0,0), (0,1,0), whose cross
    // product is (0,0,-1) and whose dot product with the normal (0,0,1) is -1. With two corners
    // swapped it is +1, so 0.5 tells the cases apart.
    EXPECT_GT(glm::dot(out, p.vertices[p.indices[0]].normal), 0.5f);
    EXPECT_EQ(m->meshes[0].boundsMin, glm::vec3(-1, 0, 0));
    EXPECT_EQ(m->meshes[0].boundsMax, glm::vec3(0, 1, 0));
    ASSERT_EQ(m->materials.size(), 1u);
    const hw::ModelMaterial& mat = m->materials[0];
    // 0.5, 0.25 and 1 have exact binary forms, so plain equality works. The roughness of 0.2 has
    // none, hence the tolerant float comparison for it.
    EXPECT_EQ(mat.baseColor, glm::vec4(0.5f, 0.25f, 1, 0.5f));
    EXPECT_FLOAT_EQ(mat.metallic, 0.75f);
    EXPECT_FLOAT_EQ(mat.roughness, 0.2f);
    EXPECT_EQ(mat.emissive, glm::vec3(1, 0.5f, 0));
    EXPECT_TRUE(mat.blend);
    EXPECT_EQ(m->triangles(), 1);
}

// Four kinds of damage are tried: no bytes, bytes that are not glTF, a file cut short, and a whole
// file with a bad index. Only ModelError is caught, so an exception of another type also fails the
// test.
TEST(Model, BadFilesAreOneErrorNamingTheFile) {
    std::vector<unsigned char> cut = arrowGlb();
    // The header and chunk lengths stay as written, so they promise 80 bytes of binary data where
    // 60 are left. The lost part is all the indices and the last normal.
    cut.resize(cut.size() - 20);  // the binary chunk ends early
    std::vector<unsigned char> wrongIndex = arrowGlb();
    // The last eight bytes are the four 16-bit indices, so size - 6 is the low byte of the second
    // one: 0, 1, 2 becomes 0, 9, 2.
    wrongIndex[wrongIndex.size() - 6] = 9;  // an index past the three corners
    for (const auto& bytes :
         {std::vector<unsigned char>{}, std::vector<unsigned char>{'n', 'o', 'p', 'e'}, cut, wrongIndex}) {
        try {
            hw::parseModel(bytes, "bad", "assets/models/bad.glb");
            ADD_FAILURE() << "read a bad file of " << bytes.size() << " bytes";
        } catch (const hw::ModelError& e) {
            EXPECT_NE(std::string(e.what()).find("assets/models/bad.glb"), std::string::npos) << e.what();
        }
    }
    try {
        hw::loadModel(hw::defaultAssets(), "no_such_model");
        ADD_FAILURE();
    } catch (const hw::ModelError& e) {
        EXPECT_NE(std::string(e.what()).find("assets/models/no_such_model.glb"), std::string::npos);
    }
}

// An assets folder with one scene that uses a model.
struct ModelScene {
    // The process id and the test name keep test runs at the same time out of each other's
    // folders. The name comes from the running test, so a ModelScene can only be made inside a
    // test body, and two alive in one test would share a folder.
    fs::path root = fs::temp_directory_path() / ("haulworks-models-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    explicit ModelScene(const std::string& object) {
        // Clears what an earlier run may have left when it ended without reaching the destructor.
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        fs::create_directories(root / "models");
        auto bytes = arrowGlb();
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the file is complete before an engine reads it.
        std::ofstream(root / "models" / "arrow.glb", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // The text is spliced unchanged into the objects array, so it must be valid JSON for an
        // array element; several objects separated by commas would work too.
        std::ofstream(root / "scenes" / "S.json") << R"({"objects": [)" << object << "]}";
    }
    ~ModelScene() { fs::remove_all(root); }
    // The engine reads from this object's folder, so it should be declared after the ModelScene:
    // it is then destroyed first, while the folder still exists.
    std::unique_ptr<hw::Engine> engine() {
        hw::Engine::Options o;
        o.assets = root;
        auto e = hw::makeGameEngine(o);
        e->log().setEcho(false);
        return e;
    }
};

TEST(Model, ComponentMakesChildrenNamedAfterTheNodesThatReferencesCanName) {
    // The file's only root stands for the holder; its child node becomes the holder's child, which
    // a later field names like any child (an animation track here) and a child of the scene
    // data sits beside.
    ModelScene ok(R"({"name": "Holder", "components": [{"class": "Model", "model": "arrow"},
                     {"class": "Animator", "states": [{"name": "Spin", "clip": {"duration": 1, "tracks": [
                       {"path": "./Arrow", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]}}]}],
                     "children": [{"name": "Lamp", "components": [{"class": "Light", "type": "spot"}]}]})");
    auto e2 = ok.engine();
    e2->loadSceneNow("S");
    hw::SceneObject* arrow = e2->scene().findPath("/Holder/Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(e2->scene().findPath("/Holder/Lamp"), nullptr);
    EXPECT_EQ(e2->scene().findPath("/Holder")->getComponent<hw::ModelMesh>(), nullptr);  // the root has no mesh
    EXPECT_NEAR(arrow->localPosition().x, -1, 1e-6);
    auto* mm = arrow->getComponent<hw::ModelMesh>();
    ASSERT_NE(mm, nullptr);
    ASSERT_NE(mm->meshData(), nullptr);
    EXPECT_EQ(mm->meshData()->name, "ArrowMesh");
    // A copy of the holder draws the same mesh.
    hw::SceneObject* copy = e2->instantiate(*e2->scene().findPath("/Holder"), nullptr);
    ASSERT_NE(copy, nullptr);
    hw::SceneObject* copied = copy->find("./Arrow");
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->getComponent<hw::ModelMesh>(), nullptr);
    // This compares the pointers and not the contents: the copy has to share the mesh, and a
    // second, equal mesh would fail.
    EXPECT_EQ(copied->getComponent<hw::ModelMesh>()->meshData(), mm->meshData());
}

// With "node" given, the holder takes over the mesh of that node itself, so no child is made. The
// node's own offset, (-1, 2, 3) in the game's axes, is dropped.
TEST(Model, ANamedNodeStandsForTheHolder) {
    ModelScene s(R"({"name": "Holder", "components": [{"class": "Model", "model": "arrow", "node": "Arrow"}]})");
    auto e = s.engine();
    e->loadSceneNow("S");
    hw::SceneObject* holder = e->scene().findPath("/Holder");
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->getComponent<hw::ModelMesh>(), nullptr);
    EXPECT_EQ(holder->getComponent<hw::ModelMesh>()->meshData()->name, "ArrowMesh");
    EXPECT_EQ(holder->childCount(), 0u);
    EXPECT_EQ(holder->localPosition(), glm::vec3(0));  // the holder keeps its own place
}

// Each case breaks one thing: the file, the node within a good file, or the form of the name. The
// message has to name the object as well as the cause, so that a scene author can find the entry.
TEST(Model, MissingModelOrNodeIsOneLoadErrorNamingTheFile) {
    struct Case {
        const char* object;
        const char* mentions;
    } cases[] = {
        {R"({"name": "A", "components": [{"class": "Model", "model": "gone"}]})", "assets/models/gone.glb"},
        {R"({"name": "A", "components": [{"class": "Model", "model": "arrow", "node": "Wheel_FL"}]})",
         "assets/models/arrow.glb: the model has no node 'Wheel_FL'"},
        {R"({"name": "A", "components": [{"class": "Model", "model": "../arrow"}]})", "not a plain name"},
    };
    for (const Case& c : cases) {
        // Made anew for each case; the previous one has removed its folder by then, as all of them
        // use the same path.
        ModelScene s(c.object);
        auto e = s.engine();
        try {
            e->loadSceneNow("S");
            ADD_FAILURE() << c.object;
        } catch (const hw::SceneError& err) {
            std::string m = err.what();
            EXPECT_NE(m.find(c.mentions), std::string::npos) << m;
            EXPECT_NE(m.find("object '/A'"), std::string::npos) << m;
        }
    }
}

// Every "Model" component in the scene data and templates, with the file it sits in.
struct ModelUse {
    std::string file, model, node;
};
// Searches the raw JSON and not loaded scenes, so it finds components at any depth, including
// templates that no scene uses. A Model without a "model" field is kept with an empty name instead
// of being dropped, so the caller still sees it.
std::vector<ModelUse> modelUses() {
    std::vector<ModelUse> out;
    fs::path assets = hw::defaultAssets();
    // A std::function and not auto, because the lambda has to call itself by name.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& file) {
        if (j.is_object()) {
            // The value() calls return the default only for a missing key. A "class" that is
            // present but not a string throws.
            if (j.value("class", "") == "Model") out.push_back({file, j.value("model", ""), j.value("node", "")});
            for (auto& [k, v] : j.items()) walk(v, file);
        } else if (j.is_array()) {
            for (auto& v : j) walk(v, file);
        }
    };
    for (const char* dir : {"scenes", "templates"})
        for (auto& entry : fs::recursive_directory_iterator(assets / dir))
            if (entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                walk(nlohmann::json::parse(in), entry.path().lexically_relative(assets).string());
            }
    return out;
}

TEST(Model, EveryModelReferenceInTheSceneDataResolves) {
    auto uses = modelUses();
    // A lower bound keeps the test from passing with nothing checked, should the search stop
    // finding components.
    EXPECT_GE(uses.size(), 11u);  // the truck template and the ten garage and play trucks at least
    for (const ModelUse& u : uses) {
        SCOPED_TRACE(u.file + ": " + u.model);
        // Declared outside the macro because ASSERT_NO_THROW runs its statement in a block of its
        // own, and m is needed afterwards.
        std::shared_ptr<const hw::ModelAsset> m;
        ASSERT_NO_THROW(m = hw::loadModel(hw::defaultAssets(), u.model));
        if (!u.node.empty()) {
            EXPECT_GE(m->findNode(u.node), 0) << u.node;
        }
        for (const hw::ModelNode& n : m->nodes) {
            EXPECT_FALSE(n.name.empty());
            // A negative mesh index marks a node that only groups or places others, so only the
            // nodes with a mesh must have something to draw.
            if (n.mesh >= 0) {
                EXPECT_FALSE(m->meshes[std::size_t(n.mesh)].primitives.empty()) << n.name;
            }
        }
    }
}

TEST(Model, EveryFileKeepsItsKindsTriangleBudgetAndMatchesTheManifest) {
    fs::path dir = hw::defaultAssets() / "models";
    std::ifstream in(dir / "manifest.json");
    ASSERT_TRUE(in) << "assets/models/manifest.json";
    nlohmann::json manifest = nlohmann::json::parse(in);
    EXPECT_NE(manifest.value("blender", "").find("Blender "), std::string::npos);
    int files = 0;
    for (auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".glb") continue;
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++files;
        auto m = hw::loadModel(hw::defaultAssets(), name);
        const hw::test::ModelBudget* budget = hw::test::modelBudget(name);
        ASSERT_NE(budget, nullptr) << "a model of no known kind";
        EXPECT_LE(m->triangles(), budget->triangles);
        EXPECT_GT(m->triangles(), 100);
        // This must come before the lookups below: operator[] on a non-const json adds a missing
        // key, which would also spoil the count at the end.
        ASSERT_TRUE(manifest["models"].contains(name)) << "not in the manifest: run scripts/models";
        EXPECT_EQ(manifest["models"][name]["triangles"].get<int>(), m->triangles()) << "the manifest is stale";
        EXPECT_TRUE(fs::exists(dir / "src" / (name + ".py"))) << "every model has its script";
    }
    // Each file was found in the manifest above, so equal counts also rule out the reverse: with
    // 12 files and 13 entries, one entry has no file.
    EXPECT_EQ(std::size_t(files), manifest["models"].size());
}

// A figure (two legs, two arms, a torso and a head: a leg and an arm node serve both sides)
// draws at most 800 triangles, however many outfits its file holds.
TEST(Model, EveryFigureStaysWithinEightHundredTriangles) {
    fs::path dir = hw::defaultAssets() / "models";
    int figures = 0;
    for (auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".glb" || name.rfind("person", 0) != 0) continue;
        auto m = hw::loadModel(hw::defaultAssets(), name);
        // Counts the triangles of one node. A missing node is reported as a failure but counts as
        // 0, like a node without a mesh, so the remaining figures are still checked.
        auto tris = [&](const std::string& node) {
            int i = m->findNode(node);
            EXPECT_GE(i, 0) << name << ": " << node;
            if (i < 0 || m->nodes[std::size_t(i)].mesh < 0) return 0;
            return m->meshes[std::size_t(m->nodes[std::size_t(i)].mesh)].triangles();
        };
        for (const hw::ModelNode& n : m->nodes) {
            const std::string suffix = "Torso";
            // Skips names that do not end in "Torso", and also a node called just "Torso", which
            // has nothing in front to name a figure. A node "XTorso" gives "X", and the parts are
            // then looked up as "XLeg", "XArm" and "XHead".
            if (n.name.size() <= suffix.size() || n.name.compare(n.name.size() - suffix.size(), suffix.size(), suffix))
                continue;
            std::string who = n.name.substr(0, n.name.size() - suffix.size());
            SCOPED_TRACE(name + ": " + who);
            ++figures;
            // With 120 for a leg, 90 for an arm, 250 for the torso and 130 for the head the sum is
            // 240 + 180 + 250 + 130 = 800, which just passes.
            EXPECT_LE(2 * tris(who + "Leg") + 2 * tris(who + "Arm") + tris(who + "Torso") + tris(who + "Head"), 800);
        }
    }
    EXPECT_GE(figures, 5);  // the worker, the passenger and the three customers
}

// The wheel nodes of every vehicle in the loaded scenes sit at its preset's wheels: within 1 cm,
// and their meshes within 2 cm of the preset's radius.
TEST(Model, EveryVehiclesWheelNodesMatchItsPreset) {
    hw::Engine::Options o;
    o.assets = hw::defaultAssets();
    auto e = hw::makeGameEngine(o);
    e->log().setEcho(false);
    int vehicles = 0;
    for (const char* scene : {"TaxiGamePlay", "TaxiRide", "ProvingGround", "RenderTest"}) {
        SCOPED_TRACE(scene);
        auto s = hw::SceneLoader::load(*e, scene);
        std::function<void(hw::SceneObject&)> visit = [&](hw::SceneObject& obj) {
            auto* vc = obj.getComponent<hw::VehicleController>();
            // The wheels are the vehicle's children, or those of a model placed at its origin.
            std::vector<hw::SceneObject*> wheels;
            // Looks at most one level below the vehicle. A child in between must sit exactly at
            // the origin, so that its wheels' local positions compare with the preset without
            // adding an offset. A child with its own VehicleController is passed over, since its
            // wheels belong to that vehicle.
            std::function<void(hw::SceneObject&, int)> gather = [&](hw::SceneObject& at, int depth) {
                for (std::size_t i = 0; i < at.childCount(); ++i) {
                    hw::SceneObject* c = at.child(i);
                    if (c->name().rfind("Wheel_", 0) == 0)
                        wheels.push_back(c);
                    else if (depth == 0 && c->localPosition() == glm::vec3(0) &&
                             !c->getComponent<hw::VehicleController>())
                        gather(*c, 1);
                }
            };
            gather(obj, 0);
            // Every driven vehicle is modelled: the trucks, the job cars, the forklifts, the tank
            // and the taxi.
            if (vc) {
                EXPECT_FALSE(wheels.empty()) << obj.path() << " has no wheel nodes";
            }
            if (vc && !wheels.empty()) {
                ++vehicles;
                auto preset = hw::VehiclePackage::of(*e)->preset(vc->preset, true);
                // ASSERT returns only from this call of visit, so a mismatch skips this vehicle's
                // children while the rest of the scene is still visited. Equal counts, with the
                // uniqueness check below, make the pairing one to one.
                ASSERT_EQ(wheels.size(), preset->wheels.size()) << obj.path();
                std::set<hw::SceneObject*> used;
                for (const hw::WheelSpec& w : preset->wheels) {
                    // Wheels are paired by the nearest position, so neither the order of the nodes
                    // nor their names need to follow the order of the preset.
                    hw::SceneObject* best = nullptr;
                    for (hw::SceneObject* n : wheels)
                        if (!best || glm::length(n->localPosition() - w.position) <
                                         glm::length(best->localPosition() - w.position))
                            best = n;
                    EXPECT_LE(glm::length(best->localPosition() - w.position), 0.01f)
                        << obj.path() << " " << best->name();
                    EXPECT_TRUE(used.insert(best).second) << best->name() << " serves two wheels";
                    auto* mm = best->getComponent<hw::ModelMesh>();
                    ASSERT_NE(mm, nullptr);
                    ASSERT_NE(mm->meshData(), nullptr);
                    // Half the height of the mesh is its radius, provided the wheel stands upright
                    // in its own space. Bounds from -0.4 to 0.4 give 0.4, which suits a preset
                    // radius from 0.38 to 0.42.
                    float r = (mm->meshData()->boundsMax.y - mm->meshData()->boundsMin.y) / 2;
                    EXPECT_NEAR(r, w.radius, 0.02f) << obj.path() << " " << best->name();
                }
            }
            for (std::size_t i = 0; i < obj.childCount(); ++i) visit(*obj.child(i));
        };
        for (std::size_t i = 0; i < s->rootCount(); ++i) visit(*s->root(i));
    }
    // The five garage trucks and the proving ground's three, eight sports cars, two police cars,
    // the tank, four forklifts and the taxi.
    EXPECT_GE(vehicles, 24);
}

// A truck of the given model driven by the physics, with its wheel visuals.
hw::SceneObject& modelledTruck(hwtest::PhysicsFixture& f, const std::string& preset) {
    return f.make("Truck", {0, 0.2f, 0}, [&](hw::SceneObject& v) {
        v.addComponent<hw::RigidBody>();
        auto& c = v.addComponent<hw::BoxCollider>();
        // With its center at y 1.5 the box spans y 0.8 to 2.2 in the truck's space, above the
        // wheel centers, which the test expects near y 0.5.
        c.size = {2.2f, 1.4f, 5.4f};
        c.center = {0, 1.5f, 1.0f};
        auto& vc = v.addComponent<hw::VehicleController>();
        vc.preset = preset;
        vc.canControl = true;
        auto& m = v.addComponent<hw::Model>();
        m.model = preset;
        // Built by hand, so the wheel nodes are already children of the truck when WheelVisuals is
        // added on the next line.
        m.build(f.engine->assets(), f.engine->factory(), f.scene());
        v.addComponent<hw::WheelVisuals>();
    });
}

TEST(WheelVisuals, WheelsRollForwardWithTheTruckAndTheFrontOnesSteer) {
    hwtest::PhysicsFixture f;
    hw::SceneObject& truck = modelledTruck(f, "truck1");
    // Lets the truck stand for a second before the throttle is set.
    f.seconds(1);
    auto* fl = truck.find("./Wheel_FL");
    auto* rr = truck.find("./Wheel_RR");
    ASSERT_NE(fl, nullptr);
    ASSERT_NE(rr, nullptr);
    f.package().scripted.throttle = 1;
    // Over a few frames the top of a rear wheel moves forward: it turns about +x.
    glm::vec3 before = rr->localRotation() * glm::vec3(0, 1, 0);
    f.seconds(3);
    f.engine->frame(1.0 / 60);
    glm::vec3 top0 = rr->localRotation() * glm::vec3(0, 1, 0);
    f.engine->frame(1.0 / 60);
    glm::vec3 top1 = rr->localRotation() * glm::vec3(0, 1, 0);
    EXPECT_NE(before, top0);
    // This is the x part of cross(top0, top1), the sine of the angle turned about +x in one frame.
    // From (0, 1, 0) to (0, cos a, sin a) it gives sin a, positive for rolling forward; 0.01 is a
    // little over half a degree.
    EXPECT_GT(top1.z * top0.y - top1.y * top0.z, 0.01f) << "the wheel turns forward";
    // The position is local to the truck, so the distance driven does not enter into it; the 0.3 m
    // leaves room for the wheel to move on its mount.
    EXPECT_NEAR(glm::length(rr->localPosition() - glm::vec3(1.0f, 0.5f, -1.9f)), 0, 0.3f);
    // Steering right turns the front wheels' axis: their forward points toward +x.
    f.package().scripted.throttle = 0.3f;
    f.package().scripted.steer = 1;
    f.seconds(1);
    auto* vc = truck.getComponent<hw::VehicleController>();
    // Without a real steering angle the comparison below could pass as zero against zero.
    EXPECT_GT(vc->wheelSteering(0), 0.1f);
    // The front wheel's rotation without its roll: yaw only.
    glm::quat q = fl->localRotation();
    glm::vec3 axle = q * glm::vec3(1, 0, 0);  // the roll leaves the axle where the steering put it
    // The left wheel's mesh is turned half round, so its axle points along -x at rest.
    EXPECT_NEAR(std::atan2(axle.z, -axle.x), vc->wheelSteering(0), 0.02f);
    glm::vec3 rearAxle = rr->localRotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(rearAxle.z, 0, 1e-4) << "the rear wheels do not steer";
}

}  // namespace

namespace {

// The car has no rigid body and no vehicle controller: it is moved by setPosition alone, so the
// roll has to come from the change of position between frames.
TEST(WheelVisuals, CylinderWheelsOfAMovedObjectRollWithItsMotion) {
    hwtest::PhysicsFixture f;
    hw::SceneObject& car = f.make("Car", {0, 0, 0}, [&](hw::SceneObject& v) {
        for (const char* name : {"Wheel0", "Wheelhouse"}) {
            hw::SceneObject& w = f.scene().createObject(name, &v);
            w.setLocalPosition({-0.8f, 0.35f, 1.3f});
            // Lays the cylinder on its side, turning its long axis from y to x, so that it can
            // roll along z. Its size of 0.7 across gives the 0.35 m radius used below.
            w.setLocalEulerAngles({0, 0, 90});
            auto& mr = w.addComponent<hw::MeshRenderer>();
            // Both objects have names starting with "Wheel" and the same place and size, so a
            // match on that prefix alone would turn the box too.
            mr.shape = std::string(name) == "Wheel0" ? "cylinder" : "box";
            mr.size = {0.7f, 0.3f, 0.7f};
        }
        v.addComponent<hw::WheelVisuals>();
    });
    f.engine->frame(1.0 / 60);
    hw::SceneObject* wheel = car.find("./Wheel0");
    hw::SceneObject* house = car.find("./Wheelhouse");
    // Read after one frame has run, so anything that first frame does to the wheels is not taken
    // for rolling.
    glm::quat rest = wheel->localRotation(), houseRest = house->localRotation();
    // 0.35 m radius: 0.55 m forward is a quarter turn.
    for (int i = 0; i < 11; ++i) {
        // Eleven steps of 0.05 m make 0.55 m, and 0.55 / 0.35 is about 1.571 rad. One missed step
        // leaves 1.429 rad, whose sine of 0.9899 falls just short of the 0.99 below.
        car.setPosition(car.position() + glm::vec3(0, 0, 0.05f));
        f.engine->frame(1.0 / 60);
    }
    // Multiplying by the inverse of the rest pose on the right leaves the turn made since then, in
    // the car's axes. The upright cylinder's 90 degree tilt drops out, and a quarter turn takes
    // (0, 1, 0) to (0, 0, 1).
    glm::vec3 top = wheel->localRotation() * glm::inverse(rest) * glm::vec3(0, 1, 0);
    EXPECT_GT(top.z, 0.99f) << "the top of the wheel rolled forward";
    EXPECT_EQ(house->localRotation(), houseRest) << "only wheels turn";
    // The same eleven steps backward must undo the roll, which shows that the direction of travel
    // counts and not just the distance.
    for (int i = 0; i < 11; ++i) {
        car.setPosition(car.position() - glm::vec3(0, 0, 0.05f));
        f.engine->frame(1.0 / 60);
    }
    top = wheel->localRotation() * glm::inverse(rest) * glm::vec3(0, 1, 0);
    EXPECT_NEAR(top.y, 1, 0.05f) << "backing up rolls it back";
}

}  // namespace
