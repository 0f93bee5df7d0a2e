#pragma once
// The bot's map: the static colliders of a scene rasterized once into a grid of cells a few
// metres wide (ground height, road, blocked, water and losing zones, clearance to the nearest
// blocked cell), and A* over it for a rig of a given width. Planning is cheap enough to run
// once per goal; the bot re-plans rarely.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hw {
class Collider;
class Scene;
class SceneObject;
}  // namespace hw

namespace hw::nav {

// One collider as the grid sees it: what it is and where, in world space.
struct NavShape {
    enum Kind { Box, Sphere, Capsule, Plane, Mesh, HeightField } kind = Box;
    enum Role {
        Solid,  // blocks where it stands between kerb height and the rig's roof; lower it is ground
        Water,  // a trigger tagged "Water": blocks where the ground lies under its top
        Fail,   // a "LevelFail" zone or solid "ground": losing, always blocked
    } role = Solid;
    bool road = false;                // ground tagged "Road"
    const void* body = nullptr;       // the body the collider belongs to, when it has one
    glm::mat4 world{1};               // the collider's object, scale included
    glm::vec3 center{0}, size{1};     // box centre and full extents (object space)
    float radius = 0.5f, height = 2;  // sphere / capsule
    int direction = 1;                // capsule axis
    std::vector<glm::vec3> vertices;  // mesh, object space (centre applied)
    std::vector<int> triangles;
    std::vector<float> heights;  // height field, rows x columns
    int rows = 0, columns = 0;
    float cellSize = 1;
};

// The colliders of a scene that matter for driving: solid static colliders, water and fail
// zones. `skip` leaves out subtrees (the driven rig, a level root handled apart); `bodies`
// chooses between colliders with no body (false) and colliders of bodies (true).
std::vector<NavShape> collectShapes(const Scene& scene, const std::function<bool(const SceneObject&)>& skip,
                                    bool bodies);
std::vector<NavShape> collectShapes(const SceneObject& root, const std::function<bool(const SceneObject&)>& skip,
                                    bool bodies);
bool shapeOf(const Collider& c, NavShape& out);

struct GridBounds {
    glm::vec2 min{0}, max{0};
    bool contains(glm::vec2 p, float margin = 0) const {
        return p.x >= min.x + margin && p.y >= min.y + margin && p.x <= max.x - margin && p.y <= max.y - margin;
    }
};

class NavGrid {
public:
    enum Flag : std::uint8_t {
        Road = 1,
        Blocked = 2,  // a solid stands there
        WaterCell = 4,
        FailCell = 8,
        Steep = 16,  // ground too steep to drive
        NoGround = 32,
    };
    static constexpr std::uint8_t Impassable = Blocked | WaterCell | FailCell | Steep | NoGround;

    // Rasterizes the shapes over the bounds (x, z) at `cell` metres.
    void build(const std::vector<NavShape>& shapes, GridBounds bounds, float cell = 2);
    // Adds shapes on top (dynamic bodies, a level's own props): blocks their cells and lowers the
    // clearance around them, within `reach` metres.
    void stamp(const std::vector<NavShape>& shapes, float reach = 8);
    // Blocks a disc (an obstacle found by running into it).
    void stampDisc(glm::vec2 at, float radius, float reach = 8);

    bool empty() const { return w_ == 0; }
    int width() const { return w_; }
    int height() const { return h_; }
    float cellSize() const { return cell_; }
    const GridBounds& bounds() const { return bounds_; }
    bool inside(int x, int z) const { return x >= 0 && z >= 0 && x < w_ && z < h_; }
    int index(int x, int z) const { return z * w_ + x; }
    glm::ivec2 cellOf(glm::vec2 p) const;
    glm::vec2 centre(int x, int z) const;
    glm::vec2 centre(int i) const { return centre(i % w_, i / w_); }
    std::uint8_t flags(int i) const { return flags_[i]; }
    float ground(int i) const { return ground_[i]; }
    float clearance(int i) const { return clear_[i]; }
    float roadEdge(int i) const { return roadEdge_[i]; }
    // Flags, clearance, ground at a world point (outside: impassable).
    std::uint8_t flagsAt(glm::vec2 p) const;
    float clearanceAt(glm::vec2 p) const;
    float groundAt(glm::vec2 p) const;
    bool roadAt(glm::vec2 p) const { return flagsAt(p) & Road; }
    std::size_t memoryBytes() const;

private:
    friend class Planner;
    void rasterizeGround(const NavShape& s);
    void rasterizeSolid(const NavShape& s, bool lowPass, std::vector<int>* changed);
    void rasterizeZone(const NavShape& s, std::vector<int>* changed);
    template <class F>
    void footprint(const NavShape& s, F&& visit);
    void computeClearance();
    void lowerClearance(const std::vector<int>& cells, float reach);

    GridBounds bounds_;
    float cell_ = 2;
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> flags_;
    std::vector<float> ground_;
    std::vector<float> clear_;     // metres to the nearest impassable cell (capped)
    std::vector<float> roadEdge_;  // metres to the nearest cell off the road (capped), 0 off it
};

// What the planner asks of the ground for one rig.
struct RigNeeds {
    float clearance = 2.2f;     // metres from the rig's centre line to anything blocked
    float comfort = 6;          // below this clearance a cell costs more
    float offRoadCost = 3.5f;   // per metre, against 1 on a road
    float maxStep = 0.7f;       // metres of height between neighbouring cells
    float startRelief = 5;      // metres round the start where low clearance is allowed
    float departure = 0;        // metres round the start where turning takes more room...
    float departureExtra = 0;   // ...this much more clearance
    float heuristicWeight = 1;  // above 1: fewer cells searched for a way up to that much dearer
};

struct PlanResult {
    bool found = false;
    std::vector<glm::vec2> points;  // world x, z from start to goal
    std::vector<bool> road;         // per point
    int expanded = 0;
    float cost = 0;
    std::string why;  // when not found
};

// A* over a grid, reusing its buffers between plans.
class Planner {
public:
    // `blockedBehind`: cells the rig itself stands on, left out of this plan.
    PlanResult plan(const NavGrid& grid, glm::vec2 from, glm::vec2 to, const RigNeeds& needs,
                    const std::vector<int>& blockedCells = {});
    // The nearest cell to `p` a rig of these needs can stand on, within `radius`; false if none.
    static bool nearestPassable(const NavGrid& grid, glm::vec2 p, float radius, const RigNeeds& needs, glm::vec2& out);

private:
    std::vector<float> g_;
    std::vector<std::uint32_t> seen_;  // generation stamps
    std::vector<std::uint8_t> from_;   // direction to the parent
    std::vector<std::uint8_t> closed_;
    std::vector<std::uint8_t> extra_;  // per-plan blocked cells
    std::uint32_t generation_ = 0;
};

// String-pulls a grid path where the straight line keeps clearance, road and level ground (and
// off the cells left out of its plan), then resamples it every `spacing` metres.
void smoothPath(const NavGrid& grid, PlanResult& path, const RigNeeds& needs, float spacing = 2,
                const std::vector<int>& blockedCells = {});

}  // namespace hw::nav
