/*
 * Plays random button presses alongside the bot and watches the running level. sceneStarted takes
 * the level's baselines (score, unlock counter, start time); after that animate runs check first,
 * then the follow-ups that are due, then perhaps a new press. Presses and follow-ups are timed by
 * the engine's real time, while failure lines carry level time. physicsStep delivers the C key
 * apart from the buttons. All random draws come from one generator seeded in the constructor, so
 * changing their number or order changes what a seed plays. Failures gather in failures_ until
 * verdict weighs them with the bot's report.
 */
#include "bot/chaos.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/input.hpp"
#include "platform/physics.hpp"
#include "platform/save_store.hpp"
#include "platform/scenario.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/save_keys.hpp"

namespace hw::bot {

namespace {

constexpr const char* PauseBtn = "/Canvas/PauseBtn";
constexpr const char* ResumeBtn = "/Canvas/PausePanel/ResumeBtn";
constexpr const char* RestartBtn = "/Canvas/PausePanel/RestartBtn";
constexpr const char* InfoBtn = "/Canvas/InfoBtn";
constexpr const char* ObjectiveOk = "/Canvas/ObjectivePanel/ObjectiveOk";
constexpr const char* MusicBtn = "/Canvas/MusicBtn";
constexpr const char* MusicRightBtn = "/Canvas/MusicBar/MusicRightBtn";
constexpr const char* MusicLeftBtn = "/Canvas/MusicBar/MusicLeftBtn";
const std::string Buttons = "/Canvas/DriveControl/DriveControl_Buttons/";

// A panel may stand without a way out this long (a loading bar fills, a panel's buttons come a
// moment later), and the controls may take this long to come back once nothing holds the vehicle.
constexpr double PanelGrace = 6;
constexpr double ControlsGrace = 5;
// Counted over the life of the Chaos object: sceneStarted leaves restarts_ alone, so the replay
// after a restart cannot be restarted again.
constexpr int MaxRestarts = 1;

bool shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }

// Depth-first search that cuts off at an inactive object, so a button below a hidden parent never
// counts as a way out of a panel.
bool anyPressable(const SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (auto* b = o.getComponent<Button>(); b && b->pressable()) return true;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (anyPressable(*o.child(i))) return true;
    return false;
}

// Largest distance on the ground plane (x and z, height ignored) from `from` to the object or a
// descendant. It measures positions, not mesh extents, and counts inactive children too.
float farthest(const SceneObject& o, glm::vec2 from) {
    glm::vec3 p = o.position();
    float d = glm::length(glm::vec2(p.x, p.z) - from);
    for (std::size_t i = 0; i < o.childCount(); ++i) d = std::max(d, farthest(*o.child(i), from));
    return d;
}

// The camera's target comes first because during a hand-over the camera follows another vehicle
// than Player. The result is null when neither gives a controller, and callers must test for that.
VehicleController* drivenBy(const GamePlayScript& gps) {
    if (VehicleCamera* cam = gps.CarCamera.get())
        if (VehicleController* t = cam->target.get()) return t;
    return gps.Player ? gps.Player->getComponent<VehicleController>() : nullptr;
}

}  // namespace

Chaos::Chaos(Engine& engine, std::uint64_t seed) : engine_(engine), seed_(seed), random_(seed * 7919 + 17) {
    const char* t = std::getenv("HAULWORKS_CHAOS_TRACE");
    trace_ = t && *t == '1';
}

// One Chaos per engine: when one is already attached it is returned with the seed it was made
// with, and `seed` is not used.
Chaos& Chaos::attach(Engine& engine, std::uint64_t seed) {
    if (Chaos* c = engine.system<Chaos>()) return *c;
    engine.addSystem(std::make_unique<Chaos>(engine, seed));
    return *engine.system<Chaos>();
}

Chaos* Chaos::of(Engine& engine) { return engine.system<Chaos>(); }

double Chaos::levelTime() const { return engine_.time() - levelStart_; }

std::string Chaos::lastPress() const {
    if (lastPress_.empty()) return "no press yet";
    char buf[160];
    std::snprintf(buf, sizeof buf, "last press %s at %.1f s", lastPress_.c_str(), lastPressAt_);
    return buf;
}

// Repeats are recognised by the exact text of `what`, which lets check call this on every frame a
// fault lasts and still get one line. Keep changing values such as positions or times out of
// `what`, or each frame would add a new line.
void Chaos::fail(const std::string& what) {
    if (std::find(seen_.begin(), seen_.end(), what) != seen_.end()) return;
    seen_.push_back(what);
    char buf[512];
    std::snprintf(buf, sizeof buf, "chaos: %s, seed %llu, at %.1f s: %s (%s)", level_.c_str(),
                  static_cast<unsigned long long>(seed_), levelTime(), what.c_str(), lastPress().c_str());
    // Unlike seen_, which sceneStarted clears, this list is kept from level to level, so a failure
    // before a restart still reaches the verdict.
    failures_.push_back(buf);
    std::printf("%s\n", buf);
    std::fflush(stdout);
}

// ---- the level ---------------------------------------------------------------------------------

void Chaos::sceneEnding(Scene&) {
    inPlay_ = false;
    // Follow-ups belong to the scene that is ending; one left over could press a button in the
    // next level.
    follows_.clear();
    keyWanted_ = false;
    // The key may have gone down in a physics step whose partner never comes in this scene, so it
    // is let go here rather than stay held into the next.
    if (keyDown_) engine_.input().release(Key::C);
    keyDown_ = false;
}

void Chaos::sceneStarted(Scene& scene) {
    // Scenes without a GamePlayScript, such as menus or loading, stop here. They leave
    // restartPending_ set, so it lasts until the play scene comes back.
    inPlay_ = GamePlayScript::instance != nullptr;
    if (!inPlay_) return;
    auto& saves = engine_.saves();
    std::string mode = saves.getString(keys::ModeName);
    bool first = mode == keys::FirstMode;
    if (scene.name() == "TaxiRide")
        level_ = "taxi ride";
    else
        level_ =
            mode + " " + std::to_string(saves.getInt(first ? keys::LevelIndexForklift : keys::LevelIndexExcavator));
    // The baselines below are what check compares against, so they must be read before the first
    // animate of the level.
    levelStart_ = engine_.time();
    scoreAtStart_ = saves.getInt(keys::Score);
    unlockAtStart_ = saves.getInt(first ? keys::LevelUnlockedForklift : keys::LevelUnlockedExcavator);
    failShown_ = completeShown_ = false;
    panelStuckSince_ = controlsMissingSince_ = -1;
    handOverTruck_ = nullptr;
    levelReach_ = 0;
    seen_.clear();
    scheduleNext();
    // A restart plays the level again from its start, with the bot's limit afresh.
    if (restartPending_) {
        restartPending_ = false;
        // botLimit_ is the largest limit animate has seen while the bot was playing. The bot is
        // started anew only if it is still playing.
        if (Bot* bot = Bot::of(engine_); bot && bot->playing()) bot->start(botLimit_);
    }
}

// Without a play script this counts as covered, which keeps animate from pressing anything.
bool Chaos::covered() const {
    GamePlayScript* gps = GamePlayScript::instance;
    if (!gps) return true;
    return shown(gps->PausePanel) || shown(gps->ObjectivePanel) || shown(gps->GameOverPanel) ||
           shown(gps->GameCompletePanel) || shown(gps->LoadingPanel) || shown(gps->LoadingPanel1);
}

// The game holds the vehicle: a hand-over, a loading scene, a stage's stop.
bool Chaos::gameHolds() const {
    GamePlayScript* gps = GamePlayScript::instance;
    if (!gps) return false;
    VehicleController* v = drivenBy(*gps);
    if (!v) return true;
    RigidBody* body = v->body();
    // Held means that the driven vehicle is not the player's own, takes no input, has no body, or
    // has a kinematic body that physics does not move.
    return &v->object() != gps->Player.get() || !v->takesInput() || !body || body->isKinematic;
}

void Chaos::scheduleNext() {
    // On average every 7.5 s, every 3 s while the game holds the vehicle.
    std::uniform_real_distribution<double> wait =
        gameHolds() ? std::uniform_real_distribution<double>(1, 5) : std::uniform_real_distribution<double>(2, 13);
    // The range is picked from the state at this moment. A hold that begins during a long wait
    // does not shorten it; the next draw sees the change.
    nextPress_ = engine_.realTime() + wait(random_);
}

// ---- the presses -------------------------------------------------------------------------------

Button* Chaos::pressable(const std::string& path) const {
    SceneObject* o = engine_.scene().findPath(path);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    return b && b->pressable() ? b : nullptr;
}

// A press as a player's finger gives it, on a button that shows and can be pressed.
bool Chaos::click(const std::string& path, bool hold) {
    // Looked up afresh for each press, since the button may have been hidden or destroyed since
    // the choice was made. A false result means nothing was pressed, and callers then queue no
    // follow-up.
    Button* b = pressable(path);
    if (!b) return false;
    // With `hold` the button stays down until a Follow with `release` set lets it go.
    hold ? b->press() : b->click();
    // The part after the last slash: "/Canvas/PausePanel/ResumeBtn" is reported as "ResumeBtn".
    lastPress_ = path.substr(path.rfind('/') + 1);
    lastPressAt_ = levelTime();
    ++presses_;
    if (trace_) std::printf("chaos %.1f: %s\n", lastPressAt_, lastPress_.c_str());
    return true;
}

void Chaos::press() {
    struct Choice {
        Act act;
        std::string path;
        double weight;
    };
    // Weights are relative, not percentages. With everything open they add up to 8.02, so restart
    // comes up in about 1.5% of presses (0.12 / 8.02), and its weight of 0 after MaxRestarts takes
    // it out of the draw.
    std::vector<Choice> choices = {
        {Act::Pause, PauseBtn, 1.5},
        {Act::Info, InfoBtn, 1},
        {Act::Camera, Buttons + "CameraBtn", 1},
        {Act::CameraKey, Buttons + "CameraBtn", 0.5},
        {Act::Reset, Buttons + "ResetBtn", 1},
        {Act::Respawn, Buttons + "RespwanPlayerBtn", 0.4},
        {Act::HandBrake, Buttons + "HandBreakDown", 1},
        {Act::Horn, Buttons + "CarHornBtn", 0.5},
        {Act::SeatBelt, Buttons + "BeltAlarm", 0.5},
        {Act::Radio, MusicBtn, 0.5},
        {Act::Restart, PauseBtn, restarts_ < MaxRestarts ? 0.12 : 0},
    };
    // The C key works whenever the camera button would, and needs the game running to be read.
    std::vector<Choice> open;
    double total = 0;
    for (Choice& c : choices)
        if (c.weight > 0 && pressable(c.path) && !(c.act == Act::CameraKey && engine_.timeScale() <= 0)) {
            open.push_back(c);
            total += c.weight;
        }
    // Nothing can be pressed at the moment; animate has the next try scheduled anyway.
    if (open.empty()) return;
    double pick = std::uniform_real_distribution<double>(0, total)(random_);
    // The last choice is the fallback in case rounding leaves `pick` at or past the final weight.
    const Choice* chosen = &open.back();
    for (const Choice& c : open) {
        // Walks the weights, taking each off `pick` until it fits. With all open and a pick of
        // 2.0, Pause (1.5) is passed with 0.5 left, which is below Info's 1, so Info is chosen.
        if (pick < c.weight) {
            chosen = &c;
            break;
        }
        pick -= c.weight;
    }
    double t = engine_.realTime();
    auto later = [&](double lo, double hi) { return t + std::uniform_real_distribution<double>(lo, hi)(random_); };
    switch (chosen->act) {
        case Act::Pause:
            if (click(chosen->path)) follows_.push_back({ResumeBtn, later(0.3, 4)});
            break;
        case Act::Restart:
            // Restart lives on the pause panel, so it takes two presses: pause now, restart when
            // the follow-up falls due.
            if (click(chosen->path)) follows_.push_back({RestartBtn, later(0.5, 2)});
            break;
        case Act::Info:
            if (click(chosen->path)) follows_.push_back({ObjectiveOk, later(0.5, 4)});
            break;
        case Act::CameraKey:
            // Only a wish is noted here; physicsStep turns it into key down and key up. The camera
            // button's path serves just as the test that the camera can be switched.
            keyWanted_ = true;
            lastPress_ = "the C key";
            lastPressAt_ = levelTime();
            ++presses_;
            break;
        case Act::HandBrake:
            // The hand brake is held rather than clicked, and the follow-up on the same path
            // releases it after 0.3 to 2 s.
            if (click(chosen->path, true)) follows_.push_back({chosen->path, later(0.3, 2), true});
            break;
        case Act::Radio:
            if (click(chosen->path))
                follows_.push_back({random_() % 2 ? MusicRightBtn : MusicLeftBtn, later(0.3, 1.5)});
            break;
        default:
            click(chosen->path);
            break;
    }
}

void Chaos::follow() {
    double t = engine_.realTime();
    for (std::size_t i = 0; i < follows_.size();) {
        if (t < follows_[i].at) {
            ++i;
            continue;
        }
        // Copied and erased before acting: the erase invalidates references into the vector, and a
        // press that ends the scene would clear follows_ altogether.
        Follow f = follows_[i];
        follows_.erase(follows_.begin() + static_cast<std::ptrdiff_t>(i));
        if (f.release) {
            if (SceneObject* o = engine_.scene().findPath(f.path))
                if (auto* b = o->getComponent<Button>(); b && b->held()) b->release();
            continue;
        }
        if (f.path == RestartBtn) {
            if (click(f.path)) {
                restartPending_ = true;
                // Remembers whether an end screen had already shown, so that check blames only one
                // that appears after restart was chosen.
                endShownAtRestart_ = failShown_ || completeShown_;
                ++restarts_;
            } else {
                // Restart could not be pressed, so the pause is closed instead; otherwise the
                // level would stay paused with no follow-up left to resume it.
                click(ResumeBtn);
            }
            continue;
        }
        click(f.path);  // gone already (the bot said OK first): nothing to do
    }
}

// The C key goes down in one physics step and up in the next, so the frame's camera switch
// reads it as a player's key.
void Chaos::physicsStep(double) {
    Input& in = engine_.input();
    // Release is tested first and the branches exclude each other, so one step never both presses
    // and releases. Several wishes before a step merge into one key press.
    if (keyDown_) {
        in.release(Key::C);
        keyDown_ = false;
    } else if (keyWanted_) {
        in.press(Key::C);
        keyDown_ = true;
        keyWanted_ = false;
    }
}

void Chaos::animate(double) {
    if (!inPlay_ || !GamePlayScript::instance) return;
    if (Bot* bot = Bot::of(engine_); bot && bot->playing()) botLimit_ = std::max(botLimit_, bot->limitSeconds());
    // Checking comes before this frame's presses, so a failure names the press that preceded it
    // and not one made just afterwards.
    check();
    // Runs even when the bot has stopped playing, so a pause still gets its resume and a held hand
    // brake its release.
    follow();
    Bot* bot = Bot::of(engine_);
    if (!bot || !bot->playing()) return;
    if (engine_.realTime() >= nextPress_) {
        // A new press waits until earlier ones are finished and no panel is in front. The time is
        // redrawn either way, so a blocked turn is skipped rather than made up for later.
        if (follows_.empty() && !covered()) press();
        scheduleNext();
    }
}

// ---- what must hold ----------------------------------------------------------------------------

void Chaos::check() {
    GamePlayScript& gps = *GamePlayScript::instance;
    auto& saves = engine_.saves();
    bool first = saves.getString(keys::ModeName) == keys::FirstMode;
    bool taxi = level_ == "taxi ride";
    int unlock = saves.getInt(first ? keys::LevelUnlockedForklift : keys::LevelUnlockedExcavator);
    double t = engine_.realTime();

    bool failed = shown(gps.GameOverPanel), complete = shown(gps.GameCompletePanel);
    if (restartPending_ && !endShownAtRestart_ && (failed || complete))
        fail("an end screen came over the loading after restart was chosen");
    if (failed && completeShown_) fail("the failure panel showed after the level was complete");
    if (complete && failShown_) fail("the level was completed after it was lost");
    // Must stand before failShown_ is updated: it catches the first frame of the failure panel and
    // keeps the unlock counter of that moment for the test below.
    if (failed && !failShown_) unlockAtFail_ = unlock;
    failShown_ |= failed;
    completeShown_ |= complete;
    if (failShown_ && unlock != unlockAtFail_) fail("the unlock counter rose after the level was lost");
    if (!taxi && unlock != unlockAtStart_ && !completeShown_) fail("the unlock counter rose without a win");
    if (saves.getInt(keys::Score) != scoreAtStart_) fail("the coin total changed inside the play scene");

    // A panel in front with nothing on it that closes it or leads out.
    const Ref<SceneObject>* panels[] = {&gps.PausePanel, &gps.ObjectivePanel, &gps.GameOverPanel,
                                        &gps.GameCompletePanel};
    // A loading panel excuses the panels behind it, since the scene is on its way out by itself.
    bool loading = shown(gps.LoadingPanel) || shown(gps.LoadingPanel1);
    bool stuckPanel = false;
    for (auto* p : panels)
        if (shown(*p) && !anyPressable(**p) && !loading) stuckPanel = true;
    // One timer serves all four panels, with -1 for not running. A panel stuck from 10 s is
    // reported on the first check after 16 s, and a single frame with a way out starts the count
    // over.
    if (!stuckPanel)
        panelStuckSince_ = -1;
    else if (panelStuckSince_ < 0)
        panelStuckSince_ = t;
    else if (t - panelStuckSince_ > PanelGrace)
        fail("a panel is shown that nothing can close");

    VehicleController* v = drivenBy(gps);
    RigidBody* body = v ? v->body() : nullptr;
    bool playing = gps.outcome == GamePlayScript::Outcome::Playing && !failed && !complete;

    // A vehicle in the player's hands, with nothing in front, has its driving controls.
    bool shouldDrive = playing && !covered() && !shown(gps.StartButtonPanel) && v && v->takesInput() && body &&
                       !body->isKinematic && gps.TimerStart;
    if (!shouldDrive || shown(gps.DriveControl))
        controlsMissingSince_ = -1;
    else if (controlsMissingSince_ < 0)
        controlsMissingSince_ = t;
    else if (t - controlsMissingSince_ > ControlsGrace)
        fail("the driving controls did not come back to '" + v->object().name() + "'");

    // The truck waiting through a hand-over stays frozen where it was left.
    SceneObject* truck = gps.Player.get();
    // A hand-over is seen from the outside: the truck is still active but another vehicle is being
    // driven.
    bool handOver = playing && v && truck && truck->activeInHierarchy() && &v->object() != truck;
    if (!handOver) {
        handOverTruck_ = nullptr;
    } else {
        auto* truckBody = truck->getComponent<RigidBody>();
        glm::vec3 p = truck->position();
        // The first frame of a hand-over fixes the point the truck is measured from. Clearing
        // handOverTruck_ afterwards gives the next hand-over its own point.
        if (handOverTruck_ != truck) {
            handOverTruck_ = truck;
            handOverX_ = p.x, handOverZ_ = p.z;
        }
        if (truckBody && !truckBody->isKinematic) fail("the truck was released during a hand-over");
        // Up to 3 m on the ground plane is allowed; height is left out.
        if (glm::length(glm::vec2(p.x - handOverX_, p.z - handOverZ_)) > 3)
            fail("the frozen truck moved during a hand-over");
    }

    // No vehicle under the ground or sent off beyond the level.
    if (gps.Level && levelReach_ == 0 && v) {
        glm::vec3 s = v->object().position();
        levelReach_ = farthest(*gps.Level, glm::vec2(s.x, s.z)) + 500;
        reachFrom_ = glm::vec2(s.x, s.z);
    }
    // Outside a hand-over both entries may be the same vehicle; fail drops the repeated text.
    for (VehicleController* each : {v, truck ? truck->getComponent<VehicleController>() : nullptr}) {
        if (!each || !each->object().activeInHierarchy()) continue;
        glm::vec3 p = each->object().position();
        if (p.y < -20) fail("'" + each->object().name() + "' fell through the ground");
        if (levelReach_ > 0 && glm::length(glm::vec2(p.x, p.z) - reachFrom_) > levelReach_)
            fail("'" + each->object().name() + "' was sent beyond the level");
    }
}

// ---- the end of the run ------------------------------------------------------------------------

std::string Chaos::verdict(const Report& r) const {
    // A recorded failure outweighs the bot's outcome, so even a won level is reported, and the
    // earliest one is given as the likeliest root of the rest.
    if (!failures_.empty()) return failures_.front();
    // Same form as the lines from fail, but with the report's own seconds, since the level clock
    // may have run on after the bot finished.
    auto line = [&](const std::string& what) {
        char buf[512];
        std::snprintf(buf, sizeof buf, "chaos: %s, seed %llu, at %.1f s: %s (%s)", level_.c_str(),
                      static_cast<unsigned long long>(seed_), r.seconds, what.c_str(), lastPress().c_str());
        return std::string(buf);
    };
    switch (r.outcome) {
        case Outcome::Won:
        case Outcome::Reached:
            return "";
        case Outcome::Lost: {
            // Lost to the clock is what the presses may cost; any other loss is theirs.
            GamePlayScript* gps = GamePlayScript::instance;
            std::string why = gps && gps->FailReasonText ? gps->FailReasonText->text : "";
            // Compared with the text on the panel, so that text must stay exactly kTimeRanOut for
            // a loss to the clock to be accepted.
            if (why == GamePlayScript::kTimeRanOut) return "";
            return line("lost: " + (why.empty() ? std::string("no reason shown") : why));
        }
        case Outcome::Stuck:
            return line("stuck: " + r.why);
        case Outcome::Playing:
            return line("the level never ended");
    }
    return "";
}

// ---- the scenario commands ---------------------------------------------------------------------

void addChaosCommands(Scenario& scenario) {
    using Line = Scenario::Line;
    scenario.addCommand("chaos", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 1, 1);
        double seed = Scenario::number(l, l.words[1]);
        // Written as a negated comparison so that NaN is refused along with negatives; the floor
        // test refuses fractions such as 2.5.
        if (!(seed >= 0) || seed != std::floor(seed)) sc.error(l, "chaos takes a whole-number seed");
        sc.ensureScene();
        // The bot's turn in a frame comes first, as in --autoplay-all, so a kept seed plays as it did there.
        Bot::attach(sc.engine());
        Chaos& c = Chaos::attach(sc.engine(), static_cast<std::uint64_t>(seed));
        // The scene was already running before Chaos was attached, so its start is passed on by
        // hand; without this inPlay_ would stay false and animate would do nothing.
        c.sceneStarted(sc.engine().scene());
    });
    scenario.addExpect("calm", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 1, 1);
        Chaos* c = Chaos::of(sc.engine());
        Bot* b = Bot::of(sc.engine());
        // The lines below use both pointers, so they count on sc.error not returning.
        if (!c || !b || !b->finished()) sc.error(l, "expect calm needs chaos and an autoplay before it");
        std::string v = c->verdict(b->report());
        sc.check(l, v.empty(), "chaos play to find nothing", v.empty() ? "nothing" : v);
    });
    // For tests of the checks themselves: a failure line holds TEXT.
    scenario.addExpect("chaos-failure", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 2, 2);
        Chaos* c = Chaos::of(sc.engine());
        if (!c) sc.error(l, "expect chaos-failure needs chaos before it");
        bool found = false;
        // Searches all recorded failures for the text as a plain substring, while a miss shows
        // just the latest one.
        for (const std::string& f : c->failures()) found |= f.find(l.words[2]) != std::string::npos;
        sc.check(l, found, "a chaos failure \"" + l.words[2] + "\"",
                 c->failures().empty() ? "none" : c->failures().back());
    });
}

}  // namespace hw::bot
