// The directors as scene data names them: every field by its name, in the order the design gives,
// wired through the scene loader; once created each loading director is idle.

#include <string>
#include <vector>

#include "platform/animation.hpp"
#include "platform/engine.hpp"
#include "platform/save_store.hpp"
#include "temp_scene.hpp"

namespace {

// One row of the table: a director class and the fields it must declare. The order of the names
// counts, since the test compares the whole list with the schema.
struct Fields {
    const char* director;
    std::vector<std::string> fields;  // "*": an animation controller
};

// GoogleTest finds this by argument type and prints the class name for a failing row.
void PrintTo(const Fields& f, std::ostream* os) { *os << f.director; }

// Shared by the rows of Level12CutScene and Level14CutScene. It stays above the table because
// objects at namespace scope in one file are initialized in order of definition, and those rows
// copy it.
const std::vector<std::string> crane12{"CraneParent",
                                       "PropObject",
                                       "CutSceneCamera",
                                       "LevelPickup",
                                       "CutsceneAnim*",
                                       "LevelPickupCamera",
                                       "LevelDropCamera",
                                       "TruckPositionReset",
                                       "LevelTruckDropPosition",
                                       "LevelTruckPositionAfterPick"};

const Fields directors[] = {
    {"LevelCutscene",
     {"CraneParent", "PropObject", "CutSceneCamera", "LevelPickup", "CutsceneAnim*", "Gorilla*", "Cage*",
      "GorillaRunAnim*", "LevelPickupCamera", "LevelDropCamera", "TruckPositionReset", "Level1TruckDropPosition"}},
    {"Level3CutScene",
     {"CraneParent", "PropObject", "CutSceneCamera", "LevelPickup", "GripStrip", "CutsceneAnim*", "LevelPickupCamera",
      "LevelDropCamera", "TruckPositionReset", "Level3TruckPosition"}},
    {"Level4CutScene", {"HeliObject", "CutSceneCamera", "LevelPickup", "CutsceneAnim*", "Level4TruckPosition"}},
    {"Level5CutScene", {"CutSceneCamera", "LevelPickupCamera"}},
    {"Level7CutScene",
     {"WaterTankObject", "WaterTankParent", "CutSceneCamera", "CutsceneAnim*", "TruckPositionReset",
      "CutSceneCameraPosition"}},
    {"Level8CutScene",
     {"TrainObject", "TrainParent", "CutSceneCamera", "CutsceneAnim*", "TruckPositionReset", "CutSceneCameraPosition"}},
    {"Level9CutScene",
     {"WoodObject", "WoodParent", "CutSceneCamera", "CutsceneAnim*", "TruckPositionReset", "CutSceneCameraPosition"}},
    {"Level12CutScene", crane12},
    {"Level14CutScene", crane12},
    {"Level15Cutscene",
     {"CraneParent", "PropObject", "CutSceneCamera", "LevelPickup", "CutsceneAnim*", "LevelPickupCamera",
      "TruckPositionReset"}},
};

// The plain field name: "Cage*" gives "Cage", "PropObject" comes back as it is. The name must not
// be empty, as back() needs a last character.
std::string bare(const std::string& field) { return field.back() == '*' ? field.substr(0, field.size() - 1) : field; }

class DirectorData : public ::testing::TestWithParam<Fields> {};

TEST_P(DirectorData, LoadsByItsFieldNamesAndStartsIdle) {
    const Fields& row = GetParam();
    hw::Json component = {{"class", row.director}};
    hw::Json children = hw::Json::array();
    // Each name serves twice, as the component's key and as the child its "./" path points to, so
    // "PropObject" is wired to "./PropObject".
    for (auto& f : row.fields) {
        component[bare(f)] = "./" + bare(f);
        hw::Json child = {{"name", bare(f)}};
        // The outermost braces make an array holding one component object; a starred field needs
        // an Animator on its child to refer to.
        if (f.back() == '*') child["components"] = {{{"class", "Animator"}, {"states", hw::Json::array()}}};
        children.push_back(child);
    }
    hw::Json scene = {{"objects", {{{"name", "Director"}, {"components", {component}}, {"children", children}}}}};
    hwtest::TempScene s(scene.dump(), [](hw::Engine& e) { e.saves().setInt("LevelIndexForklift", 9); });
    s.engine->frame(1.0 / 60);

    // Stays null if the loader made no such component; the assertion below then stops the test
    // before the pointer is used.
    hw::Component* director = nullptr;
    for (auto& c : s.at("/Director").components())
        if (c->className() == row.director) director = c.get();
    ASSERT_TRUE(director) << s.engine->log().lines().back();
    hw::Schema schema;
    director->describe(schema);
    std::vector<std::string> names, expected;
    for (auto& f : schema.fields()) names.push_back(f->name());
    for (auto& f : row.fields) expected.push_back(bare(f));
    // LevelIndex is a number and not a reference, so it is added only here, after the wiring loop,
    // and gets no child. It must come last in the schema.
    if (std::string(row.director) == "Level9CutScene") {
        expected.push_back("LevelIndex");
        EXPECT_EQ(schema.findField("LevelIndex")->text(), "9") << "the saved level, read before the first frame";
    }
    EXPECT_EQ(names, expected) << "fields in declared order";

    // Level5CutScene has no CutsceneAnim in its row, so there is no such child to look up, and its
    // camera is expected to stay on.
    bool loading = std::string(row.director) != "Level5CutScene";
    EXPECT_EQ(s.at("/Director/CutSceneCamera").activeSelf(), !loading) << "the camera waits for the scene";
    if (loading) {
        EXPECT_FALSE(s.at("/Director/CutsceneAnim").getComponent<hw::Animator>()->enabled());
    }
}

// The class name becomes the test name, so a director may have only one row here.
INSTANTIATE_TEST_SUITE_P(Directors, DirectorData, ::testing::ValuesIn(directors),
                         [](const auto& info) { return std::string(info.param.director); });

}  // namespace
