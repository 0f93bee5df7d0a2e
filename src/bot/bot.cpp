#include "bot/bot.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/physics.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/GamePlayScript.hpp"
#include "world/RouteGuide.hpp"

namespace hw::bot {

namespace {

// Adds the wall time of a scope to a counter.
struct Timed {
    // A reference to the owner's counter, which has to outlive the scope being timed.
    double& into;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    explicit Timed(double& to) : into(to) {}
    ~Timed() { into += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
};

constexpr float Kmh = 3.6f;
constexpr double GoalScanEvery = 0.25;   // s of game time
constexpr double Reaction = 0.5;         // s a button shows before the bot presses it
constexpr double NoGoalDriving = 30;     // s with the controls in hand and nothing to drive to
constexpr double NoGoalFrozen = 90;      // s held by the game with nothing to drive to
constexpr double StuckAfter = 5;         // s without progress
constexpr double ReverseFor = 3.5;       // s of backing off
constexpr int MaxRecoveries = 6;         // backing off this often without progress: stuck
constexpr float CasualTop = 40;          // km/h, the casual driver's top speed
constexpr double CasualReaction = 0.3;   // s between seeing and acting
constexpr float CasualNoise = 0.08f;     // share of full lock the hand wanders, about
constexpr float CasualNoiseTime = 0.8f;  // s the wandering takes to come back
constexpr float CasualSteadyBelow = 25;  // km/h under which the hand is steadier

// The y of the result holds the world's z, as in the other flat vectors here. A direction that is
// nearly vertical has no heading, so +z stands in and nothing is divided by zero.
glm::vec2 flatDir(glm::vec3 v) {
    glm::vec2 d(v.x, v.z);
    float l = glm::length(d);
    return l > 1e-5f ? d / l : glm::vec2(0, 1);
}

std::string fmt(double v, int decimals = 1) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

const char* outcomeName(Outcome o) {
    switch (o) {
        case Outcome::Playing:
            return "playing";
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        case Outcome::Reached:
            return "reached";
        case Outcome::Stuck:
            return "stuck";
    }
    return "?";
}

std::string Report::text() const {
    std::string t = std::string(outcomeName(outcome));
    if (outcome == Outcome::Stuck)
        t += " after " + fmt(seconds) + " s of game time";
    else
        t += " in " + fmt(seconds) + " s of game time";
    if (!why.empty()) t += ": " + why;
    return t;
}

Bot::Bot(Engine& engine) : engine_(engine) {
    const char* t = std::getenv("HAULWORKS_BOT_TRACE");
    trace_ = t && *t && *t != '0';
}
Bot::~Bot() = default;

Bot& Bot::attach(Engine& engine) {
    if (Bot* b = engine.system<Bot>()) return *b;
    nav::NavMap::attach(engine);  // the map it plans on, shared with the route guide
    engine.addSystem(std::make_unique<Bot>(engine));
    return *engine.system<Bot>();
}

Bot* Bot::of(Engine& engine) { return engine.system<Bot>(); }

double Bot::now() const { return engine_.time(); }

std::string Bot::at(glm::vec3 p) const { return "(" + fmt(p.x, 0) + ", " + fmt(p.z, 0) + ")"; }

// Resets the run but leaves a test goal in place. Zeroing nextGoalScan_ makes the next animate
// look for a goal at once, and a lastPressed far in the past puts untouched buttons ahead of those
// already used.
void Bot::start(double seconds) {
    active_ = true;
    report_ = {};
    startTime_ = now();
    startFrame_ = engine_.frameCount();
    limit_ = seconds;
    work_ = planWork_ = 0;
    std::mt19937_64 copy = engine_.random();  // the game's seed, without drawing from its sequence
    random_.seed(static_cast<std::uint32_t>(copy()));
    vehicle_.reset();
    goal_.reset();
    visited_.clear();
    path_.clear();
    needPlan_ = true;
    nextGoalScan_ = 0;
    noGoalSince_ = frozenSince_ = -1;
    failedPlans_ = 0;
    reverseUntil_ = -1;
    recoveriesSinceProgress_ = 0;
    for (auto& b : buttons_) b.shownSince = -1, b.lastPressed = -1e9, b.releaseAt = -1;
    nextButtonLook_ = 0;
}

// Lets go of the pedals and of a lever still held, which would otherwise stay pressed. It leaves
// the report's outcome as it is, so a run cut short from outside still reads Playing.
void Bot::stop() {
    if (!active_) return;
    active_ = false;
    setIntent(0, 0, 0, false);
    for (auto& b : buttons_)
        if (b.releaseAt >= 0) {
            if (Button* btn = b.button.get()) btn->release();
            b.releaseAt = -1;
        }
}

// A test point takes the place of the scene's goals in updateGoal. It counts as reached by
// distance from the point, not by the box test, and passing none returns the bot to the scene's
// goals.
void Bot::setTestGoal(std::optional<glm::vec3> point, float radius) {
    testGoal_ = point;
    testRadius_ = radius;
}

std::string Bot::goalName() const { return goal_ ? goal_->name : std::string(); }

void Bot::sceneEnding(Scene&) {
    ++sceneGeneration_;
    buttons_.clear();
    nextButtonLook_ = 0;
    vehicle_.reset();
    goal_.reset();
    path_.clear();
    planner_.clear();
    guideVersion_ = -1;
}

void Bot::sceneStarted(Scene&) { ++sceneGeneration_; }

// The report is filled in before stop, and the callback comes last, when the pedals are released
// and no lever is held.
void Bot::finish(Outcome o, std::string why) {
    if (finished()) return;
    report_.outcome = o;
    report_.why = std::move(why);
    report_.seconds = now() - startTime_;
    if (VehicleController* v = driven()) report_.where = v->object().position();
    stop();
    if (onFinished) onFinished(report_);
}

// The order is throttle, then brake. Without a vehicle package the call does nothing, so callers
// need not check for one.
void Bot::setIntent(float throttle, float brake, float steer, bool handBrake) {
    if (VehiclePackage* pkg = VehiclePackage::of(engine_)) pkg->scripted = {throttle, brake, steer, handBrake};
}

// ---- what a player sees ------------------------------------------------------------------------

VehicleController* Bot::driven() const {
    if (GamePlayScript* gps = GamePlayScript::instance)
        if (VehicleCamera* cam = gps->CarCamera.get())
            if (VehicleController* t = cam->target.get()) return t;
    VehiclePackage* pkg = VehiclePackage::of(engine_);
    if (!pkg) return nullptr;
    for (VehicleCamera* c : pkg->cameras())
        if (c->isActiveAndEnabled())
            if (VehicleController* t = c->target.get()) return t;
    return pkg->activePlayerVehicle();
}

void Bot::readRig(VehicleController& v) {
    kind_ = kindOf(v);
    rig_ = nav::readRig(engine_, v, kind_);
    if (casual_) rig_.cruise = std::min(rig_.cruise, CasualTop);
}

bool Bot::findGoal(Goal& out) const { return nav::findRouteGoal(engine_, kind_, visited_, out); }

void Bot::updateGoal() {
    Goal g;
    bool have = false;
    if (testGoal_) {
        g.point = *testGoal_;
        g.half = glm::vec2(testRadius_ * 0.7f);
        g.name = "the test point " + at(*testGoal_);
        have = true;
    } else if (casual_) {
        // The casual driver goes where the HUD's line leads, nowhere else.
        if (RouteGuide* guide = RouteGuide::instance; guide && guide->goal()) {
            g = *guide->goal();
            have = true;
        }
    } else {
        have = findGoal(g);
    }
    if (!have) {
        if (goal_) {
            if (trace_) std::printf("bot %.1f: no goal now\n", now() - startTime_);
            goal_.reset();
            path_.clear();
        }
        return;
    }
    bool same =
        goal_ && goal_->trigger == g.trigger.get() && goal_->name == g.name && glm::length(goal_->point - g.point) < 3;
    if (same) {
        goal_->point = g.point;
        return;
    }
    if (trace_) std::printf("bot %.1f: goal %s at %s\n", now() - startTime_, g.name.c_str(), at(g.point).c_str());
    goal_ = g;
    needPlan_ = true;
    nextPlanTry_ = 0;
    failedPlans_ = 0;
    bumps_.clear();
    recoveriesSinceProgress_ = 0;
    insideSince_ = -1;
    lastProgressTime_ = now();
}

// ---- the panels --------------------------------------------------------------------------------

void Bot::clickButtons() {
    const auto& table = panelButtons();
    if (buttons_.size() != table.size()) buttons_.assign(table.size(), ButtonState());
    double t = engine_.realTime();
    // A look at the panels ten times a second is quicker than a person's hand.
    if (t < nextButtonLook_) return;
    nextButtonLook_ = t + 0.1;
    bool holding = false;
    for (std::size_t i = 0; i < table.size(); ++i) {
        ButtonState& s = buttons_[i];
        // Looked up by path, again now and then while missing (a panel made later).
        if (!s.button.get() && t >= s.lookAgain) {
            s.lookAgain = t + 2;
            s.button.reset();
            if (SceneObject* o = engine_.scene().findPath(table[i].path)) s.button.reset(o->getComponent<Button>());
        }
        Button* b = s.button.get();
        bool shown = b && b->pressable();
        if (s.releaseAt >= 0) {
            if (!shown || t >= s.releaseAt) {
                if (b) b->release();
                s.releaseAt = -1;
                s.lastPressed = t;
            } else {
                holding = true;
            }
        }
        if (!shown)
            s.shownSince = -1;
        else if (s.shownSince < 0)
            s.shownSince = t;
    }
    if (holding) return;
    // Of the buttons shown for a moment (as a person takes them in), the one pressed least lately;
    // ties go by the table's order. A held lever is let go before anything else is pressed.
    int pick = -1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ButtonState& s = buttons_[i];
        // A click that left its button up is tried again after a while; a lever is held again soon.
        double again = table[i].holdSeconds > 0 ? 1.0 : 5.0;
        if (s.shownSince < 0 || t - s.shownSince < Reaction || t - s.lastPressed < again) continue;
        if (pick < 0 || s.lastPressed < buttons_[std::size_t(pick)].lastPressed) pick = int(i);
    }
    if (pick < 0) return;
    ButtonState& s = buttons_[std::size_t(pick)];
    Button* b = s.button.get();
    if (trace_)
        std::printf("bot %.1f: %s %s\n", now() - startTime_,
                    table[std::size_t(pick)].holdSeconds > 0 ? "holds" : "clicks", table[std::size_t(pick)].path);
    if (table[std::size_t(pick)].holdSeconds > 0) {
        b->press();
        s.releaseAt = t + table[std::size_t(pick)].holdSeconds;
    } else {
        b->click();
    }
    s.lastPressed = t;
    ++report_.clicks;
}

// ---- the frame ---------------------------------------------------------------------------------

void Bot::animate(double) {
    if (!playing()) return;
    Timed timed(work_);
    clickButtons();
    // A vehicle handed over is looked at at once: its wait for a goal starts afresh.
    VehicleController* handed = driven();
    if (now() >= nextGoalScan_ || (handed && handed != vehicle_.get())) {
        nextGoalScan_ = now() + GoalScanEvery;
        if (VehicleController* v = handed) {
            bool hitched = false;
            if (RigidBody* body = v->body()) hitched = !VehiclePackage::of(engine_)->trailersOf(*body).empty();
            if (v == vehicle_.get() && hitched != rig_.trailer) readRig(*v);
            if (v != vehicle_.get()) {
                if (trace_) std::printf("bot %.1f: drives %s\n", now() - startTime_, v->object().path().c_str());
                vehicle_.reset(v);
                readRig(*v);
                noGoalSince_ = -1;
                goal_.reset();
                path_.clear();
                bumps_.clear();
                lastProgressTime_ = now();
            }
            updateGoal();
        }
    }
    checkOutcome();
}

void Bot::checkOutcome() {
    if (!playing()) return;
    VehicleController* v = driven();
    if (GamePlayScript* gps = GamePlayScript::instance) {
        if (SceneObject* p = gps->GameCompletePanel.get(); p && p->activeInHierarchy()) return finish(Outcome::Won, "");
        if (SceneObject* p = gps->GameOverPanel.get(); p && p->activeInHierarchy()) {
            std::string why = goal_ ? "on the way to " + goal_->name : "";
            if (v) why = "at " + at(v->object().position()) + (why.empty() ? "" : ", " + why);
            return finish(Outcome::Lost, why);
        }
    }
    if (v && goal_) {
        glm::vec3 p = v->object().position();
        if (testGoal_ && glm::length(flat(p) - flat(*testGoal_)) <= testRadius_)
            return finish(Outcome::Reached, goal_->name + " at " + at(p));
        // Outside the play scene a goal trigger reached is the end of the run.
        if (!testGoal_ && !GamePlayScript::instance && goal_->inside(flat(p)))
            return finish(Outcome::Reached, goal_->name + " at " + at(p));
    }
    double t = now();
    bool frozen = !v || !v->takesInput() || !v->body() || v->body()->isKinematic;
    if (goal_)
        noGoalSince_ = -1;
    else if (noGoalSince_ < 0)
        noGoalSince_ = t;
    if (!frozen)
        frozenSince_ = -1;
    else if (frozenSince_ < 0)
        frozenSince_ = t;
    if (noGoalSince_ >= 0) {
        double waited = t - noGoalSince_;
        if ((!frozen && waited > NoGoalDriving) || waited > NoGoalFrozen)
            return finish(Outcome::Stuck, std::string("no goal for the ") + kindName(kind_) + " for " + fmt(waited, 0) +
                                              " s" + (v ? " at " + at(v->object().position()) : ""));
    }
    if (t - startTime_ >= limit_) {
        std::string why = "the time limit of " + fmt(limit_, 0) + " s ran out";
        if (v) why += " at " + at(v->object().position());
        if (goal_) why += " on the way to " + goal_->name;
        if (goal_ && !pathLeft_.empty() && progress_ < pathLeft_.size())
            why += ", " + fmt(pathLeft_[progress_], 0) + " m to go";
        return finish(Outcome::Stuck, why);
    }
    // A clock that stands still (paused) must not hold the run forever.
    double frames = double(engine_.frameCount() - startFrame_);
    if (frames > limit_ * 250 + 2000) finish(Outcome::Stuck, "the game clock stood still");
}

// Sends one set of controls for the step. Until animate has taken over a newly handed vehicle,
// vehicle_ and driven() differ and the pedals stay released, since rig and goal still belong to
// the old one.
void Bot::physicsStep(double dt) {
    if (!playing()) return;
    Timed timed(work_);
    VehicleController* v = vehicle_.get();
    if (!v || v != driven()) return setIntent(0, 0, 0, false);
    RigidBody* body = v->body();
    bool frozen = !v->takesInput() || !body || body->isKinematic;
    glm::vec3 pos = v->object().position();
    if (frozen) {
        // The game holds the vehicle (a stage, a hand-over): nothing to do but wait.
        setIntent(0, 0, 0, false);
        // Moving the timer along keeps time spent waiting from counting as time without progress
        // once the vehicle is free.
        lastProgressTime_ = now();
        reverseUntil_ = -1;
        lastPos_ = pos;
        return;
    }
    if (!goal_) {
        hold(*v);
        lastProgressTime_ = now();
        return;
    }
    drive(*v, dt);
    lastPos_ = pos;
}

// Brakes against the direction of travel and sets the hand brake only below 0.8 m/s, about 3 km/h.
// It is also what the bot does while it has no goal or no plan.
void Bot::hold(VehicleController& v) {
    float speed = v.forwardSpeed() / Kmh;
    if (speed > 0.8f)
        setIntent(0, 1, 0, false);
    else if (speed < -0.8f)
        setIntent(1, 0, 0, false);  // the throttle brakes a vehicle rolling back
    else
        setIntent(0, 0, 0, true);
}

// ---- the map and the way -----------------------------------------------------------------------

bool Bot::planPath(VehicleController& v) {
    Timed timed(planWork_);
    nav::RoutePlanner::Options opt;
    opt.recovering = recoveriesSinceProgress_ > 0;
    // What it ran into and the map does not show (something it cannot see): a small disc there.
    opt.mark = [this](NavGrid& grid) {
        if (pendingBump_) {
            if (grid.clearanceAt(*pendingBump_) >= rig_.halfWidth + 0.5f) {
                bumps_.push_back(*pendingBump_);
                ++unseenBlocks_;
            }
            pendingBump_.reset();
        }
        for (glm::vec2 b : bumps_) grid.stampDisc(b, 1.5f);
    };
    nav::Route r;
    bool found = planner_.plan(engine_, v, kind_, rig_, *goal_, opt, r, lastPlanProblem_);
    ++report_.plans;
    if (trace_) tracePlan(r, v.object().position(), found);
    if (!found) return false;
    path_ = std::move(r.points);
    pathSpeed_ = std::move(r.speed);
    pathLeft_ = std::move(r.left);
    progress_ = 0;
    bestLeft_ = pathLeft_.empty() ? 0.f : pathLeft_[0];
    lastProgressTime_ = now();
    needPlan_ = false;
    failedPlans_ = 0;
    return true;
}

void Bot::tracePlan(const nav::Route& r, glm::vec3 from, bool found) {
    std::printf("bot plan from %s to %s: %s, %d cells searched, %.1f ms%s%s\n", at(from).c_str(),
                at(goal_->point).c_str(), found ? "found" : "none", r.expanded, r.ms, found ? "" : "; ",
                found ? "" : lastPlanProblem_.c_str());
    if (!found) return;
    auto print = [](const char* what, const std::vector<glm::vec2>& pts) {
        std::printf("bot %s:", what);
        for (std::size_t k = 0; k < std::min<std::size_t>(pts.size(), 30); ++k)
            std::printf(" (%.0f,%.0f)", pts[k].x, pts[k].y);
        std::printf("\n");
    };
    print("raw", r.raw);
    print("path", r.points);
}

// The casual driver's way is the guide's: taken again whenever the guide plans anew.
bool Bot::followGuide() {
    RouteGuide* guide = RouteGuide::instance;
    if (!guide || guide->route().empty()) {
        path_.clear();
        return false;
    }
    if (guide->version() == guideVersion_ && !path_.empty()) return true;
    guideVersion_ = guide->version();
    // The line and the speeds its bends allow; the top speed is the driver's own.
    path_ = guide->route().points;
    pathSpeed_ = guide->route().speed;
    pathLeft_ = guide->route().left;
    progress_ = 0;
    bestLeft_ = pathLeft_.empty() ? 0.f : pathLeft_[0];
    needPlan_ = false;
    return true;
}

// ---- driving -----------------------------------------------------------------------------------

void Bot::drive(VehicleController& v, double dt) {
    if (stopInGoal(v)) return;
    const double t = now();
    if (reverseUntil_ > t) return applyIntent(0, 1, reverseSteer_, dt);
    if (casual_) {
        if (!followGuide()) return hold(v);
    } else if (needPlan_) {
        if (t < nextPlanTry_) return hold(v);
        if (!planPath(v)) {
            ++failedPlans_;
            nextPlanTry_ = t + 2;
            if (failedPlans_ >= 3)
                finish(Outcome::Stuck, "no path from " + at(v.object().position()) + " to " + goal_->name + " at " +
                                           at(goal_->point) + ": " + lastPlanProblem_);
            return hold(v);
        }
    }
    if (path_.size() < 2) return hold(v);
    Ahead a;
    if (!lookAhead(v, a)) return hold(v);
    float steer = steering(a);
    float want = speedWanted(a, steer);
    float throttle = 0, brake = 0;
    float err = want - a.speed;
    if (err > 0)
        throttle = std::clamp(0.2f + err * 0.35f, 0.f, 1.f);
    else if (err < -0.7f && a.speed > 0.5f)
        brake = std::clamp(-err * 0.35f, 0.1f, 1.f);
    applyIntent(throttle, brake, steer, dt);
    lastSteer_ = steer;
    if (trace_ && t >= nextTrace_) {
        nextTrace_ = t + 1;
        const NavGrid& grid = casual_ && RouteGuide::instance ? RouteGuide::instance->grid() : planner_.grid();
        std::printf("bot %.1f: at %s %.1f km/h want %.1f steer %.2f, %zu/%zu of the way, %.0f m left, clear %.1f %s\n",
                    t - startTime_, at(v.object().position()).c_str(), a.speed * Kmh, want * Kmh, steer, progress_,
                    path_.size(), a.left, grid.clearanceAt(a.pos), grid.roadAt(a.pos) ? "road" : "off road");
    }
    recover(a, throttle, steer);
}

// In the goal: stop there and let the game take over (a trail coin is driven through).
bool Bot::stopInGoal(VehicleController& v) {
    const double t = now();
    glm::vec2 pos = flat(v.object().position());
    if (!goal_->inside(pos) || testGoal_ || goal_->passThrough) {
        insideSince_ = -1;
        return false;
    }
    if (insideSince_ < 0) insideSince_ = t;
    hold(v);
    delayed_.clear();
    lastProgressTime_ = t;
    // A goal it stands in that stays (it has fired, or is not for now): look for the next.
    if (t - insideSince_ > 6) {
        if (Collider* c = goal_->trigger.get()) visited_.push_back(c);
        goal_.reset();
        path_.clear();
        insideSince_ = -1;
    }
    return true;
}

// Where it is along the way (the nearest point a little ahead of the last one) and the point
// it pursues, its look-ahead of 9 m or so plus 0.6 s of speed from the rear axle.
bool Bot::lookAhead(VehicleController& v, Ahead& a) {
    a.pos = flat(v.object().position());
    a.fwd = flatDir(v.object().forward());
    a.right = glm::vec2(a.fwd.y, -a.fwd.x);
    a.speed = v.forwardSpeed() / Kmh;
    a.rear = a.pos + a.fwd * rig_.pivot;
    progress_ = nav::nearestOnRoute(path_, a.rear, progress_, 40, a.off);
    if (a.off > 12) {
        // Thrown off the way: a plan of its own anew, or the guide's next one.
        needPlan_ = true;
        return false;
    }
    float look = std::clamp(rig_.lookAhead + 0.6f * std::fabs(a.speed), rig_.lookAhead, 22.f);
    a.target = path_.back();
    for (std::size_t k = progress_; k < path_.size(); ++k)
        if (glm::length(path_[k] - a.rear) >= look) {
            a.target = path_[k];
            break;
        }
    glm::vec2 to = a.target - a.rear;
    a.alpha = std::atan2(glm::dot(to, a.right), glm::dot(to, a.fwd));
    a.left = pathLeft_[progress_] + a.off;
    return true;
}

// Pure pursuit from the rear axle, as a share of the lock the speed allows.
float Bot::steering(const Ahead& a) const {
    float dist = std::max(glm::length(a.target - a.rear), 0.5f);
    float delta = rig_.steerSign * std::atan(2 * rig_.wheelBase * std::sin(a.alpha) / dist);
    float share = std::clamp(std::fabs(a.speed * Kmh) / std::max(rig_.presetMaxSpeed, 1.f), 0.f, 1.f);
    float limit = glm::radians(rig_.maxSteer) * (1 - (1 - rig_.steerFactor) * share);
    float steer = std::clamp(delta / std::max(limit, 0.05f), -1.f, 1.f);
    if (std::fabs(a.alpha) > glm::radians(100.f)) steer = (a.alpha > 0 ? 1.f : -1.f) * rig_.steerSign;
    return steer;
}

// The speed: what the curves ahead allow, braking in time, and gently into the goal.
float Bot::speedWanted(const Ahead& a, float steer) const {
    float decel = rig_.trailer ? 1.2f : 1.8f;
    float want = rig_.cruise / Kmh;
    float along = 0;
    for (std::size_t k = progress_; k < path_.size() && along < 120; ++k) {
        if (k > progress_) along += glm::length(path_[k] - path_[k - 1]);
        want = std::min(want, std::sqrt(pathSpeed_[k] * pathSpeed_[k] + 2 * decel * along));
    }
    if (!goal_->passThrough) want = std::min(want, std::sqrt(2.25f + 2 * decel * std::max(0.f, a.left - 2)));
    if (std::fabs(a.alpha) > glm::radians(45.f)) want = std::min(want, 3.f);
    if (std::fabs(steer) > 0.95f) want = std::min(want, std::max(3.f, std::fabs(a.speed) * 0.9f));
    if (casual_) want = std::min(want, CasualTop / Kmh);
    return want;
}

// Progress: the way left grows shorter. Else back off, mark what it ran into, plan again.
void Bot::recover(const Ahead& a, float throttle, float steer) {
    const double t = now();
    if (a.left < bestLeft_ - 1) {
        bestLeft_ = a.left;
        if (a.left < leftAtRecovery_ - 20) recoveriesSinceProgress_ = 0;
        lastProgressTime_ = t;
    }
    // Pressing on and not moving: it ran into something.
    if (throttle > 0.5f && std::fabs(a.speed) < 0.3f) {
        if (blockedSince_ < 0) blockedSince_ = t;
    } else {
        blockedSince_ = -1;
    }
    bool blocked = blockedSince_ >= 0 && t - blockedSince_ > 2;
    if (a.left < bestLeft_ - 1 || (!blocked && t - lastProgressTime_ <= StuckAfter + (rig_.trailer ? 1 : 0))) return;
    blockedSince_ = -1;
    if (recoveriesSinceProgress_++ == 0) {
        leftAtRecovery_ = a.left;
        unseenBlocks_ = 0;
    }
    ++report_.recoveries;
    if (recoveriesSinceProgress_ > MaxRecoveries) {
        std::string why = "no progress at " + at(glm::vec3(a.pos.x, 0, a.pos.y)) + " on the way to " + goal_->name +
                          ", " + fmt(a.left, 0) + " m to go";
        if (unseenBlocks_ * 2 >= recoveriesSinceProgress_)
            why += "; it does not move under the throttle and nothing is in the way (" + std::to_string(unseenBlocks_) +
                   " of " + std::to_string(recoveriesSinceProgress_ - 1) + " tries): held by the game?";
        finish(Outcome::Stuck, why);
        return;
    }
    if (std::fabs(a.speed) < 1.5f) pendingBump_ = a.pos + a.fwd * (rig_.front + 2.f);
    reverseSteer_ = std::fabs(steer) > 0.2f ? -std::copysign(1.f, steer) : (random_() & 1 ? 1.f : -1.f);
    reverseUntil_ = t + ReverseFor;
    needPlan_ = true;
    nextPlanTry_ = 0;
    lastProgressTime_ = t + ReverseFor;
    delayed_.clear();
}

// What it means to do reaches the controls: at once, or for the casual driver a reaction
// later and with an unsteady hand on the wheel.
void Bot::applyIntent(float throttle, float brake, float steer, double dt) {
    if (!casual_) return setIntent(throttle, brake, steer, false);
    std::normal_distribution<float> gauss(0.f, 1.f);
    noise_ +=
        float(-noise_ / CasualNoiseTime * dt + CasualNoise * std::sqrt(2 * dt / CasualNoiseTime) * gauss(random_));
    const double t = now();
    delayed_.push_back({t, throttle, brake, steer});
    std::size_t due = 0;
    while (due + 1 < delayed_.size() && delayed_[due + 1].at <= t - CasualReaction) ++due;
    const Intent& i = delayed_[due];
    if (i.at > t - CasualReaction) {
        setIntent(0, 0, 0, false);  // nothing decided long enough ago yet
    } else {
        // The hand wanders with the speed: lining up with a ramp at a walk, it is steady.
        float calm = std::clamp(std::fabs(vehicle_ ? vehicle_->forwardSpeed() : 0.f) / CasualSteadyBelow, 0.1f, 1.f);
        setIntent(i.throttle, i.brake, std::clamp(i.steer + noise_ * calm, -1.f, 1.f), false);
    }
    delayed_.erase(delayed_.begin(), delayed_.begin() + std::ptrdiff_t(due));
}

}  // namespace hw::bot
