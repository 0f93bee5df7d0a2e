#pragma once
// The level-playing bot: a player that is a program. Each frame it reads what a player sees (the
// vehicle the follow camera is on, where things are, the level's active stage triggers, which
// panels show) and writes only what a player writes: the driving intent through
// VehiclePackage::scripted and clicks on shown, interactable buttons of its panel table.
//
// It plans a path over the map's drivable ground (world/nav_grid.hpp) with A*, follows it by pure
// pursuit with the speed set from the curvature ahead, slows to stop inside the goal, backs off
// and re-plans when it makes no progress, and stands still while the game holds the vehicle.
//
// One bot per engine, an engine system: Bot::attach(engine).start(seconds).

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bot/bot_tables.hpp"
#include "platform/engine.hpp"
#include "platform/ref.hpp"
#include "world/nav_grid.hpp"
#include "world/route.hpp"

namespace hw {
class Button;
class Collider;
class RigidBody;
class VehicleController;
}  // namespace hw

namespace hw::bot {

using nav::GridBounds;
using nav::NavGrid;
using nav::NavShape;
using nav::Planner;
using nav::PlanResult;
using nav::RigNeeds;

enum class Outcome { Playing, Won, Lost, Reached, Stuck };
const char* outcomeName(Outcome o);

struct Report {
    Outcome outcome = Outcome::Playing;
    double seconds = 0;  // game time since the start
    std::string why;     // for stuck: where and why
    glm::vec3 where{0};  // the driven vehicle at the end
    int plans = 0, recoveries = 0, clicks = 0;
    std::string text() const;  // "won in 84.2 s", "stuck after 30.0 s: ..."
};

class Bot : public EngineSystem {
public:
    explicit Bot(Engine& engine);
    ~Bot() override;
    // The engine's bot, added on first use.
    static Bot& attach(Engine& engine);
    static Bot* of(Engine& engine);

    // Plays the current scene until the level is won or lost (or, with a test goal, the goal is
    // reached), or `seconds` of game time pass.
    void start(double seconds);
    void stop();
    bool playing() const { return active_ && report_.outcome == Outcome::Playing; }
    bool finished() const { return report_.outcome != Outcome::Playing; }
    double limitSeconds() const { return limit_; }
    const Report& report() const { return report_; }
    // For tests: drive to this point instead of the level's goals; reaching it ends the run.
    void setTestGoal(std::optional<glm::vec3> point, float radius = 8);
    // The casual driver: at most 40 km/h, a reaction 0.3 s late, an unsteady hand, and it
    // steers only along the route the HUD draws (world/RouteGuide.hpp), never by a plan of its
    // own. Kept across runs until set again.
    void setCasual(bool on) { casual_ = on; }
    bool casual() const { return casual_; }
    // Said once when the run ends (the window prints it).
    std::function<void(const Report&)> onFinished;

    // What the bot is doing, for tests and the benchmark.
    const NavGrid& grid() const { return planner_.grid(); }
    const std::vector<glm::vec2>& path() const { return path_; }
    std::string goalName() const;
    // Wall seconds spent in the bot's own work since the start (planning included).
    double workSeconds() const { return work_; }
    double planSeconds() const { return planWork_; }

    void physicsStep(double dt) override;
    void animate(double dt) override;
    void sceneEnding(Scene&) override;
    void sceneStarted(Scene&) override;

private:
    using Goal = nav::RouteGoal;
    using Rig = nav::RigShape;
    struct ButtonState {
        Ref<Button> button;
        double lookAgain = -1;   // real time of the next look-up while it is missing
        double shownSince = -1;  // real time it was first seen pressable, -1 hidden
        double lastPressed = -1e9;
        double releaseAt = -1;  // while held
    };
    VehicleController* driven() const;
    void readRig(VehicleController& v);
    void updateGoal();
    bool findGoal(Goal& out) const;
    void clickButtons();
    void checkOutcome();
    void finish(Outcome o, std::string why);
    bool planPath(VehicleController& v);
    void tracePlan(const nav::Route& r, glm::vec3 from, bool found);
    bool followGuide();
    // The phases of a step of driving.
    struct Ahead {
        glm::vec2 pos, fwd, right, rear;
        float speed = 0;      // m/s along the vehicle
        float off = 0;        // m from the way
        glm::vec2 target{0};  // the point pursued
        float alpha = 0;      // its bearing
        float left = 0;       // m of way left
    };
    void drive(VehicleController& v, double dt);
    bool stopInGoal(VehicleController& v);
    bool lookAhead(VehicleController& v, Ahead& a);
    float steering(const Ahead& a) const;
    float speedWanted(const Ahead& a, float steer) const;
    void recover(const Ahead& a, float throttle, float steer);
    void applyIntent(float throttle, float brake, float steer, double dt);
    void hold(VehicleController& v);
    void setIntent(float throttle, float brake, float steer, bool handBrake);
    glm::vec2 flat(glm::vec3 p) const { return {p.x, p.z}; }
    double now() const;
    std::string at(glm::vec3 p) const;

    Engine& engine_;
    bool active_ = false;
    double startTime_ = 0, limit_ = 0;
    std::uint64_t startFrame_ = 0;
    Report report_;
    std::optional<glm::vec3> testGoal_;
    float testRadius_ = 8;
    std::mt19937 random_;
    double work_ = 0, planWork_ = 0;
    bool trace_ = false;  // HAULWORKS_BOT_TRACE=1: a line a second of what it does
    double nextTrace_ = 0;

    // The scene as last seen.
    int sceneGeneration_ = 0;
    std::vector<ButtonState> buttons_;
    double nextButtonLook_ = 0;
    Ref<VehicleController> vehicle_;
    VehicleKind kind_ = VehicleKind::Truck;
    Rig rig_;
    std::optional<Goal> goal_;
    double nextGoalScan_ = 0;
    double noGoalSince_ = -1, frozenSince_ = -1;
    std::vector<const Collider*> visited_;  // goals it stood in that did not go away
    double insideSince_ = -1;

    // The map and the way.
    nav::RoutePlanner planner_;
    std::vector<glm::vec2> path_;
    std::vector<float> pathSpeed_;  // m/s allowed at each point by its curvature and ground
    std::vector<float> pathLeft_;   // metres to the path's end
    std::size_t progress_ = 0;      // nearest path point so far
    bool needPlan_ = true;
    double nextPlanTry_ = 0;
    int failedPlans_ = 0;
    std::vector<glm::vec2> bumps_;  // where it ran into something since the goal was set
    std::optional<glm::vec2> pendingBump_;
    int unseenBlocks_ = 0;  // runs into something the map does not show, in this series
    std::string lastPlanProblem_;

    // Progress and getting unstuck.
    double lastProgressTime_ = 0;
    float bestLeft_ = 1e9f;
    double reverseUntil_ = -1;
    double blockedSince_ = -1;
    float reverseSteer_ = 0;
    int recoveriesSinceProgress_ = 0;
    float leftAtRecovery_ = 1e9f;  // the way left at the first recovery of a series
    float lastSteer_ = 0;
    glm::vec3 lastPos_{0};

    // The casual driver.
    bool casual_ = false;
    int guideVersion_ = -1;  // the guide's route last taken
    struct Intent {
        double at;
        float throttle, brake, steer;
    };
    std::vector<Intent> delayed_;  // what it meant to do, applied a reaction later
    float noise_ = 0;              // the hand's unsteadiness, a slow random walk
};

}  // namespace hw::bot
