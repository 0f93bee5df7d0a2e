#pragma once
// The level-playing bot: a player that is a program. Each frame it reads what a player sees (the
// vehicle the follow camera is on, where things are, the level's active stage triggers, which
// panels show) and writes only what a player writes: the driving intent through
// VehiclePackage::scripted and clicks on shown, interactable buttons of its panel table.
//
// It plans a path over the map's drivable ground (bot/nav_grid.hpp) with A*, follows it by pure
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
#include "bot/nav_grid.hpp"
#include "platform/engine.hpp"
#include "platform/ref.hpp"

namespace hw {
class Button;
class Collider;
class RigidBody;
class VehicleController;
}  // namespace hw

namespace hw::bot {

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
    // Said once when the run ends (the window prints it).
    std::function<void(const Report&)> onFinished;

    // What the bot is doing, for tests and the benchmark.
    const NavGrid& grid() const { return grid_; }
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
    struct Goal {
        Ref<Collider> trigger;  // empty for a test goal
        glm::vec3 point{0};
        glm::vec2 half{4};  // half extents of the footprint, along `axisX`, `axisZ`
        glm::vec2 axisX{1, 0}, axisZ{0, 1};
        std::string name;
        bool passThrough = false;  // a coin of a trail: collected on the way, no stop
        bool inside(glm::vec2 p, float margin = 0) const;
    };
    struct ButtonState {
        Ref<Button> button;
        double lookAgain = -1;   // real time of the next look-up while it is missing
        double shownSince = -1;  // real time it was first seen pressable, -1 hidden
        double lastPressed = -1e9;
        double releaseAt = -1;  // while held
    };
    struct Rig {
        // Along the vehicle, m: the axle that does not steer (pure pursuit's pivot), the one that
        // does (behind it on a forklift: steering then turns the other way), the front.
        float pivot = -2, steerAxle = 2, front = 2.5f, wheelBase = 4;
        float steerSign = 1;
        float halfWidth = 1.2f, length = 6;
        float maxSteer = 35, steerFactor = 0.35f, presetMaxSpeed = 80;  // degrees, share, km/h
        float cruise = 60;                                              // km/h on a straight road
        float lateral = 2;                                              // m/s^2 in turns
        float lookAhead = 8;                                            // m at a standstill
        bool trailer = false;
    };

    VehicleController* driven() const;
    void readRig(VehicleController& v);
    void updateGoal();
    bool findGoal(Goal& out) const;
    void clickButtons();
    void checkOutcome();
    void finish(Outcome o, std::string why);
    bool ensureGrid(glm::vec2 a, glm::vec2 b);
    bool planPath(VehicleController& v);
    void drive(VehicleController& v, double dt);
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
    NavGrid staticGrid_, grid_;
    int gridGeneration_ = -1;
    Planner planner_;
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
};

}  // namespace hw::bot
