#pragma once
// The way to the next goal, planned on the map's drivable ground (world/nav_grid.hpp): one
// planner for the bot and for the guide the player follows (world/RouteGuide.hpp).
//
// - The goal: the played level's first active trigger for the vehicle driven (its stage groups
//   in order, then the rest of its root), by the goal rules of each kind of vehicle.
// - The rig: its axles, width, length, turning and the speeds it keeps, read from its preset.
// - The plan: the static map of the scene (built once, shared by every planner of an engine),
//   with what moves or belongs to the level stamped on top, A* and string pulling, and the
//   speed each point of the way allows.

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/ref.hpp"
#include "world/nav_grid.hpp"

namespace hw {
class Collider;
class SceneObject;
class VehicleController;
}  // namespace hw

namespace hw::nav {

enum class VehicleKind { Truck, Tank, Car, Forklift };
const char* kindName(VehicleKind kind);
// The player's garage trucks carry PlayerObjects; the others go by their preset's name.
VehicleKind kindOf(const VehicleController& vehicle);

struct GoalRule {
    VehicleKind kind;
    std::vector<std::string> tags;       // a trigger with one of these tags...
    std::vector<std::string> nameParts;  // ...or whose object's name holds one of these
};
const std::vector<GoalRule>& goalRules();
// Whether a trigger on this object is a goal for a vehicle of this kind.
bool isGoalFor(VehicleKind kind, const SceneObject& trigger);
bool isTrailGoal(VehicleKind kind, const SceneObject& trigger);

struct RouteGoal {
    Ref<Collider> trigger;  // empty for a test goal
    glm::vec3 point{0};
    glm::vec2 half{4};  // half extents of the footprint, along `axisX`, `axisZ`
    glm::vec2 axisX{1, 0}, axisZ{0, 1};
    std::string name;
    bool passThrough = false;  // a coin of a trail: collected on the way, no stop
    bool inside(glm::vec2 p, float margin = 0) const;
};

// The next goal of the played level for a vehicle of this kind, leaving out `passed`; outside
// the play scene the first such trigger of the whole scene. False when there is none.
bool findRouteGoal(Engine& engine, VehicleKind kind, const std::vector<const Collider*>& passed, RouteGoal& out);

struct RigShape {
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
RigShape readRig(Engine& engine, VehicleController& vehicle, VehicleKind kind);

struct Route {
    std::vector<glm::vec2> points;  // world x, z from the rig's front to the goal
    std::vector<float> speed;       // m/s allowed at each point by its curvature and ground
    std::vector<float> left;        // metres to the end
    std::vector<bool> road;
    std::vector<glm::vec2> raw;  // the grid path before smoothing
    int expanded = 0;            // cells searched
    double ms = 0;               // wall time of the plan
    bool empty() const { return points.size() < 2; }
    float length() const { return left.empty() ? 0.f : left.front(); }
};

// The speeds and the distances left of a way, from its curvature: lateral `lateral` m/s^2 in
// turns, `cruise` km/h at most, 30 km/h off the road, 15 km/h where `tight` says so.
void rateRoute(Route& r, float cruise, float lateral, const std::function<bool(glm::vec2)>& tight = nullptr,
               std::size_t slowFrom = std::size_t(-1));
// Where a point stands along a polyline: the nearest point index from `from` on (within
// `window` points) and its distance.
std::size_t nearestOnRoute(const std::vector<glm::vec2>& points, glm::vec2 p, std::size_t from, std::size_t window,
                           float& distance);

// The map of the scene's static colliders, built once per scene for every planner of an engine.
class NavMap : public EngineSystem {
public:
    explicit NavMap(Engine& engine) : engine_(engine) {}
    // Added outside the engine's frame (systems are not to be added while they run): by the
    // bot's attach and the route guide's creation.
    static NavMap& attach(Engine& engine);
    static NavMap* of(Engine& engine);
    // The map, grown to hold both points with room round them.
    const NavGrid& around(glm::vec2 a, glm::vec2 b);
    void sceneEnding(Scene&) override;
    void sceneStarted(Scene&) override { ++generation_; }

private:
    Engine& engine_;
    NavGrid grid_;
    int generation_ = 0, built_ = -1;
};

class RoutePlanner {
public:
    struct Options {
        bool recovering = false;  // backing out of a tight spot: no extra room to turn asked
        // Called with the plan's map before the search: marks what the rig ran into.
        std::function<void(NavGrid&)> mark;
    };
    // Plans from the vehicle's front to the goal. False with `why` when there is no way (or no
    // NavMap attached to the engine).
    bool plan(Engine& engine, VehicleController& vehicle, VehicleKind kind, const RigShape& rig, const RouteGoal& goal,
              const Options& options, Route& out, std::string& why);
    // The map of the last plan (the static map with what stood round it then).
    const NavGrid& grid() const { return grid_; }
    void clear() { grid_ = NavGrid(); }

private:
    NavGrid grid_;
    Planner planner_;
};

}  // namespace hw::nav
