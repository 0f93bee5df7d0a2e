// Recorded runs: the bot plays a level with the recorder attached, the file is read back and
// played in a fresh engine, and it must end as recorded (outcome, clock, vehicle within 1 cm at
// the end and along its track). A file of another version, level data or format is refused
// with one message.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "../temp_name.hpp"
#include "app/game.hpp"
#include "app/replay_view.hpp"
#include "bot/bot.hpp"
#include "bot/chaos.hpp"
#include "platform/physics.hpp"
#include "play/GamePlayScript.hpp"
#include "replay/Ghost.hpp"
#include "replay/playback.hpp"
#include "replay/recorder.hpp"
#include "shell/save_keys.hpp"

namespace {

using namespace hw;
using namespace hw::replay;

struct Case {
    const char* name;
    const char* scene;  // the play scene
    const char* mode;   // "" for the taxi ride
    int level;
    const char* before;   // a scene shown first, as a player passes the menus; "" for none
    int chaos;            // a chaos seed, or -1
    bool uneven = false;  // frames of uneven length, as the window's are
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

EngineMaker maker() {
    return [](Engine::Options o) { return makeGameEngine(std::move(o)); };
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays the case with the bot and returns the recorded run's file.
std::filesystem::path record(const Case& c, const std::filesystem::path& folder, std::uint64_t seed,
                             const std::function<void(Engine&)>& setup,
                             const std::function<void(Engine&, bool finished)>& everyFrame,
                             const std::function<void(Engine&)>& after = {});

std::filesystem::path record(const Case& c, const std::filesystem::path& folder, std::uint64_t seed = 3,
                             const std::function<void(Engine&)>& after = {}) {
    return record(c, folder, seed, nullptr, nullptr, after);
}

std::filesystem::path record(const Case& c, const std::filesystem::path& folder, std::uint64_t seed,
                             const std::function<void(Engine&)>& setup,
                             const std::function<void(Engine&, bool finished)>& everyFrame,
                             const std::function<void(Engine&)>& after) {
    Engine::Options o;
    o.assets = defaultAssets();
    o.seed = seed;
    auto engine = makeGameEngine(o);
    engine->log().setEcho(false);
    SaveStore& saves = engine->saves();
    if (*c.mode) {
        saves.setString(keys::ModeName, c.mode);
        saves.setInt(std::string(c.mode) == keys::FirstMode ? keys::LevelIndexForklift : keys::LevelIndexExcavator,
                     c.level);
    }
    if (setup) setup(*engine);
    Recorder& rec = Recorder::attach(*engine, folder);
    if (*c.before) {
        engine->loadSceneNow(c.before);
        for (int i = 0; i < 90; ++i) engine->frame(1.0 / 60);
    }
    engine->loadSceneNow(c.scene);
    bot::Bot& b = bot::Bot::attach(*engine);
    if (c.chaos >= 0) bot::Chaos::attach(*engine, std::uint64_t(c.chaos)).sceneStarted(engine->scene());
    b.start(1200);
    std::uint32_t jitter = 12345;
    for (long i = 0; i < 60L * 1500 && !rec.lastRun(); ++i) {
        jitter = jitter * 1103515245u + 12345u;
        engine->frame(c.uneven ? (0.7 + 0.6 * double((jitter >> 8) % 1000) / 1000) / 60 : 1.0 / 60);
        if (everyFrame) everyFrame(*engine, rec.lastRun().has_value());
    }
    EXPECT_TRUE(rec.lastRun().has_value()) << "the run never ended";
    EXPECT_EQ(rec.problem(), "");
    std::filesystem::path file = rec.lastWritten();
    if (after) after(*engine);
    engine->shutdown();
    return file;
}

Ending play(const Replay& r, std::string* divergence = nullptr) {
    Playback p(r, defaultAssets(), maker());
    while (p.step()) {
    }
    EXPECT_TRUE(p.ending().has_value());
    if (divergence) *divergence = p.divergence();
    return p.ending().value_or(Ending{});
}

class ReplayExact : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder = hwtest::tempPath("hw-replay-");
};

TEST_P(ReplayExact, EndsAsRecorded) {
    const Case& c = GetParam();
    std::filesystem::path file = record(c, folder);
    ASSERT_FALSE(file.empty());
    Replay r = readReplay(file);
    EXPECT_EQ(r.scene, c.scene);
    if (*c.mode) {
        EXPECT_EQ(r.mode, c.mode);
        EXPECT_EQ(r.level, c.level);
    }
    EXPECT_GT(r.frames, 600u);
    EXPECT_GT(r.track.size(), 50u);

    std::string divergence;
    Ending e = play(r, &divergence);
    EXPECT_EQ(e.outcome, r.outcome);
    EXPECT_EQ(compareEnding(r, e), "");
    EXPECT_EQ(divergence, "");

    // A run is small: at this rate five minutes stay well under a megabyte.
    double minutes = r.frames / 60.0 / 60.0;
    EXPECT_LT(double(std::filesystem::file_size(file)) / minutes * 5, 512 * 1024.0) << file;

    // The check itself sees a run that went otherwise: the driving of a second at a quarter, a
    // half and three quarters of the run turned hard right.
    Replay bent = r;
    for (std::uint32_t from : {r.steps / 4, r.steps / 2, r.steps * 3 / 4}) {
        std::uint32_t to = from + 50;
        std::vector<IntentRecord> intents;
        DrivingIntent held;
        for (const auto& i : bent.intents) {
            if (i.step < from) intents.push_back(i);
            if (i.step <= to) held = i.intent;
        }
        intents.push_back({from, {1, 0, 1, false}});
        intents.push_back({to, held});
        for (const auto& i : bent.intents)
            if (i.step > to) intents.push_back(i);
        bent.intents = intents;
    }
    std::string bentWay;
    Ending bentEnd = play(bent, &bentWay);
    EXPECT_NE(compareEnding(bent, bentEnd) + bentWay, "");
}

// A level of each mode with a hand-over and a loading scene (first-mode level 5: the cars handed
// over, the carrier's loading scene; second-mode level 8: the forklift handed over and back), the
// taxi ride, a run reached through the main menu as a player reaches it, a run of random
// presses (pause, restart, the camera) while the bot plays, and one whose frames are of uneven
// length as a window's are.
INSTANTIATE_TEST_SUITE_P(Levels, ReplayExact,
                         ::testing::Values(Case{"first_mode_5", "TaxiGamePlay", "Forklift", 4, "", -1},
                                           Case{"second_mode_8", "TaxiGamePlay", "Excavator", 7, "", -1},
                                           Case{"taxi_ride", "TaxiRide", "", 0, "", -1},
                                           Case{"after_the_menu", "TaxiGamePlay", "Forklift", 0, "MainMenu", -1},
                                           Case{"with_chaos", "TaxiGamePlay", "Excavator", 1, "", 22},
                                           Case{"uneven_frames", "TaxiGamePlay", "Forklift", 0, "", -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReplayFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                           ("hw-replay-files-" + std::to_string(::getpid())));
        file = new std::filesystem::path(record({"first_mode_1", "TaxiGamePlay", "Forklift", 0, "", -1}, *folder));
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(*folder);
        delete folder;
        delete file;
    }
    static std::filesystem::path* folder;
    static std::filesystem::path* file;
};
std::filesystem::path* ReplayFiles::folder = nullptr;
std::filesystem::path* ReplayFiles::file = nullptr;

std::string refusedWith(const std::string& bytes, const std::filesystem::path& where) {
    std::ofstream(where, std::ios::binary) << bytes;
    try {
        Playback p(readReplay(where), defaultAssets(), maker());
    } catch (const ReplayError& e) {
        return e.what();
    }
    return "";
}

TEST_F(ReplayFiles, WhatNoLongerMatchesIsRefused) {
    ASSERT_FALSE(file->empty());
    const Replay r = readReplay(*file);
    EXPECT_EQ(encode(r), readFile(*file));  // read back whole
    std::filesystem::path tampered = *folder / "tampered.hwreplay";

    Replay old = r;
    old.version = "0.0.1";
    EXPECT_EQ(refusedWith(encode(old), tampered),
              "it was recorded by haulworks 0.0.1 and this is haulworks " + gameVersion());
    Replay changed = r;
    changed.levelHash[0] = changed.levelHash[0] == '0' ? '1' : '0';
    EXPECT_EQ(refusedWith(encode(changed), tampered), "the level's data has changed since it was recorded");

    std::string bytes = encode(r);
    std::string format = bytes;
    format[4] = char(FormatVersion + 1);
    EXPECT_EQ(refusedWith(format, tampered), "it was written in replay format " + std::to_string(FormatVersion + 1) +
                                                 " and this game reads format " + std::to_string(FormatVersion));
    // A byte changed by hand in the inputs, or a file cut short, is damage.
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x20;
    EXPECT_EQ(refusedWith(flipped, tampered), "the file is damaged (it ends early or was changed)");
    EXPECT_EQ(refusedWith(bytes.substr(0, bytes.size() - 100), tampered),
              "the file is damaged (it ends early or was changed)");
    EXPECT_EQ(refusedWith("not a replay", tampered), "it is not a replay file");

    // The command line says the same in one line and exits 1.
    std::ofstream(tampered, std::ios::binary) << encode(old);
    EXPECT_EQ(replay::runHeadless(tampered, defaultAssets(), maker()), 1);
}

TEST_F(ReplayFiles, ACopyInAnotherSaveFolderPlays) {
    ASSERT_FALSE(file->empty());
    // Another player's save folder, with a save of its own that the replay must not touch.
    std::filesystem::path other = *folder / "elsewhere" / "haulworks";
    std::filesystem::create_directories(other / "replays");
    {
        SaveStore theirs((other / "save.db").string());
        theirs.setString(keys::ModeName, keys::SecondMode);
        theirs.setInt(keys::Score, 7);
    }
    std::filesystem::path copy = other / "replays" / "from-a-friend.hwreplay";
    std::filesystem::copy_file(*file, copy);
    EXPECT_EQ(replay::runHeadless(copy, defaultAssets(), maker()), 0);
    SaveStore theirs((other / "save.db").string());
    EXPECT_EQ(theirs.getString(keys::ModeName), keys::SecondMode);
    EXPECT_EQ(theirs.getInt(keys::Score), 7);
}

TEST_F(ReplayFiles, AWriteCutShortLeavesTheKeptFileWhole) {
    ASSERT_FALSE(file->empty());
    const std::string kept = readFile(*file);
    // A kill in the middle of writing leaves a part-written temporary file, never a part file.
    std::filesystem::path temp = *file;
    temp += ".tmp";
    std::ofstream(temp, std::ios::binary) << kept.substr(0, kept.size() / 3);
    EXPECT_EQ(readFile(*file), kept);
    EXPECT_NO_THROW(readReplay(*file));
    // The next write replaces both.
    Replay r = readReplay(*file);
    r.recorded = "later";
    writeAtomically(*file, encode(r));
    EXPECT_EQ(readReplay(*file).recorded, "later");
    EXPECT_FALSE(std::filesystem::exists(temp));
    // A folder that cannot be written is an error, not a lost file.
    std::filesystem::path blocked = *folder / "blocked";
    std::ofstream(blocked) << "a file where the folder would be";
    EXPECT_THROW(writeAtomically(blocked / "x.hwreplay", kept), ReplayError);
}

// "Watch replay" on the end panels shows once the run is kept and asks the window to play it.
TEST(ReplayKeeping, WatchReplayShowsWithTheRunAndAsks) {
    std::filesystem::path folder = hwtest::tempPath("hw-replay-watch-");
    bool checked = false;
    record({"first_mode_1", "TaxiGamePlay", "Forklift", 0, "", -1}, folder, 3, [&](Engine& e) {
        // The run ends when the job is done; the complete panel comes up a few seconds later.
        SceneObject* panel = e.scene().findPath("/Canvas/GameCompletePanel");
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < 60 * 30 && !panel->activeInHierarchy(); ++i) e.frame(1.0 / 60);
        e.frame(1.0 / 60);
        SceneObject* button = e.scene().findPath("/Canvas/GameCompletePanel/WatchReplayBtn");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy());
        Recorder& rec = *Recorder::of(e);
        EXPECT_FALSE(rec.watchRequested);
        button->getComponent<Button>()->click();
        EXPECT_TRUE(rec.watchRequested);
        checked = true;
    });
    EXPECT_TRUE(checked);
    std::filesystem::remove_all(folder);
}

// Without a recorder (a scenario run) there is no run to watch and the button stays hidden.
TEST(ReplayKeeping, WatchReplayHidesWithoutARun) {
    Engine::Options o;
    o.assets = defaultAssets();
    auto engine = makeGameEngine(o);
    engine->log().setEcho(false);
    engine->saves().setString(keys::ModeName, keys::FirstMode);
    engine->loadSceneNow("TaxiGamePlay");
    SceneObject* panel = engine->scene().findPath("/Canvas/GameOverPanel");
    ASSERT_NE(panel, nullptr);
    panel->setActive(true);
    engine->frame(1.0 / 60);
    SceneObject* button = engine->scene().findPath("/Canvas/GameOverPanel/WatchReplayBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeInHierarchy());
    engine->shutdown();
}

// The best file is the fastest win; a slower win or a loss leaves it, the last file is the last run.
TEST(ReplayKeeping, TheBestIsTheFastestWin) {
    std::filesystem::path folder = hwtest::tempPath("hw-replay-keep-");
    Case c{"first_mode_1", "TaxiGamePlay", "Forklift", 0, "", -1};
    record(c, folder, 3);
    Replay first = readReplay(bestFile(folder, "Forklift", 0));
    EXPECT_EQ(readFile(bestFile(folder, "Forklift", 0)), readFile(lastFile(folder, "Forklift", 0)));
    // Make the kept best look slower than any real run: the next win takes its place.
    first.secondsUsed = 1e5f;
    writeAtomically(bestFile(folder, "Forklift", 0), encode(first));
    record(c, folder, 4);
    Replay second = readReplay(bestFile(folder, "Forklift", 0));
    EXPECT_LT(second.secondsUsed, 1e5f);
    // And a kept best faster than any run stays.
    second.secondsUsed = 1;
    writeAtomically(bestFile(folder, "Forklift", 0), encode(second));
    record(c, folder, 5);
    EXPECT_EQ(readReplay(bestFile(folder, "Forklift", 0)).secondsUsed, 1);
    EXPECT_NE(readReplay(lastFile(folder, "Forklift", 0)).secondsUsed, 1);
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// Skipping: forward plays the frames between, back starts a fresh engine and plays up to the
// point; either way the run still ends as recorded. The speeds play that many frames a second.
TEST_F(ReplayFiles, SkippingAndSpeedsKeepTheRunExact) {
    ASSERT_FALSE(file->empty());
    auto p = std::make_unique<Playback>(readReplay(*file), defaultAssets(), maker());
    const Replay r = p->replay();
    Engine* first = &p->engine();
    int engines = 0;
    p->onEngine = [&](Engine&) { ++engines; };
    hw::ReplayViewer viewer(std::move(p));
    viewer.setSpeed(2);
    viewer.advance(0.05);
    viewer.advance(0.05);
    viewer.advance(0.05);
    viewer.advance(0.05);
    EXPECT_NEAR(double(viewer.playback().frame()), 0.2 * 2 * 60, 1);
    viewer.setSpeed(0.5);
    std::uint32_t at = viewer.playback().frame();
    for (int i = 0; i < 20; ++i) viewer.advance(0.05);
    EXPECT_NEAR(double(viewer.playback().frame() - at), 1.0 * 0.5 * 60, 1);
    viewer.setPaused(true);
    at = viewer.playback().frame();
    viewer.advance(0.05);
    EXPECT_EQ(viewer.playback().frame(), at);

    viewer.seekSeconds(viewer.playback().totalSeconds() / 2);
    EXPECT_NEAR(viewer.playback().secondsAt(viewer.playback().frame()), viewer.playback().totalSeconds() / 2, 0.05);
    EXPECT_EQ(engines, 0);  // forward: the same engine
    EXPECT_EQ(&viewer.engine(), first);
    viewer.seekSeconds(viewer.playback().totalSeconds() / 4);
    EXPECT_EQ(engines, 1);  // back: a fresh one
    EXPECT_NEAR(viewer.playback().secondsAt(viewer.playback().frame()), viewer.playback().totalSeconds() / 4, 0.05);
    // The views move the camera only for the picture.
    viewer.setView(hw::ReplayViewer::View::Orbit);
    viewer.beforeDraw();
    viewer.afterDraw();
    viewer.setView(hw::ReplayViewer::View::Cab);
    viewer.beforeDraw();
    viewer.afterDraw();
    viewer.playback().seek(r.frames);
    ASSERT_TRUE(viewer.playback().ending().has_value());
    EXPECT_EQ(compareEnding(r, *viewer.playback().ending()), "");
}

}  // namespace

namespace {

// The ghost drives the kept best run beside the player: it follows the best run's track at the
// second of the clock used, changes nothing of the run (the same seed drives the same way with
// it as without), says ahead or behind at each stage passed, and stays away when turned off.
TEST(Ghost, DrivesTheBestRunAndChangesNothing) {
    std::filesystem::path folder = hwtest::tempPath("hw-replay-ghost-");
    Case c{"first_mode_1", "TaxiGamePlay", "Forklift", 0, "", -1};
    record(c, folder, 3);
    const Replay best = readReplay(bestFile(folder, "Forklift", 0));
    ASSERT_FALSE(best.stageSeconds.empty());

    bool sawGhost = false, sawFigure = false;
    float worst = 0;
    int compared = 0;
    record(c, folder, 3, nullptr, [&](Engine& e, bool finished) {
        auto* ghost = e.scene().findPath("/GhostDriver")->getComponent<hw::Ghost>();
        GamePlayScript* gps = GamePlayScript::instance;
        if (finished || !ghost || !gps || !ghost->showing()) return;
        sawGhost = true;
        // At a track point's second the ghost stands where the best run stood.
        float t = gps->StartTime - std::max(0.f, gps->GameTime);
        for (const auto& p : best.track)
            if (std::fabs(p.seconds - t) < 1e-4f) {
                worst = std::max(worst, glm::length(ghost->where() - p.position));
                ++compared;
            }
        if (SceneObject* f = e.scene().findPath("/Canvas/GhostFigure"); f && f->activeInHierarchy()) {
            std::string text = f->child(0)->getComponent<Text>()->text;
            EXPECT_TRUE(text.rfind("AHEAD ", 0) == 0 || text.rfind("BEHIND ", 0) == 0) << text;
            sawFigure = true;
        }
        // No body in the ghost: nothing can run into it.
        if (SceneObject* g = e.scene().findPath("/Ghost")) {
            std::function<void(SceneObject&)> noBodies = [&](SceneObject& o) {
                EXPECT_EQ(o.getComponent<RigidBody>(), nullptr);
                EXPECT_EQ(o.getComponent<Collider>(), nullptr);
                for (std::size_t i = 0; i < o.childCount(); ++i) noBodies(*o.child(i));
            };
            noBodies(*g);
        }
    });
    EXPECT_TRUE(sawGhost);
    EXPECT_TRUE(sawFigure);
    EXPECT_GT(compared, 100);
    EXPECT_LT(worst, 0.01f);
    Replay withGhost = readReplay(lastFile(folder, "Forklift", 0));
    EXPECT_EQ(withGhost.track, best.track);

    // Turned off in the settings: no ghost.
    bool anyGhost = false;
    record(
        c, folder, 3, [](Engine& e) { e.saves().setInt(hw::keys::GhostHidden, 1); },
        [&](Engine& e, bool) {
            auto* ghost = e.scene().findPath("/GhostDriver")->getComponent<hw::Ghost>();
            anyGhost |= ghost && ghost->showing();
        });
    EXPECT_FALSE(anyGhost);
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// A lost run made of a player's clicks alone, between frames as the window gives them (the start
// and objective panels), then the clock running out: it is recorded as lost and plays back so.
TEST(ReplayClicks, ALostRunOfClicksBetweenFrames) {
    std::filesystem::path folder = hwtest::tempPath("hw-replay-clicks-");
    Engine::Options o;
    o.assets = defaultAssets();
    o.seed = 2;
    auto engine = makeGameEngine(o);
    engine->log().setEcho(false);
    engine->saves().setString(keys::ModeName, keys::FirstMode);
    engine->saves().setInt(keys::LevelIndexForklift, 2);
    Recorder& rec = Recorder::attach(*engine, folder);
    engine->loadSceneNow("TaxiGamePlay");
    const std::pair<int, const char*> clicks[] = {{10, "/Canvas/StartButtonPanel/OnGameStart"},
                                                  {40, "/Canvas/StartButtonPanel/StartButton"},
                                                  {100, "/Canvas/ObjectivePanel/ObjectiveOk"}};
    for (int f = 0; f < 4000 && !rec.lastRun(); ++f) {
        for (auto [at, path] : clicks)
            if (f == at)
                if (SceneObject* b = engine->scene().findPath(path)) b->getComponent<Button>()->click();
        engine->frame(0.25);
    }
    ASSERT_TRUE(rec.lastRun().has_value());
    const Replay r = readReplay(rec.lastWritten());
    engine->shutdown();
    EXPECT_EQ(r.outcome, "lost");
    ASSERT_EQ(r.presses.size(), 3u);
    for (const auto& p : r.presses) EXPECT_EQ(p.phase, Phase::BeforeFrame);
    EXPECT_EQ(r.presses[0].frame, 11u);
    std::string divergence;
    Ending e = play(r, &divergence);
    EXPECT_EQ(e.outcome, "lost");
    EXPECT_EQ(compareEnding(r, e), "");
    EXPECT_EQ(divergence, "");
    // Without its clicks the run never starts its clock: the check sees it.
    Replay unclicked = r;
    unclicked.presses.clear();
    EXPECT_NE(compareEnding(unclicked, play(unclicked)), "");
    std::filesystem::remove_all(folder);
}

}  // namespace
