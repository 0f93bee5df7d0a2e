// Synthesized clips and the mixer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "../platform/fixture.hpp"
#include "app/frame_scan.hpp"
#include "app/mixer.hpp"
#include "app/synth.hpp"

namespace {

// Returns the largest absolute sample, so a loud negative swing counts as much as a positive one.
// An empty or silent buffer gives exactly 0, which the mute checks below compare against.
float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::abs(x));
    return p;
}

TEST(Synth, NoteNames) {
    struct Case {
        const char* name;
        double hz;  // 0: not a note
    } cases[] = {{"A4", 440}, {"A5", 880}, {"C4", 261.626}, {"C#4", 277.183}, {"Bb3", 233.082},
                 {"H4", 0},   {"A", 0},    {"A9", 0},       {"A4x", 0}};
    for (auto& c : cases) {
        // The value_or(0) below turns an unexpected empty result into a failed comparison instead
        // of a read from an empty optional.
        auto f = hw::noteFrequency(c.name);
        if (c.hz == 0)
            EXPECT_FALSE(f) << c.name;
        else
            EXPECT_NEAR(f.value_or(0), c.hz, 0.01) << c.name;
    }
}

TEST(Synth, RecipesMakeSoundOfTheirLength) {
    auto clip = hw::synthesize(nlohmann::json::parse(R"({"layers": [{"wave": "square", "frequency": [400, 800],
        "length": 0.5, "gain": 0.5}], "tracks": [{"tempo": 120, "notes": "A4 . - A4"}]})"),
                               8000);
    EXPECT_NEAR(clip.seconds(), 2.0, 0.01);  // four half-second beats outlast the tone
    EXPECT_GT(peak(clip.samples), 0.3f);
    EXPECT_LE(peak(clip.samples), 1.f);
    // Each string is well-formed JSON, so the exception has to come from synthesize and not from
    // the parser.
    for (const char* bad : {R"({"layers": [{"wave": "hum"}]})", R"({"layers": [{"frequency": -5}]})",
                            R"({"layers": [{"length": 1e9}]})", R"({"tracks": [{"notes": "Q9"}]})", R"([1, 2])"})
        EXPECT_THROW(hw::synthesize(nlohmann::json::parse(bad), 8000), std::runtime_error) << bad;
}

TEST(Synth, EveryShippedRecipeMakesSound) {
    hw::ClipLibrary lib(hw::defaultAssets() / "audio", 22050);
    int n = 0;
    for (auto& f : std::filesystem::directory_iterator(hw::defaultAssets() / "audio")) {
        if (f.path().extension() != ".json") continue;
        const hw::SoundClip* c = lib.get(f.path().stem().string());
        // Stops the test before c->samples is read through a null pointer, and prints the
        // library's latest problem if it has one.
        ASSERT_NE(c, nullptr) << f.path() << (lib.problems.empty() ? "" : lib.problems.back());
        EXPECT_GT(peak(c->samples), 0.05f) << f.path();
        ++n;
    }
    // Without a lower bound, a folder with no recipes would pass the loop untouched.
    EXPECT_GE(n, 8);
    EXPECT_EQ(lib.get("NoSuchClip"), nullptr);
    EXPECT_EQ(lib.get("../scenes/Startup"), nullptr);  // names only, no paths
    // One problem for each of the two failed lookups above, which also means that no shipped
    // recipe left one.
    EXPECT_EQ(lib.problems.size(), 2u);
}

// Every clip a scene or template names: the audio sources' clips and the behaviours' fields that
// hold clip names.
void namedClips(const nlohmann::json& j, const std::string& where, std::set<std::pair<std::string, std::string>>& out) {
    static const std::set<std::string> clipFields = {"ClickPlay", "ClickBack", "ClickBtn", "CoinHit",   "Music1",
                                                     "Music2",    "Music3",    "Music4",   "engineClip"};
    if (j.is_object()) {
        bool source = j.value("class", std::string()) == "AudioSource";
        for (auto& [k, v] : j.items()) {
            if (v.is_string() && ((source && k == "clip") || clipFields.count(k)) && !v.get<std::string>().empty() &&
                v.get<std::string>()[0] != '#')
                out.insert({v.get<std::string>(), where});
            namedClips(v, where, out);
        }
    } else if (j.is_array()) {
        for (auto& v : j) namedClips(v, where, out);
    }
}

TEST(Synth, EveryClipASceneOrTemplateNamesHasARecipe) {
    std::set<std::pair<std::string, std::string>> named;
    for (const char* dir : {"scenes", "templates"})
        for (auto& f : std::filesystem::recursive_directory_iterator(hw::defaultAssets() / dir)) {
            if (f.path().extension() != ".json") continue;
            std::ifstream in(f.path());
            namedClips(nlohmann::json::parse(in, nullptr, true, true), f.path().filename().string(), named);
        }
    std::set<std::string> names;
    for (auto& [clip, where] : named) names.insert(clip);
    // The clips the issue found silent, so the walk cannot quietly miss them.
    for (const char* c : {"YouWin", "YouLose", "TollPlaza", "SavePoint", "ObstacleHit", "Music1", "ForkLiftMotor",
                          "EngineStart", "CoinHit", "CoinHit2", "CoinHit3", "ClickBtn", "CarHorn"})
        EXPECT_TRUE(names.count(c)) << c << " is no longer named; the walk missed it";
    hw::ClipLibrary lib(hw::defaultAssets() / "audio", 8000);
    for (auto& [clip, where] : named) {
        const hw::SoundClip* c = lib.get(clip);
        EXPECT_TRUE(c && peak(c->samples) > 0.05f) << where << " names '" << clip << "', which has no recipe";
    }
}

struct MixFixture : ::testing::Test {
    std::unique_ptr<hw::Engine> e = hwtest::testEngine();
    hw::ClipLibrary lib{hw::defaultAssets() / "audio", 8000};
    hw::Mixer mixer{lib, 8000};
    hw::AudioSource& source = e->scene().createObject("Speaker").addComponent<hw::AudioSource>();
    std::vector<float> out = std::vector<float>(1600);  // 800 stereo frames
    float mixPeak(const hw::Listener& l = {}) {
        mixer.collect(hw::scanFrame(e->scene()).sounds, l);
        mixer.mix(*e, out.data(), int(out.size()) / 2);
        return peak(out);
    }
};

TEST_F(MixFixture, VolumeTimesListenerVolume) {
    source.clip = "Horn";
    source.play();
    float full = mixPeak();
    EXPECT_GT(full, 0.05f);
    // Restarting the clip makes both measurements cover the same opening block. Two volumes of 0.5
    // multiply to 0.25 of the first peak.
    source.stop();
    source.play();
    source.volume = 0.5f;
    e->settings().listenerVolume = 0.5f;
    EXPECT_NEAR(mixPeak(), full * 0.25f, full * 0.05f);
    e->settings().listenerVolume = 0;
    EXPECT_EQ(mixPeak(), 0.f);
}

// Every sound but the music follows the sound slider, the music the music slider; a source whose
// own volume is a slider's is not scaled twice.
TEST_F(MixFixture, TheSlidersScaleEverySoundByItsKind) {
    struct Case {
        const char* clip;
        bool ownVolume;
        float sound, music, share;  // the settings, and the loudness expected of full
    } cases[] = {
        {"Horn", false, 0.5f, 1, 0.5f},         // a world sound follows the sound slider
        {"Horn", false, 1, 0.2f, 1},            // not the music's
        {"Music1", false, 0.5f, 0.25f, 0.25f},  // the music follows the music slider
        {"Horn", true, 0.3f, 1, 1},             // a button source's own volume is the slider already
        {"Horn", false, 0, 1, 0},               // turned all the way down: silent
    };
    for (auto& c : cases) {
        source.clip = c.clip;
        source.loop = true;
        source.ownVolume = false;
        e->settings().soundVolume = e->settings().musicVolume = 1;
        source.play();
        float full = mixPeak();
        ASSERT_GT(full, 0.02f) << c.clip;
        source.play();  // the same stretch of the clip again
        source.ownVolume = c.ownVolume;
        e->settings().soundVolume = c.sound;
        e->settings().musicVolume = c.music;
        EXPECT_NEAR(mixPeak(), full * c.share, full * 0.05f) << c.clip << " sound " << c.sound << " music " << c.music;
    }
    // One-shots follow it too.
    source.stop();
    e->settings().soundVolume = 1;
    source.playOneShot("Coin");
    float shot = mixPeak();
    ASSERT_GT(shot, 0.02f);
    for (int i = 0; i < 10; ++i) mixPeak();  // let it end
    e->settings().soundVolume = 0.5f;
    source.playOneShot("Coin");
    EXPECT_NEAR(mixPeak(), shot * 0.5f, shot * 0.05f);
}

// A paused source holds its one-shots too: the game's pause stops a thump mid-way.
TEST_F(MixFixture, APausedSourceHoldsItsOneShots) {
    source.playOneShot("Coin");
    EXPECT_GT(mixPeak(), 0.f);
    source.pause();
    EXPECT_EQ(mixPeak(), 0.f);
    EXPECT_EQ(mixer.voices(), 1u);  // held, not dropped
    source.unPause();
    EXPECT_GT(mixPeak(), 0.f);
}

TEST_F(MixFixture, ClipsEndUnlessTheyLoopAndOneShotsAreTaken) {
    source.clip = "ClickButton";
    source.play();
    for (int i = 0; i < 10; ++i) mixPeak();  // a second of sound
    EXPECT_FALSE(source.isPlaying());
    source.clip = "Engine";
    source.loop = true;
    source.play();
    for (int i = 0; i < 30; ++i) mixPeak();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(mixPeak(), 0.f);
    source.stop();
    source.playOneShot("Coin");
    EXPECT_GT(mixPeak(), 0.f);
    EXPECT_TRUE(source.pendingOneShots.empty());
    // The looping source was stopped, so the one voice left is the coin.
    EXPECT_EQ(mixer.voices(), 1u);
    source.object().setActive(false);  // one-shots stop with their source
    EXPECT_EQ(mixPeak(), 0.f);
    EXPECT_EQ(mixer.voices(), 0u);
}

}  // namespace

namespace {

TEST(Placement, FallsWithDistanceAndPansByTheSide) {
    hw::AudioSource s;
    s.spatial = true;
    s.minDistance = 5;
    s.maxDistance = 100;
    hw::Listener l{{0, 0, 0}, {1, 0, 0}, true};
    struct Case {
        glm::vec3 at;
        float left, right;  // expected, 0.05 either way
    } cases[] = {
        {{0, 0, 3}, 1, 1},           // close ahead: full in both ears
        {{0, 0, 20}, 0.25f, 0.25f},  // four times the near distance: a quarter
        {{20, 0, 0}, 0, 0.354f},     // to the right: the right ear only
        {{-10, 0, 0}, 0.707f, 0},    // to the left
        {{0, 0, 150}, 0, 0},         // beyond the far distance: silent
    };
    for (auto& c : cases) {
        hw::Placement p = hw::place(s, c.at, l);
        EXPECT_NEAR(p.left, c.left, 0.05f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(p.right, c.right, 0.05f) << c.at.x << "," << c.at.z;
    }
    s.spatial = false;  // music and the interface: the same everywhere
    hw::Placement p = hw::place(s, {40, 0, 0}, l);
    EXPECT_EQ(p.left, 1.f);
    EXPECT_EQ(p.right, 1.f);
}

TEST_F(MixFixture, APlacedSourceIsHeardFromItsSide) {
    source.clip = "Horn";
    source.spatial = true;
    source.object().setPosition({15, 0, 0});
    source.play();
    mixPeak({{0, 0, 0}, {1, 0, 0}, true});
    float left = 0, right = 0;
    for (std::size_t i = 0; i < out.size(); i += 2) left += std::abs(out[i]), right += std::abs(out[i + 1]);
    EXPECT_GT(right, 10 * left);
}

// The play screen's sources for things out on the route (the toll gate) are heard from there; a
// plain play afterwards is heard from the source again.
TEST_F(MixFixture, PlayAtIsHeardFromThatPoint) {
    source.clip = "Horn";
    hw::Listener l{{0, 0, 0}, {1, 0, 0}, true};
    auto sides = [&] {
        mixPeak(l);
        float left = 0, right = 0;
        for (std::size_t i = 0; i < out.size(); i += 2) left += std::abs(out[i]), right += std::abs(out[i + 1]);
        return std::pair{left, right};
    };
    source.play();
    auto [nearL, nearR] = sides();  // unplaced: both ears alike
    EXPECT_NEAR(nearL, nearR, nearL * 0.01f);
    source.playAt({-15, 0, 0});
    EXPECT_TRUE(source.spatial);
    auto [l1, r1] = sides();
    EXPECT_GT(l1, 10 * r1);  // from the left
    source.playAt({0, 0, 400});
    auto [l2, r2] = sides();
    EXPECT_EQ(l2 + r2, 0.f);  // beyond hearing
    source.play();
    EXPECT_FALSE(source.spatial);
    EXPECT_FALSE(source.heardFrom.has_value());
    auto [l3, r3] = sides();
    EXPECT_NEAR(l3, nearL, nearL * 0.05f);
}

TEST_F(MixFixture, TheLimiterKeepsAPileUpBelowFullScaleAndStingsDuckTheMusic) {
    // Twelve horns at full volume would sum far past full scale.
    std::vector<hw::AudioSource*> horns;
    for (int i = 0; i < 12; ++i) {
        auto& h = e->scene().createObject("Horn" + std::to_string(i)).addComponent<hw::AudioSource>();
        h.clip = "Horn";
        h.volume = 2;
        h.play();
        horns.push_back(&h);
    }
    float p = mixPeak();
    EXPECT_GT(mixer.rawPeak(), 1.5f);
    EXPECT_LE(p, hw::Mixer::ceiling + 1e-4f);
    EXPECT_GT(p, 0.5f);
    for (auto* h : horns) h->stop();

    source.clip = "Music1";
    source.loop = true;
    source.play();
    for (int i = 0; i < 10; ++i) mixPeak();
    EXPECT_NEAR(mixer.duck(), 1, 1e-3);
    auto& sting = e->scene().createObject("Sting").addComponent<hw::AudioSource>();
    sting.clip = "YouWin";
    sting.play();
    for (int i = 0; i < 10; ++i) mixPeak();  // a second into the sting
    EXPECT_LT(mixer.duck(), 0.35f);
    sting.stop();
    for (int i = 0; i < 20; ++i) mixPeak();  // and back after it
    EXPECT_NEAR(mixer.duck(), 1, 1e-3);
}

}  // namespace
