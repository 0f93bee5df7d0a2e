/*
 * Writes small scene and template JSON files into a scratch folder, loads them through an engine
 * that knows Recorder, and checks either the SceneError text or the object tree that comes out.
 * Callbacks are observed through takeJournal(), called once beforehand so that older entries do
 * not count. Copies are made both from a named template and from a live object, asynchronous
 * loading is stepped frame by frame, and the last test sends the default assets folder through the
 * same loader.
 */
#include "platform/scene_loader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../temp_name.hpp"
#include "fixture.hpp"
#include "platform/ui.hpp"

namespace fs = std::filesystem;
using hwtest::Recorder;

namespace {

// An assets folder made for one test.
struct Assets {
    fs::path root = hwtest::tempPath("haulworks-assets-");
    Assets() {
        // Clears whatever an earlier run left at this path; remove_all accepts a path that does
        // not exist.
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
    }
    // The tests declare their engine after the Assets, so the engine is destroyed before its
    // folder disappears.
    ~Assets() { fs::remove_all(root); }
    // Makes the parent folders first, because an ofstream does not create them;
    // scenes/Yard/level.json can so be written directly. The temporary stream closes at the end of
    // its statement, so the text is flushed before an engine reads it.
    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    // Recorder is registered under the string the test scenes give as "class", so this must happen
    // before such a scene loads. With echo off the log still keeps its lines: the unknown-template
    // check reads the last one.
    std::unique_ptr<hw::Engine> engine() {
        hw::Engine::Options o;
        o.assets = root;
        auto e = hw::makeGameEngine(o);
        e->factory().add<Recorder>("Recorder");
        e->log().setEcho(false);
        return e;
    }
};

// One faulty scene: json becomes scenes/Bad.json, and each string in mentions must occur somewhere
// in the error text, in any order.
struct BadScene {
    const char* what;
    const char* json;
    std::vector<std::string> mentions;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's title
    // instead of the struct's raw bytes.
    friend void PrintTo(const BadScene& b, std::ostream* os) { *os << b.what; }
};

class LoaderErrors : public ::testing::TestWithParam<BadScene> {};

// A good scene is loaded first, so that the failing load has a running scene it must leave alone.
TEST_P(LoaderErrors, NameFileObjectAndFieldAndStartNothing) {
    Assets a;
    a.write("scenes/Bad.json", GetParam().json);
    a.write("scenes/Ok.json", R"({"objects": [{"name": "Keep", "components": [{"class": "Recorder"}]}]})");
    auto e = a.engine();
    e->loadSceneNow("Ok");
    // Drops what loading Ok recorded; entries found afterwards date from the attempt on Bad.
    hwtest::takeJournal();
    try {
        e->loadSceneNow("Bad");
        // FAIL() returns from the test, so the checks after the handler run only once a SceneError
        // was caught.
        FAIL() << "loaded a bad scene";
    } catch (const hw::SceneError& err) {
        std::string m = err.what();
        for (auto& part : GetParam().mentions) EXPECT_NE(m.find(part), std::string::npos) << m << "\nlacks: " << part;
    }
    EXPECT_EQ(e->scene().name(), "Ok") << "the running scene stays";
    EXPECT_TRUE(hwtest::takeJournal().empty()) << "no callback of the bad scene ran";
}

// The stray comma of "not JSON" sits after two line breaks, which is why the message must point at
// Bad.json:3. 1e999 is beyond the largest double, about 1.8e308, so the parser itself rejects it.
// In "reference to the wrong kind of object" the path /T does resolve, but T carries no component
// to bind to.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrors,
    ::testing::Values(
        BadScene{"unknown class",
                 R"({"objects": [{"name": "X", "components": [{"class": "Nope"}]}]})",
                 {"scenes/Bad.json", "object '/X'", "unknown class 'Nope'"}},
        BadScene{"unknown field",
                 R"({"objects": [{"name": "X", "components": [{"class": "Slider", "valu": 1}]}]})",
                 {"object '/X'", "Slider", "unknown field 'valu'"}},
        BadScene{
            "wrong type",
            R"({"objects": [{"name": "P", "children": [{"name": "X", "components": [{"class": "Text", "text": 3}]}]}]})",
            {"object '/P/X'", "Text: field 'text'", "expected a string"}},
        BadScene{"reference leads nowhere",
                 R"({"objects": [{"name": "X", "components": [{"class": "Recorder", "Other": "/Missing"}]}]})",
                 {"object '/X'", "Recorder.Other", "'/Missing' leads nowhere"}},
        BadScene{
            "reference to the wrong kind of object",
            R"({"objects": [{"name": "T"}, {"name": "X", "components": [{"class": "Splash", "LoadingSlider": "/T", "LoadingText": "/T"}]}]})",
            {"Splash.LoadingSlider", "has no component"}},
        BadScene{"required reference unset",
                 R"({"objects": [{"name": "X", "components": [{"class": "Splash"}]}]})",
                 {"object '/X'", "LoadingSlider", "required reference is not set"}},
        BadScene{"duplicate id",
                 R"({"objects": [{"name": "A", "id": "same"}, {"name": "B", "id": "same"}]})",
                 {"object '/B'", "id 'same' is used twice"}},
        BadScene{"not JSON", "{\n\"objects\": [\n{\"name\": \"A\",,}\n]}", {"scenes/Bad.json:3", "not valid JSON"}},
        BadScene{"missing include",
                 R"({"include": ["Bad/nothere.json"], "objects": []})",
                 {"'Bad/nothere.json' does not exist"}},
        BadScene{"include outside the scenes",
                 R"({"include": ["../../etc/passwd"], "objects": []})",
                 {"must lie under assets/scenes"}},
        BadScene{"unknown template",
                 R"({"objects": [{"name": "A", "template": "Ghost"}]})",
                 {"object '/A'", "unknown template 'Ghost'"}},
        BadScene{"non-finite number",
                 R"({"objects": [{"name": "A", "position": [0, 1e999, 0]}]})",
                 {"scenes/Bad.json", "number overflow"}},
        BadScene{
            "event naming nothing",
            R"({"objects": [{"name": "B", "components": [{"class": "Button", "onClick": [{"target": "#none", "op": "Ping"}]}]}]})",
            {"Button.onClick", "'#none' leads nowhere"}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "not JSON" becomes
        // "not_JSON". Titles must stay distinct after this replacement, since GoogleTest refuses
        // duplicate names.
        std::string n = info.param.what;
        for (auto& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// Three ways of naming an object meet here: "./Lid" starts at the object itself, "/Levels" at the
// scene's root, and "#levels" looks up an id. The included file hangs its objects under a parent
// that only the including file defines.
TEST(SceneLoader, ComposesFilesTemplatesAndReferences) {
    Assets a;
    a.write("templates/Crate.json",
            R"({"name": "Crate", "tag": "Cargo", "components": [{"class": "Recorder", "Other": "./Lid"}],
                                         "children": [{"name": "Lid", "position": [0, 1, 0]}]})");
    a.write("scenes/Yard.json", R"({"include": ["Yard/level.json"], "objects": [
        {"name": "Levels", "id": "levels"},
        {"name": "Big", "template": "Crate", "scale": [2, 2, 2], "components": [{"class": "Recorder", "Calls": 5}]}]})");
    a.write("scenes/Yard/level.json", R"({"parent": "/Levels", "objects": [
        {"name": "Level1", "active": false, "components": [{"class": "Recorder", "Other": "#levels"}]}]})");
    auto e = a.engine();
    e->loadSceneNow("Yard");
    hw::Scene& s = e->scene();

    auto* big = s.findPath("/Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->tag(), "Cargo");
    EXPECT_EQ(big->localScale(), glm::vec3(2));
    auto* rec = big->getComponent<Recorder>();
    EXPECT_EQ(big->getComponents<Recorder>().size(), 1u) << "the instance's component merges into the template's";
    // Calls comes from the scene's entry and Other from the template, so the merge goes field by
    // field and keeps what the instance does not mention.
    EXPECT_EQ(rec->Calls, 5);
    EXPECT_EQ(rec->Other.get(), s.findPath("/Big/Lid"));

    auto* level = s.findPath("/Levels/Level1");
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->activeInHierarchy());
    EXPECT_EQ(level->getComponent<Recorder>()->Other.get(), s.findId("levels"));

    // A copy of a template at run time binds its references inside the copy.
    auto* copy = e->instantiate("Crate", level);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<Recorder>()->Other.get(), copy->find("Lid"));
    EXPECT_FALSE(copy->activeInHierarchy()) << "under an inactive parent";
    // At run time an unknown template gives nullptr and a log line, whereas the same mistake in a
    // scene file throws SceneError.
    EXPECT_EQ(e->instantiate("Ghost"), nullptr);
    EXPECT_TRUE(e->log().lines().back().find("unknown template 'Ghost'") != std::string::npos);
}

// The car refers to a wheel within its own tree and the wheel to a road outside it, so one copy
// shows both outcomes.
TEST(SceneLoader, ACopyOfALiveObjectFollowsItsOwnParts) {
    auto e = hwtest::testEngine();
    auto& original = e->scene().createObject("Car");
    auto& wheel = e->scene().createObject("Wheel", &original);
    auto& outside = e->scene().createObject("Road");
    auto& r = original.addComponent<Recorder>();
    r.Other = &wheel;
    r.Calls = 3;
    wheel.addComponent<Recorder>().Other = &outside;
    original.setLocalPosition({1, 2, 3});

    // The road is also the copy's new parent, yet it lies outside the copied tree, so the wheel's
    // reference to it must not be redirected.
    auto* copy = e->instantiate(original, &outside);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &outside);
    auto* cr = copy->getComponent<Recorder>();
    EXPECT_EQ(cr->Calls, 3);
    EXPECT_EQ(cr->Other.get(), copy->child(0)) << "a reference inside the copied tree follows the copy";
    EXPECT_EQ(copy->child(0)->getComponent<Recorder>()->Other.get(), &outside) << "one outside it stays";
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST(SceneLoader, AsyncLoadReportsAtMostNineTenthsUntilItReplacesTheScene) {
    Assets a;
    a.write("scenes/Big.json", R"({"include": ["Big/a.json", "Big/b.json"], "objects": [{"name": "Root"}]})");
    a.write("scenes/Big/a.json", R"({"objects": [{"name": "A"}]})");
    a.write("scenes/Big/b.json", R"({"objects": [{"name": "B"}]})");
    auto e = a.engine();
    auto load = e->loadSceneAsync("Big");
    std::vector<float> seen;
    // Progress is noted before each frame. The limit of 20 entries ends the loop if the load never
    // finishes, and the assertion below then reports it.
    while (!load->isDone() && seen.size() < 20) {
        seen.push_back(load->progress());
        // No scene was loaded before, so the name stays empty until the finished scene takes over
        // in one step.
        EXPECT_EQ(e->scene().name(), "");
        e->frame(0.01);
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(e->scene().name(), "Big");
    EXPECT_NE(e->scene().findPath("/B"), nullptr);
    // Big.json and its two includes are three files, hence at least three frames.
    EXPECT_GE(seen.size(), 3u) << "one file a frame";
    for (float p : seen) EXPECT_LE(p, 0.9f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
}

// One engine loads the scenes in turn, so each after the first also has to replace its
// predecessor.
TEST(SceneLoader, EveryShippedSceneLoads) {
    hw::Engine::Options o;
    o.assets = hw::defaultAssets();
    auto e = hw::makeGameEngine(o);
    e->log().setEcho(false);
    // directory_iterator does not descend, so files in subfolders, where includes may live, are
    // not loaded as scenes of their own.
    for (auto& entry : fs::directory_iterator(o.assets / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        EXPECT_NO_THROW(e->loadSceneNow(name)) << name;
    }
    // The templates are copied into the play scene, whose ids some of them name (the trees'
    // material, the truck's pick-ups): instantiate them there, whatever order the folder lists.
    ASSERT_NO_THROW(e->loadSceneNow("TaxiGamePlay"));
    for (auto& entry : fs::directory_iterator(o.assets / "templates")) {
        if (entry.path().extension() != ".json") continue;
        EXPECT_NE(e->instantiate(entry.path().stem().string()), nullptr) << entry.path();
    }
}

}  // namespace
