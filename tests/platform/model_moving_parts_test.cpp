// The moving parts that drew primitives and now draw model nodes (the toll plazas' and barriers'
// arms, the taxi's door, the cranes' slings and lifting beams, the shark tank's cradle): each
// keeps the place and size the levels gave it, so an arm hung about the wrong point or turned the
// wrong way, a door that swings into the body or a sling that misses its load shows here. Read
// from the scene data as written, so nothing needs a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "platform/model.hpp"
#include "platform/scene_object.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A moving part: the objects whose names end with `path` (its last name may end in '*') in the
// files named (any file when empty) must draw a model node whose bounds, in the object's own
// space, lie within `tolerance` of the box the part must fill; when `swing` is not zero, the
// clip or tween that turns the part must carry its middle at least that far along it.
struct MovingPart {
    std::vector<std::string> files;  // under assets/, e.g. "scenes/CraneLineup.json"
    std::string path;                // "Gate/ArmNorthbound"
    glm::vec3 min, max;              // the box it must fill
    float tolerance;
    glm::vec3 swing;  // the opened part's middle moves this far this way (at least)
    int atLeast;      // objects of the scene data that are this part
};

const std::string L = "scenes/TaxiGamePlay/first/level";
const std::string Port = "scenes/TaxiGamePlay/second/level02.json";

// The arms' boxes are those of the primitives they replace (the second map's were 0.28 m thick,
// the first's 0.16 m); the door's is the body's rear door between its seams, since the old panel
// lay behind a hinge whose clip swings it into the body; the slings' and the cradle's are the
// primitives' under the hook and on the tower crane's loads.
const std::vector<MovingPart> parts = {
    {{}, "Gate/ArmNorthbound", {-7.6f, -0.08f, -0.08f}, {0, 0.08f, 0.08f}, 0.3f, {0, 3, 0}, 6},
    {{}, "Gate/ArmSouthbound", {0, -0.08f, -0.08f}, {7.6f, 0.08f, 0.08f}, 0.3f, {0, 3, 0}, 6},
    {{}, "GateBarrier/Arm", {-0.08f, -0.08f, 0}, {0.08f, 0.08f, 15.4f}, 0.3f, {0, 6, 0}, 3},
    {{}, "PortGate/Arm", {-0.08f, -0.08f, 0}, {0.08f, 0.08f, 15.4f}, 0.3f, {0, 6, 0}, 1},
    {{}, "TruckDepot/Gate/Arm", {-0.08f, -0.08f, 0}, {0.08f, 0.08f, 15.4f}, 0.3f, {0, 6, 0}, 1},
    {{}, "WeighStation/BarrierPost/Arm", {-0.075f, 0, -0.075f}, {0.075f, 7, 0.075f}, 0.3f, {}, 1},
    {{"scenes/TaxiRide/ride.json"},
     "LeftDoor/Hinge",
     {-0.05f, 0.3f, 0},
     {0.12f, 1.46f, 0.97f},
     0.08f,
     {-0.3f, 0, 0},
     1},
    {{L + "01.json", L + "03.json", L + "07.json", "scenes/CraneLineup.json"},
     "Hook/Sling*",
     {-0.04f, -1.3f, -0.04f},
     {0.04f, 1.3f, 0.04f},
     0.1f,
     {},
     8},
    {{L + "08.json"}, "Hook/Sling*", {-0.04f, -1.9f, -0.04f}, {0.04f, 1.9f, 0.04f}, 0.1f, {}, 2},
    {{L + "09.json"}, "Hook/Sling*", {-0.04f, -1.15f, -0.04f}, {0.04f, 1.15f, 0.04f}, 0.1f, {}, 2},
    {{L + "10.json"}, "Hook/Sling*", {-0.04f, -0.85f, -0.04f}, {0.04f, 0.85f, 0.04f}, 0.1f, {}, 2},
    {{L + "03.json"}, "Hook/GripStrip", {-0.78f, -2.44f, -1.4f}, {0.78f, 0, 1.4f}, 0.1f, {}, 1},
    // The lifting beams the tower crane's loads carry, in the levels and the line-up.
    {{}, "PipeCraneScene/PropObject/SlingA", {-0.04f, -0.04f, -2.8f}, {0.04f, 0.04f, 2.8f}, 0.25f, {}, 1},
    {{}, "CementPipe/SlingA", {-0.04f, -0.04f, -2.8f}, {0.04f, 0.04f, 2.8f}, 0.25f, {}, 1},
    {{}, "ContainerCraneScene/PropObject/SlingA", {-0.04f, -0.04f, -2.9f}, {0.04f, 0.04f, 2.9f}, 0.25f, {}, 1},
    {{}, "Container/SlingA", {-0.04f, -0.04f, -2.9f}, {0.04f, 0.04f, 2.9f}, 0.25f, {}, 1},
    {{}, "MedicalCraneScene/PropObject/SlingA", {-0.04f, -0.04f, -1.5f}, {0.04f, 0.04f, 1.5f}, 0.25f, {}, 1},
    {{}, "MedicalCrate/SlingA", {-0.04f, -0.04f, -1.5f}, {0.04f, 0.04f, 1.5f}, 0.25f, {}, 1},
    // The second mode's yard crane: the mast's footing, posts, cab and slewing ring; the jib,
    // apex, counterweight and trolley, slewed a quarter turn towards +x by the loading clip; the
    // cable stretched about its middle; the hook block; the lifting beam with its slings up to
    // the block.
    {{Port}, "SMCraneLevel2/Mast", {-2.5f, 0, -2.5f}, {2.6f, 39.4f, 2.5f}, 0.15f, {}, 1},
    {{Port}, "SMCraneLevel2/Jib", {-1.5f, -2.3f, -10}, {1.5f, 8.7f, 27}, 0.15f, {8, 0, 0}, 1},
    {{Port}, "SMCraneLevel2/Jib/Cable", {-0.045f, -0.5f, -0.045f}, {0.045f, 0.5f, 0.045f}, 0.05f, {}, 1},
    {{Port}, "SMCraneLevel2/Jib/Hook", {-0.45f, -0.65f, -0.3f}, {0.45f, 0.25f, 0.3f}, 0.1f, {}, 1},
    {{Port}, "Jib/Hook/Spreader", {-1.2f, -0.15f, -6}, {1.2f, 2.2f, 6}, 0.1f, {}, 1},
};

bool endsWith(const std::vector<std::string>& names, const std::string& path) {
    std::vector<std::string> want;
    std::stringstream in(path);
    for (std::string n; std::getline(in, n, '/');) want.push_back(n);
    if (want.size() > names.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const std::string& have = names[names.size() - want.size() + i];
        const std::string& w = want[i];
        bool match = !w.empty() && w.back() == '*' ? have.rfind(w.substr(0, w.size() - 1), 0) == 0 : have == w;
        if (!match) return false;
    }
    return true;
}

glm::vec3 vec(const json& j, glm::vec3 otherwise = glm::vec3(0)) {
    if (!j.is_array() || j.size() != 3) return otherwise;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// A field of an object by reference (an empty list when it has none), so that pointers to the
// objects found through it stay valid.
const json& list(const json& o, const char* key) {
    static const json none = json::array();
    auto it = o.find(key);
    return it != o.end() && it->is_array() ? *it : none;
}

// What the check found for one file: the faults, and how many objects each part matched.
struct Findings {
    std::vector<std::string> faults;
    std::map<std::size_t, int> matched;
};

// Checks every object of one scene file (`file` as in MovingPart::files) against `table`.
void checkFile(const json& scene, const std::string& file, const std::vector<MovingPart>& table, const fs::path& assets,
               Findings& out) {
    // The turns the clips and tweens give each object: an Animator's rotation tracks by their
    // paths from the animator's object, a Tween's own "from" and "to".
    std::map<const json*, std::vector<glm::vec3>> turns;
    std::function<void(const json&)> gather = [&](const json& o) {
        for (const json& c : list(o, "components")) {
            std::string cls = c.value("class", "");
            if (cls == "Tween" && c.value("property", "position") == "rotation") {
                turns[&o].push_back(vec(c.value("from", json())));
                turns[&o].push_back(vec(c.value("to", json())));
            }
            if (cls != "Animator") continue;
            for (const json& state : list(c, "states"))
                for (const json& track : state.value("clip", json::object()).value("tracks", json::array())) {
                    if (track.value("property", "") != "rotation") continue;
                    const json* at = &o;
                    std::stringstream in(track.value("path", ""));
                    for (std::string n; at && std::getline(in, n, '/');) {
                        if (n == "." || n.empty()) continue;
                        const json* next = nullptr;
                        for (const json& child : list(*at, "children"))
                            if (child.value("name", "") == n) next = &child;
                        at = next;
                    }
                    if (!at) continue;
                    for (const json& key : list(track, "keys"))
                        if (key.is_array() && key.size() == 2) turns[at].push_back(vec(key[1]));
                }
        }
        for (const json& child : list(o, "children")) gather(child);
    };
    const json& roots = scene.contains("objects") ? scene["objects"] : json::array({scene});
    for (const json& o : roots) gather(o);

    std::function<void(const json&, std::vector<std::string>&)> visit = [&](const json& o,
                                                                            std::vector<std::string>& names) {
        names.push_back(o.value("name", ""));
        std::string where;
        for (const std::string& n : names) where += "/" + n;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const MovingPart& p = table[i];
            if (!p.files.empty() && std::find(p.files.begin(), p.files.end(), file) == p.files.end()) continue;
            if (!endsWith(names, p.path)) continue;
            ++out.matched[i];
            auto fault = [&](const std::string& what) { out.faults.push_back(file + ": " + where + ": " + what); };
            // Nothing under the part draws a primitive any more.
            std::function<void(const json&)> primitives = [&](const json& at) {
                for (const json& c : list(at, "components"))
                    if (c.value("class", "") == "MeshRenderer")
                        fault("still draws a primitive at " + at.value("name", std::string()));
                for (const json& child : list(at, "children")) primitives(child);
            };
            primitives(o);
            const json* model = nullptr;
            for (const json& c : list(o, "components"))
                if (c.value("class", "") == "Model") model = &c;
            if (!model || model->value("node", "").empty()) {
                fault("draws no model node");
                continue;
            }
            std::shared_ptr<const hw::ModelAsset> asset;
            try {
                asset = hw::loadModel(assets, model->value("model", ""));
            } catch (const hw::ModelError& e) {
                fault(e.what());
                continue;
            }
            int node = asset->findNode(model->value("node", ""));
            int mesh = node < 0 ? -1 : asset->nodes[std::size_t(node)].mesh;
            if (mesh < 0 || std::size_t(mesh) >= asset->meshes.size()) {
                fault("the node " + model->value("node", "") + " draws nothing");
                continue;
            }
            const hw::ModelMeshData& m = asset->meshes[std::size_t(mesh)];
            for (int a = 0; a < 3; ++a) {
                if (std::abs(m.boundsMin[a] - p.min[a]) > p.tolerance ||
                    std::abs(m.boundsMax[a] - p.max[a]) > p.tolerance) {
                    std::ostringstream s;
                    s << model->value("node", "") << " spans " << m.boundsMin[a] << ".." << m.boundsMax[a] << " along "
                      << "xyz"[a] << ", the part " << p.min[a] << ".." << p.max[a];
                    fault(s.str());
                }
            }
            if (p.swing != glm::vec3(0)) {
                // The turn that carries the part's middle furthest from where it rests.
                glm::vec3 middle = (m.boundsMin + m.boundsMax) / 2.f;
                glm::vec3 rest = hw::quatFromEuler(vec(o.value("rotation", json()))) * middle;
                glm::vec3 furthest = rest;
                for (glm::vec3 turn : turns[&o]) {
                    glm::vec3 at = hw::quatFromEuler(turn) * middle;
                    if (glm::length(at - rest) > glm::length(furthest - rest)) furthest = at;
                }
                glm::vec3 dir = glm::normalize(p.swing);
                if (glm::dot(furthest - rest, dir) < glm::length(p.swing)) {
                    std::ostringstream s;
                    s << "the clip carries its middle " << glm::dot(furthest - rest, dir) << " m the way it opens, "
                      << glm::length(p.swing) << " m at least";
                    fault(s.str());
                }
            }
        }
        for (const json& child : list(o, "children")) visit(child, names);
        names.pop_back();
    };
    for (const json& o : roots) {
        std::vector<std::string> names;
        visit(o, names);
    }
}

TEST(ModelMovingParts, EveryArmDoorAndSlingDrawsANodeThatFillsItsPlaceAndOpensItsWay) {
    fs::path assets = hw::defaultAssets();
    Findings found;
    for (const char* dir : {"scenes", "templates"})
        for (auto& entry : fs::recursive_directory_iterator(assets / dir)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            checkFile(json::parse(in), entry.path().lexically_relative(assets).generic_string(), parts, assets, found);
        }
    for (const std::string& f : found.faults) ADD_FAILURE() << f;
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_GE(found.matched[i], parts[i].atLeast) << parts[i].path << " in " << parts[i].files.size() << " files";
}

// The check itself, on a small toll gate: the arm the clip lifts drawn by the right node, by the
// node of the other lane (hung the wrong way from its hinge), by a node centred on the hinge
// (turning about its middle), and still as a primitive.
TEST(ModelMovingParts, TheCheckFindsAnArmHungFromTheWrongPoint) {
    fs::path assets = hw::defaultAssets();
    auto gate = [](const std::string& arm) {
        return json::parse(R"({"objects": [{"name": "Gate", "components": [{"class": "Animator", "states": [
            {"name": "Open", "clip": {"duration": 1, "tracks": [{"path": "./ArmNorthbound", "property": "rotation",
             "keys": [[0, [0, 0, 0]], [1, [0, 0, -80]]]}]}}]}],
          "children": [{"name": "ArmNorthbound", "position": [8.2, 1.1, -2.6], "components": [)" +
                           arm + "]}]}]}");
    };
    auto model = [](const std::string& file, const std::string& node) {
        return R"({"class": "Model", "model": ")" + file + R"(", "node": ")" + node + R"("})";
    };
    struct Case {
        std::string arm;
        std::size_t faults;
        const char* mentions;
    } cases[] = {
        {model("landmark_fuel", "TollArmW"), 0, ""},
        {model("landmark_fuel", "TollArmE"), 2, "TollArmE spans"},
        // The toll plaza itself sits on its middle: as an arm it reaches both ways and lifts
        // nothing far enough.
        {model("landmark_fuel", "Gatehouse"), 2, "Gatehouse spans"},
        {R"({"class": "MeshRenderer", "shape": "box", "size": [7.6, 0.16, 0.16], "offset": [-3.8, 0, 0]})", 2,
         "still draws a primitive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arm);
        Findings found;
        checkFile(gate(c.arm), "scenes/Fixture.json", parts, assets, found);
        EXPECT_EQ(found.matched[0], 1);
        EXPECT_GE(found.faults.size(), c.faults);
        if (c.faults == 0) {
            EXPECT_TRUE(found.faults.empty()) << found.faults.front();
        } else {
            ASSERT_FALSE(found.faults.empty());
            EXPECT_NE(found.faults.front().find(c.mentions), std::string::npos) << found.faults.front();
        }
    }
    // The taxi's door: the node the ride hangs, and the same door turned the other way by its
    // clip, into the body (as a door on the other side of its hinge would be).
    auto door = [](int yaw) {
        std::ostringstream s;
        s << R"({"objects": [{"name": "LeftDoor", "components": [{"class": "Animator", "states": [
            {"name": "Open", "clip": {"duration": 1, "tracks": [{"path": "./Hinge", "property": "rotation",
             "keys": [[0, [0, 0, 0]], [0.6, [0, )"
          << yaw << R"(, 0]]]}]}}]}],
          "children": [{"name": "Hinge", "components": [{"class": "Model", "model": "car_taxi", "node": "TaxiDoorL"}]}]}]})";
        return json::parse(s.str());
    };
    Findings opens, closesIn;
    checkFile(door(-65), "scenes/TaxiRide/ride.json", parts, assets, opens);
    checkFile(door(65), "scenes/TaxiRide/ride.json", parts, assets, closesIn);
    EXPECT_TRUE(opens.faults.empty()) << opens.faults.front();
    ASSERT_EQ(closesIn.faults.size(), 1u);
    EXPECT_NE(closesIn.faults.front().find("the way it opens"), std::string::npos) << closesIn.faults.front();
}

// The check on a small yard crane: its jib and cable drawn by the right nodes, the jib slewed the
// wrong way by its clip, the cable hung from its top (the jib cranes' cable), and the shorter
// jib of the tower crane.
TEST(ModelMovingParts, TheCheckFindsACraneJibOrCableOutOfPlace) {
    fs::path assets = hw::defaultAssets();
    auto crane = [](const std::string& jib, const std::string& cable, int yaw) {
        auto model = [](const std::string& file, const std::string& node) {
            return R"({"class": "Model", "model": ")" + file + R"(", "node": ")" + node + R"("})";
        };
        std::ostringstream s;
        s << R"({"objects": [{"name": "SMCraneLevel2", "components": [{"class": "Animator", "states": [
            {"name": "Right", "clip": {"duration": 1, "tracks": [{"path": "./Jib", "property": "rotation",
             "keys": [[0, [0, 0, 0]], [1, [0, )"
          << yaw << R"(, 0]]]}]}}]}],
          "children": [{"name": "Jib", "position": [0, 41, 0], "components": [)"
          << model(jib.substr(0, jib.find(':')), jib.substr(jib.find(':') + 1)) << R"(],
            "children": [{"name": "Cable", "position": [0, -5.5, 22], "scale": [1, 11, 1], "components": [)"
          << model(cable.substr(0, cable.find(':')), cable.substr(cable.find(':') + 1)) << "]}]}]}]}";
        return json::parse(s.str());
    };
    struct Case {
        std::string jib, cable;
        int yaw;
        const char* mentions;  // empty: no fault
    } cases[] = {
        {"crane_port:PortJib", "crane_port:PortCable", 90, ""},
        {"crane_port:PortJib", "crane_port:PortCable", -90, "the way it opens"},
        {"crane_port:PortJib", "crane_jib:JibCable", 90, "JibCable spans"},
        {"crane_tower:TowerJib", "crane_port:PortCable", 90, "TowerJib spans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jib + " " + c.cable + " " + std::to_string(c.yaw));
        Findings found;
        checkFile(crane(c.jib, c.cable, c.yaw), Port, parts, assets, found);
        int matched = 0;
        for (auto& [row, count] : found.matched) matched += count;
        EXPECT_EQ(matched, 2);
        if (*c.mentions == 0) {
            EXPECT_TRUE(found.faults.empty()) << found.faults.front();
        } else {
            ASSERT_FALSE(found.faults.empty());
            EXPECT_NE(found.faults.front().find(c.mentions), std::string::npos) << found.faults.front();
        }
    }
}

}  // namespace
