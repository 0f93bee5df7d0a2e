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

namespace hw::bot {

namespace {

// Adds the wall time of a scope to a counter.
struct Timed {
    double& into;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    explicit Timed(double& to) : into(to) {}
    ~Timed() { into += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
};

constexpr float Kmh = 3.6f;
constexpr double GoalScanEvery = 0.25;  // s of game time
constexpr double Reaction = 0.5;        // s a button shows before the bot presses it
constexpr double NoGoalDriving = 30;    // s with the controls in hand and nothing to drive to
constexpr double NoGoalFrozen = 90;     // s held by the game with nothing to drive to
constexpr double StuckAfter = 5;        // s without progress
constexpr double ReverseFor = 3.5;      // s of backing off
constexpr int MaxRecoveries = 6;        // backing off this often without progress: stuck
constexpr float GridMargin = 300;       // m round the start and the goal
constexpr float GridCell = 2;           // m
constexpr float RampRun = 30;           // m of straight run a car takes up to a goal on a deck

float wrap(float a) {
    while (a > glm::pi<float>()) a -= glm::two_pi<float>();
    while (a < -glm::pi<float>()) a += glm::two_pi<float>();
    return a;
}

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

bool underAny(const SceneObject& o, const std::vector<const SceneObject*>& roots) {
    for (const SceneObject* r : roots)
        if (&o == r || o.isDescendantOf(*r)) return true;
    return false;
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

bool Bot::Goal::inside(glm::vec2 p, float margin) const {
    glm::vec2 d = p - glm::vec2(point.x, point.z);
    return std::fabs(glm::dot(d, axisX)) <= half.x + margin && std::fabs(glm::dot(d, axisZ)) <= half.y + margin;
}

Bot::Bot(Engine& engine) : engine_(engine) {
    const char* t = std::getenv("HAULWORKS_BOT_TRACE");
    trace_ = t && *t && *t != '0';
}
Bot::~Bot() = default;

Bot& Bot::attach(Engine& engine) {
    if (Bot* b = engine.system<Bot>()) return *b;
    engine.addSystem(std::make_unique<Bot>(engine));
    return *engine.system<Bot>();
}

Bot* Bot::of(Engine& engine) { return engine.system<Bot>(); }

double Bot::now() const { return engine_.time(); }

std::string Bot::at(glm::vec3 p) const { return "(" + fmt(p.x, 0) + ", " + fmt(p.z, 0) + ")"; }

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
    gridGeneration_ = -1;
    staticGrid_ = NavGrid();
    grid_ = NavGrid();
}

void Bot::sceneStarted(Scene&) { ++sceneGeneration_; }

void Bot::finish(Outcome o, std::string why) {
    if (finished()) return;
    report_.outcome = o;
    report_.why = std::move(why);
    report_.seconds = now() - startTime_;
    if (VehicleController* v = driven()) report_.where = v->object().position();
    stop();
    if (onFinished) onFinished(report_);
}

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
    Rig r;
    kind_ = kindOf(v);
    if (const VehiclePreset* p = v.tuning()) {
        float front = 0, rear = 0;
        int nf = 0, nr = 0;
        float half = 0;
        for (auto& w : p->wheels) {
            if (w.steer)
                front += w.position.z, ++nf;
            else
                rear += w.position.z, ++nr;
            half = std::max(half, std::fabs(w.position.x) + 0.3f);
        }
        if (nf) r.steerAxle = front / float(nf);
        if (nr) r.pivot = rear / float(nr);
        r.wheelBase = std::max(1.f, std::fabs(r.steerAxle - r.pivot));
        r.steerSign = r.steerAxle >= r.pivot ? 1.f : -1.f;
        r.front = std::max(r.steerAxle, r.pivot);
        r.halfWidth = std::max(half, 0.6f);
        r.maxSteer = p->maxSteerAngle;
        r.steerFactor = p->highSpeedSteerFactor;
        r.presetMaxSpeed = p->maxSpeed;
    }
    for (auto* b : v.object().getComponents<BoxCollider>())
        if (!b->isTrigger) {
            r.halfWidth = std::max(r.halfWidth, b->size.x * 0.5f);
            r.length = std::max(r.length, b->size.z);
        }
    if (RigidBody* body = v.body())
        if (VehiclePackage* pkg = VehiclePackage::of(engine_))
            for (Trailer* t : pkg->trailersOf(*body)) {
                r.trailer = true;
                for (auto* b : t->object().getComponents<BoxCollider>())
                    if (!b->isTrigger) {
                        r.halfWidth = std::max(r.halfWidth, b->size.x * 0.5f);
                        r.length += b->size.z;
                    }
            }
    switch (kind_) {
        case VehicleKind::Truck:
            r.cruise = r.trailer ? 55 : 62;
            r.lateral = r.trailer ? 1.6f : 2.2f;
            r.lookAhead = r.trailer ? 9 : 7;
            break;
        case VehicleKind::Car:
            r.cruise = 70, r.lateral = 3, r.lookAhead = 6;
            break;
        case VehicleKind::Tank:
            r.cruise = 38, r.lateral = 2, r.lookAhead = 6;
            break;
        case VehicleKind::Forklift:
            r.cruise = 16, r.lateral = 1.5f, r.lookAhead = 4;
            break;
    }
    r.cruise = std::min(r.cruise, std::max(5.f, v.maxSpeed * 0.9f));
    rig_ = r;
}

bool Bot::findGoal(Goal& out) const {
    std::vector<const SceneObject*> order;
    GamePlayScript* gps = GamePlayScript::instance;
    if (gps) {
        SceneObject* root = gps->Level.get();
        if (!root || !root->activeInHierarchy()) return false;
        // The stage groups in their order, then the rest of the level root.
        for (std::size_t i = 1; i <= 5 && i < root->childCount(); ++i) order.push_back(root->child(i));
        for (std::size_t i = 0; i < root->childCount(); ++i)
            if (i == 0 || i > 5) order.push_back(root->child(i));
    } else {
        Scene& s = engine_.scene();
        for (std::size_t i = 0; i < s.rootCount(); ++i) order.push_back(s.root(i));
    }
    const Collider* found = nullptr;
    bool inStage = false;
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
        if (found || !o.activeInHierarchy()) return;
        if (isGoalFor(kind_, o) || (inStage && isTrailGoal(kind_, o)))
            for (auto* c : o.getComponents<Collider>())
                if (c->isTrigger && c->isActiveAndEnabled() &&
                    std::find(visited_.begin(), visited_.end(), c) == visited_.end()) {
                    found = c;
                    return;
                }
        for (std::size_t i = 0; i < o.childCount() && !found; ++i) walk(*o.child(i));
    };
    for (std::size_t i = 0; i < order.size() && !found; ++i) {
        inStage = gps && i < 5;
        if (order[i]) walk(*order[i]);
    }
    if (!found) return false;
    const SceneObject& o = found->object();
    glm::mat4 m = o.worldMatrix();
    out = Goal();
    out.trigger.reset(const_cast<Collider*>(found));
    out.passThrough = !isGoalFor(kind_, o);
    out.point = glm::vec3(m * glm::vec4(found->center, 1));
    out.name = o.path();
    glm::vec2 ax(m[0].x, m[0].z), az(m[2].x, m[2].z);
    if (auto* b = dynamic_cast<const BoxCollider*>(found)) {
        float lx = glm::length(ax), lz = glm::length(az);
        out.axisX = lx > 1e-5f ? ax / lx : glm::vec2(1, 0);
        out.axisZ = lz > 1e-5f ? az / lz : glm::vec2(0, 1);
        out.half = {b->size.x * 0.5f * lx, b->size.z * 0.5f * lz};
    } else if (auto* s = dynamic_cast<const SphereCollider*>(found)) {
        float r = s->radius * std::max(glm::length(ax), glm::length(az));
        out.half = {r * 0.7f, r * 0.7f};
    } else {
        out.half = {3, 3};
    }
    return true;
}

void Bot::updateGoal() {
    Goal g;
    bool have = false;
    if (testGoal_) {
        g.point = *testGoal_;
        g.half = glm::vec2(testRadius_ * 0.7f);
        g.name = "the test point " + at(*testGoal_);
        have = true;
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

bool Bot::ensureGrid(glm::vec2 a, glm::vec2 b) {
    if (gridGeneration_ == sceneGeneration_ && staticGrid_.bounds().contains(a, 100) &&
        staticGrid_.bounds().contains(b, 100))
        return true;
    GridBounds want{glm::min(a, b) - glm::vec2(GridMargin), glm::max(a, b) + glm::vec2(GridMargin)};
    if (gridGeneration_ == sceneGeneration_ && !staticGrid_.empty()) {
        want.min = glm::min(want.min, staticGrid_.bounds().min);
        want.max = glm::max(want.max, staticGrid_.bounds().max);
    }
    // A few kilometres at most: the maps are 3 km square.
    glm::vec2 size = want.max - want.min;
    if (size.x > 5000 || size.y > 5000) {
        glm::vec2 mid = (a + b) * 0.5f, half = glm::min(size, glm::vec2(5000)) * 0.5f;
        want = {mid - half, mid + half};
    }
    SceneObject* level = GamePlayScript::instance ? GamePlayScript::instance->Level.get() : nullptr;
    auto shapes = collectShapes(
        engine_.scene(), [&](const SceneObject& o) { return &o == level; }, false);
    staticGrid_.build(shapes, want, GridCell);
    gridGeneration_ = sceneGeneration_;
    return true;
}

bool Bot::planPath(VehicleController& v) {
    Timed timed(planWork_);
    glm::vec3 pos = v.object().position();
    glm::vec2 p = flat(pos), fwd = flatDir(v.object().forward());
    glm::vec2 goal = flat(goal_->point);
    // A car's goal up on a deck (a carrier's place) is reached up the ramp behind it: the plan
    // leads to a point that far back along the goal's own facing, then straight on up.
    std::optional<glm::vec2> rampFoot;
    if (kind_ == VehicleKind::Car && goal_->trigger && goal_->point.y > pos.y + 1) {
        rampFoot = goal - goal_->axisZ * RampRun;
        goal = *rampFoot;
    }
    ensureGrid(p, goal);
    grid_ = staticGrid_;
    // What moves or belongs to the level goes on top: other vehicles and bodies, the level's props.
    std::vector<const SceneObject*> rig{&v.object()};
    if (RigidBody* body = v.body())
        for (Trailer* t : VehiclePackage::of(engine_)->trailersOf(*body)) rig.push_back(&t->object());
    auto bodies = collectShapes(
        engine_.scene(), [&](const SceneObject& o) { return underAny(o, rig); }, true);
    // A vehicle standing in the goal is what the goal is about (a trailer to park on), all of it
    // (a ramp up to the deck included).
    std::vector<const void*> inGoal;
    for (const NavShape& s : bodies) {
        glm::vec3 c = glm::vec3(s.world * glm::vec4(s.center, 1));
        if (goal_->inside(flat(c), 2)) inGoal.push_back(s.body);
    }
    std::erase_if(bodies,
                  [&](const NavShape& s) { return std::find(inGoal.begin(), inGoal.end(), s.body) != inGoal.end(); });
    grid_.stamp(bodies);
    SceneObject* level = GamePlayScript::instance ? GamePlayScript::instance->Level.get() : nullptr;
    if (level) grid_.stamp(collectShapes(*level, nullptr, false));
    // A fresh look round: whatever stands near now that the map was made without.
    auto nearby = collectShapes(
        engine_.scene(), [&](const SceneObject& o) { return &o == level; }, false);
    std::erase_if(nearby, [&](const NavShape& s) {
        if (s.kind == NavShape::Plane || s.kind == NavShape::Mesh || s.kind == NavShape::HeightField) return true;
        glm::vec3 c = glm::vec3(s.world * glm::vec4(s.center, 1));
        return glm::length(flat(c) - p) > 60;
    });
    grid_.stamp(nearby);
    // What it ran into and the map does not show (something it cannot see): a small disc there.
    if (pendingBump_) {
        if (grid_.clearanceAt(*pendingBump_) >= rig_.halfWidth + 0.5f) {
            bumps_.push_back(*pendingBump_);
            ++unseenBlocks_;
        }
        pendingBump_.reset();
    }
    for (glm::vec2 b : bumps_) grid_.stampDisc(b, 1.5f);

    RigNeeds needs;
    needs.heuristicWeight = 1.8f;  // a tenth of the search for a way hardly longer
    needs.clearance = rig_.halfWidth + 0.8f;
    needs.comfort = needs.clearance + 3.5f;
    needs.startRelief = std::max(5.f, rig_.length * 0.5f);
    glm::vec2 front = p + fwd * rig_.front;
    // Behind its front the rig stands itself, and a way that turns back there would be tighter
    // than it can turn: a half disc of a few turning circles behind the front is left out, so a
    // way back leads round a block, as a driver would go.
    std::vector<int> behind;
    float turnRadius = rig_.wheelBase / std::tan(glm::radians(std::max(rig_.maxSteer, 10.f)));
    float back = 3 * turnRadius + (rig_.trailer ? 4.f : 0.f);
    back = std::max(back, rig_.length * 0.5f + 2);
    // Room to turn on the way out, unless it is backing out of a tight spot.
    needs.departure = back * 2;
    needs.departureExtra = recoveriesSinceProgress_ ? 0.f : 1.5f;
    {
        glm::ivec2 lo = grid_.cellOf(front - glm::vec2(back)), hi = grid_.cellOf(front + glm::vec2(back));
        for (int z = std::max(lo.y, 0); z <= std::min(hi.y, grid_.height() - 1); ++z)
            for (int x = std::max(lo.x, 0); x <= std::min(hi.x, grid_.width() - 1); ++x) {
                glm::vec2 d = grid_.centre(x, z) - front;
                float ahead = glm::dot(d, fwd);
                if (ahead < -0.5f * grid_.cellSize() && glm::length(d) <= back) behind.push_back(grid_.index(x, z));
            }
    }
    PlanResult r = planner_.plan(grid_, front, goal, needs, behind);
    bool usedBehind = r.found;
    if (trace_)
        std::printf("bot plan from %s to %s: %s, %d cells searched, %.1f ms so far%s%s\n", at(pos).c_str(),
                    at(goal_->point).c_str(), r.found ? "found" : "none", r.expanded,
                    1e3 * std::chrono::duration<double>(std::chrono::steady_clock::now() - timed.start).count(),
                    r.found ? "" : "; ", r.why.c_str());
    if (!r.found) r = planner_.plan(grid_, front, goal, needs);
    ++report_.plans;
    if (!r.found) {
        lastPlanProblem_ = r.why;
        return false;
    }
    if (trace_) {
        std::printf("bot raw:");
        for (std::size_t k = 0; k < std::min<std::size_t>(r.points.size(), 30); ++k)
            std::printf(" (%.0f,%.0f)", r.points[k].x, r.points[k].y);
        std::printf("\n");
    }
    smoothPath(grid_, r, needs, 2, usedBehind ? behind : std::vector<int>());
    std::size_t rampFrom = r.points.size();
    if (rampFoot) {
        for (float d = 2; d < RampRun; d += 2) {
            r.points.push_back(*rampFoot + goal_->axisZ * d);
            r.road.push_back(true);
        }
        r.points.push_back(flat(goal_->point));
        r.road.push_back(true);
    }
    path_ = r.points;
    if (trace_) {
        std::printf("bot path:");
        for (std::size_t k = 0; k < std::min<std::size_t>(path_.size(), 30); ++k)
            std::printf(" (%.0f,%.0f)", path_[k].x, path_[k].y);
        std::printf("\n");
    }
    // The speed each point allows: by the curvature round it, slower off the road and near things.
    std::size_t n = path_.size();
    pathSpeed_.assign(n, rig_.cruise / Kmh);
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t a = k >= 3 ? k - 3 : 0, b = std::min(n - 1, k + 3);
        if (a < k && k < b) {
            glm::vec2 d0 = path_[k] - path_[a], d1 = path_[b] - path_[k];
            float turn = std::fabs(wrap(std::atan2(d1.x, d1.y) - std::atan2(d0.x, d0.y)));
            float len = glm::length(d0) + glm::length(d1);
            float kappa = len > 0.1f ? turn / (0.5f * len) : 0;
            if (kappa > 1e-4f) pathSpeed_[k] = std::min(pathSpeed_[k], std::sqrt(rig_.lateral / kappa));
        }
        if (!r.road[k]) pathSpeed_[k] = std::min(pathSpeed_[k], 30 / Kmh);
        if (grid_.clearanceAt(path_[k]) < needs.clearance + 1) pathSpeed_[k] = std::min(pathSpeed_[k], 15 / Kmh);
        pathSpeed_[k] = std::max(pathSpeed_[k], 2.5f);
        if (k >= rampFrom) pathSpeed_[k] = std::min(pathSpeed_[k], 12 / Kmh);
    }
    pathLeft_.assign(n, 0);
    for (std::size_t k = n - 1; k-- > 0;) pathLeft_[k] = pathLeft_[k + 1] + glm::length(path_[k + 1] - path_[k]);
    progress_ = 0;
    bestLeft_ = pathLeft_[0];
    lastProgressTime_ = now();
    needPlan_ = false;
    failedPlans_ = 0;
    return true;
}

// ---- driving -----------------------------------------------------------------------------------

void Bot::drive(VehicleController& v, double) {
    const double t = now();
    glm::vec3 pos3 = v.object().position();
    glm::vec2 pos = flat(pos3), fwd = flatDir(v.object().forward());
    glm::vec2 right(fwd.y, -fwd.x);
    float speed = v.forwardSpeed() / Kmh;

    // In the goal: stop there and let the game take over (a trail coin is driven through).
    if (goal_->inside(pos) && !testGoal_ && !goal_->passThrough) {
        if (insideSince_ < 0) insideSince_ = t;
        hold(v);
        lastProgressTime_ = t;
        // A goal it stands in that stays (it has fired, or is not for now): look for the next.
        if (t - insideSince_ > 6) {
            if (Collider* c = goal_->trigger.get()) visited_.push_back(c);
            goal_.reset();
            path_.clear();
            insideSince_ = -1;
        }
        return;
    }
    insideSince_ = -1;

    if (reverseUntil_ > t) {
        setIntent(0, 1, reverseSteer_, false);
        return;
    }
    if (needPlan_) {
        if (t < nextPlanTry_) return hold(v);
        if (!planPath(v)) {
            ++failedPlans_;
            nextPlanTry_ = t + 2;
            if (failedPlans_ >= 3)
                finish(Outcome::Stuck, "no path from " + at(pos3) + " to " + goal_->name + " at " + at(goal_->point) +
                                           ": " + lastPlanProblem_);
            return hold(v);
        }
    }
    if (path_.size() < 2) return hold(v);

    // Where it is along the way: the nearest point a little ahead of the last one.
    glm::vec2 rear = pos + fwd * rig_.pivot;
    std::size_t n = path_.size();
    std::size_t bestK = progress_;
    float bestD = 1e9f;
    for (std::size_t k = progress_; k < std::min(n, progress_ + 40); ++k) {
        float d = glm::length(path_[k] - rear);
        if (d < bestD) bestD = d, bestK = k;
    }
    progress_ = bestK;
    if (bestD > 12) {
        needPlan_ = true;  // thrown off the way
        return hold(v);
    }

    // Pure pursuit from the rear axle.
    float look = std::clamp(rig_.lookAhead + 0.6f * std::fabs(speed), rig_.lookAhead, 22.f);
    glm::vec2 target = path_.back();
    for (std::size_t k = progress_; k < n; ++k)
        if (glm::length(path_[k] - rear) >= look) {
            target = path_[k];
            break;
        }
    glm::vec2 to = target - rear;
    float dist = std::max(glm::length(to), 0.5f);
    float alpha = std::atan2(glm::dot(to, right), glm::dot(to, fwd));
    float delta = rig_.steerSign * std::atan(2 * rig_.wheelBase * std::sin(alpha) / dist);
    float share = std::clamp(std::fabs(speed * Kmh) / std::max(rig_.presetMaxSpeed, 1.f), 0.f, 1.f);
    float limit = glm::radians(rig_.maxSteer) * (1 - (1 - rig_.steerFactor) * share);
    float steer = std::clamp(delta / std::max(limit, 0.05f), -1.f, 1.f);
    if (std::fabs(alpha) > glm::radians(100.f)) steer = (alpha > 0 ? 1.f : -1.f) * rig_.steerSign;

    // The speed: what the curves ahead allow, braking in time, and gently into the goal.
    float decel = rig_.trailer ? 1.2f : 1.8f;
    float want = rig_.cruise / Kmh;
    float along = 0;
    for (std::size_t k = progress_; k < n && along < 120; ++k) {
        if (k > progress_) along += glm::length(path_[k] - path_[k - 1]);
        want = std::min(want, std::sqrt(pathSpeed_[k] * pathSpeed_[k] + 2 * decel * along));
    }
    float left = pathLeft_[progress_] + bestD;
    if (!goal_->passThrough) want = std::min(want, std::sqrt(2.25f + 2 * decel * std::max(0.f, left - 2)));
    if (std::fabs(alpha) > glm::radians(45.f)) want = std::min(want, 3.f);
    if (std::fabs(steer) > 0.95f) want = std::min(want, std::max(3.f, std::fabs(speed) * 0.9f));

    float throttle = 0, brake = 0;
    float err = want - speed;
    if (err > 0)
        throttle = std::clamp(0.2f + err * 0.35f, 0.f, 1.f);
    else if (err < -0.7f && speed > 0.5f)
        brake = std::clamp(-err * 0.35f, 0.1f, 1.f);
    setIntent(throttle, brake, steer, false);
    lastSteer_ = steer;
    if (trace_ && t >= nextTrace_) {
        nextTrace_ = t + 1;
        std::printf("bot %.1f: at %s %.1f km/h want %.1f steer %.2f, %zu/%zu of the way, %.0f m left, clear %.1f %s\n",
                    t - startTime_, at(pos3).c_str(), speed * Kmh, want * Kmh, steer, progress_, n, left,
                    grid_.clearanceAt(pos), grid_.roadAt(pos) ? "road" : "off road");
    }

    // Progress: the way left grows shorter. Else back off, mark what it ran into, plan again.
    if (left < bestLeft_ - 1) {
        bestLeft_ = left;
        if (left < leftAtRecovery_ - 20) recoveriesSinceProgress_ = 0;
        lastProgressTime_ = t;
    }
    // Pressing on and not moving: it ran into something.
    if (throttle > 0.5f && std::fabs(speed) < 0.3f) {
        if (blockedSince_ < 0) blockedSince_ = t;
    } else {
        blockedSince_ = -1;
    }
    bool blocked = blockedSince_ >= 0 && t - blockedSince_ > 2;
    if (left >= bestLeft_ - 1 && (blocked || t - lastProgressTime_ > StuckAfter + (rig_.trailer ? 1 : 0))) {
        blockedSince_ = -1;
        if (recoveriesSinceProgress_++ == 0) {
            leftAtRecovery_ = left;
            unseenBlocks_ = 0;
        }
        ++report_.recoveries;
        if (recoveriesSinceProgress_ > MaxRecoveries) {
            std::string why =
                "no progress at " + at(pos3) + " on the way to " + goal_->name + ", " + fmt(left, 0) + " m to go";
            if (unseenBlocks_ * 2 >= recoveriesSinceProgress_)
                why += "; it does not move under the throttle and nothing is in the way (" +
                       std::to_string(unseenBlocks_) + " of " + std::to_string(recoveriesSinceProgress_ - 1) +
                       " tries): held by the game?";
            finish(Outcome::Stuck, why);
            return;
        }
        if (std::fabs(speed) < 1.5f) pendingBump_ = pos + fwd * (rig_.front + 2.f);
        reverseSteer_ = std::fabs(lastSteer_) > 0.2f ? -std::copysign(1.f, lastSteer_) : (random_() & 1 ? 1.f : -1.f);
        reverseUntil_ = t + ReverseFor;
        needPlan_ = true;
        nextPlanTry_ = 0;
        lastProgressTime_ = t + ReverseFor;
    }
}

}  // namespace hw::bot
