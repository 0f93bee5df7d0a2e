/*
 * Finds the next goal trigger for the driven vehicle, plans a drivable way to it and gives each
 * point of that way a speed. The results of findRouteGoal and readRig go into RoutePlanner::plan,
 * which copies the shared grid from NavMap, stamps bodies and level props on the copy, searches,
 * smooths and passes the points to rateRoute. A NavMap must be attached to the engine first, or
 * the plan fails with a reason. Ground positions are vec2 throughout, with world z in the y
 * component.
 */
#include "world/route.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/physics.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/tags.hpp"

namespace hw::nav {

namespace {

// Divides km/h into m/s: 36 km/h is 10 m/s. Speeds in RigShape are km/h, those in Route are m/s.
constexpr float Kmh = 3.6f;
// Leaves ground for a way that has to swing outside the box spanned by start and goal.
constexpr float GridMargin = 300;  // m round the start and the goal
constexpr float GridCell = 2;      // m
constexpr float RampRun = 30;      // m of straight run a car takes up to a goal on a deck

// Needed wherever two headings are subtracted: from -170 to 170 degrees the plain difference is
// 340, the real turn is -20.
float wrap(float a) {
    while (a > glm::pi<float>()) a -= glm::two_pi<float>();
    while (a < -glm::pi<float>()) a += glm::two_pi<float>();
    return a;
}

glm::vec2 flat(glm::vec3 p) { return {p.x, p.z}; }

// A vector that points almost straight up or down has no usable ground direction; +z stands in, so
// the result always has unit length and nothing is divided by zero.
glm::vec2 flatDir(glm::vec3 v) {
    glm::vec2 d(v.x, v.z);
    float l = glm::length(d);
    return l > 1e-5f ? d / l : glm::vec2(0, 1);
}

// A root counts as being under itself.
bool underAny(const SceneObject& o, const std::vector<const SceneObject*>& roots) {
    for (const SceneObject* r : roots)
        if (&o == r || o.isDescendantOf(*r)) return true;
    return false;
}

// Null outside the play scene or while no level is set, so callers test it or merely compare
// against it.
SceneObject* playedLevel() { return GamePlayScript::instance ? GamePlayScript::instance->Level.get() : nullptr; }

}  // namespace

const char* kindName(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Truck:
            return "truck";
        case VehicleKind::Tank:
            return "tank";
        case VehicleKind::Car:
            return "car";
        case VehicleKind::Forklift:
            return "forklift";
    }
    // With no default in the switch, a compiler can warn when a new kind is left without a name.
    return "?";
}

// The components decide before the preset name is looked at, so a vehicle carrying either of them
// is a Truck whatever its preset is called.
VehicleKind kindOf(const VehicleController& v) {
    for (auto& c : v.object().components())
        if (c->className() == "PlayerObjects" || c->className() == "TaxiDoors") return VehicleKind::Truck;
    struct Part {
        const char* part;
        VehicleKind kind;
    };
    // The first part found in the preset name wins, so the order matters: "sports_car" gives Car,
    // and a name holding both "car" and "truck" would give Car too.
    static const Part parts[] = {{"forklift", VehicleKind::Forklift},
                                 {"tank", VehicleKind::Tank},
                                 {"car", VehicleKind::Car},
                                 {"truck", VehicleKind::Truck}};
    for (const Part& p : parts)
        if (v.preset.find(p.part) != std::string::npos) return p.kind;
    return VehicleKind::Truck;
}

// Built on the first call and kept for the life of the program, so the reference may be held. A
// kind can have several rules, as Forklift does, and a match in one of them is enough.
const std::vector<GoalRule>& goalRules() {
    static const std::vector<GoalRule> rules = {
        {VehicleKind::Truck,
         {tags::Finish, tags::Pick, tags::Drop, tags::Cistern, tags::Firetruck, tags::FireCar1, tags::FireCar2,
          tags::Food1, tags::Food2, tags::Food3, tags::OnFork},
         {}},
        // Parking targets of the vehicles a level hands over.
        {VehicleKind::Tank, {tags::TankPark}, {"TankPickup"}},
        {VehicleKind::Car, {tags::Car1Park, tags::Car2Park, tags::Car3Park}, {}},
        // The first-mode forklift job's places (the level lists each trigger before its area).
        {VehicleKind::Forklift, {tags::GoodDrop, tags::GoodDropArea, tags::GoodPick, tags::GoodPickArea}, {}},
        // The second mode's forklift jobs: the load's pick and drop, the ramp's line-up, the park.
        {VehicleKind::Forklift, {tags::Pick, tags::Drop, tags::RampLineUp, tags::ForkPark}, {}},
    };
    return rules;
}

bool isGoalFor(VehicleKind kind, const SceneObject& o) {
    for (const GoalRule& r : goalRules()) {
        if (r.kind != kind) continue;
        if (std::find(r.tags.begin(), r.tags.end(), o.tag()) != r.tags.end()) return true;
        // A substring test, so a numbered copy of an object, its name followed by a suffix, still
        // matches.
        for (auto& part : r.nameParts)
            if (o.name().find(part) != std::string::npos) return true;
    }
    return false;
}

// A coin inside a stage group is a checkpoint of a trail the level leads along, one at a time.
bool isTrailGoal(VehicleKind kind, const SceneObject& o) { return kind == VehicleKind::Truck && o.tag() == tags::Coin; }

// Projects the offset onto the footprint's own axes, which works for a turned box as long as both
// axes have unit length. The edge counts as inside and height is ignored. With a half extent of 4
// and a margin of 2, a point 5 m along axisX passes and one at 6.5 m does not.
bool RouteGoal::inside(glm::vec2 p, float margin) const {
    glm::vec2 d = p - glm::vec2(point.x, point.z);
    return std::fabs(glm::dot(d, axisX)) <= half.x + margin && std::fabs(glm::dot(d, axisZ)) <= half.y + margin;
}

// Walks the objects depth first and stops at the first match, so the order of the hierarchy
// decides which goal comes next. `out` is written only when one is found.
bool findRouteGoal(Engine& engine, VehicleKind kind, const std::vector<const Collider*>& passed, RouteGoal& out) {
    std::vector<const SceneObject*> order;
    GamePlayScript* gps = GamePlayScript::instance;
    if (gps) {
        SceneObject* root = gps->Level.get();
        // While a GamePlayScript exists only its level is searched; a missing or inactive level
        // means no goal, not a search of the whole scene.
        if (!root || !root->activeInHierarchy()) return false;
        // The stage groups in their order, then the rest of the level root.
        for (std::size_t i = 1; i <= 5 && i < root->childCount(); ++i) order.push_back(root->child(i));
        for (std::size_t i = 0; i < root->childCount(); ++i)
            if (i == 0 || i > 5) order.push_back(root->child(i));
    } else {
        Scene& s = engine.scene();
        for (std::size_t i = 0; i < s.rootCount(); ++i) order.push_back(s.root(i));
    }
    const Collider* found = nullptr;
    bool inStage = false;
    // A std::function because the lambda calls itself. An inactive object cuts off its whole
    // branch, and `found` stops every level of the recursion.
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
        if (found || !o.activeInHierarchy()) return;
        if (isGoalFor(kind, o) || (inStage && isTrailGoal(kind, o)))
            for (auto* c : o.getComponents<Collider>())
                if (c->isTrigger && c->isActiveAndEnabled() &&
                    std::find(passed.begin(), passed.end(), c) == passed.end()) {
                    // A trigger in `passed` does not end the search: the walk goes on to the
                    // object's other colliders and then its children.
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
    out = RouteGoal();
    out.trigger.reset(const_cast<Collider*>(found));
    // The match came through either the goal rules or the trail rule, so failing the first means
    // it is a trail coin.
    out.passThrough = !isGoalFor(kind, o);
    // The collider's centre is in the object's own space; the world matrix adds its position,
    // rotation and scale.
    out.point = glm::vec3(m * glm::vec4(found->center, 1));
    out.name = o.path();
    // Matrix columns 0 and 2 are the object's x and z axes in the world, still scaled. Their
    // length on the ground therefore serves as the scale below: a box 8 wide at scale 1.5 gets a
    // half extent of 6.
    glm::vec2 ax(m[0].x, m[0].z), az(m[2].x, m[2].z);
    if (auto* b = dynamic_cast<const BoxCollider*>(found)) {
        float lx = glm::length(ax), lz = glm::length(az);
        out.axisX = lx > 1e-5f ? ax / lx : glm::vec2(1, 0);
        out.axisZ = lz > 1e-5f ? az / lz : glm::vec2(0, 1);
        out.half = {b->size.x * 0.5f * lx, b->size.z * 0.5f * lz};
    } else if (auto* s = dynamic_cast<const SphereCollider*>(found)) {
        float r = s->radius * std::max(glm::length(ax), glm::length(az));
        // A square that just fits in the circle, since 0.7 is close to 1 over the square root of
        // 2: its corners lie at about 0.99 r. The axes stay at their world defaults.
        out.half = {r * 0.7f, r * 0.7f};
    } else {
        out.half = {3, 3};
    }
    return true;
}

// Starts from the defaults in RigShape and overwrites what the preset, the colliders and the
// trailers can tell, so a vehicle without tuning still gets a usable shape.
RigShape readRig(Engine& engine, VehicleController& v, VehicleKind kind) {
    RigShape r;
    if (const VehiclePreset* p = v.tuning()) {
        float front = 0, rear = 0;
        int nf = 0, nr = 0;
        float half = 0;
        for (auto& w : p->wheels) {
            // The steering and the fixed wheels are averaged separately, which reduces any number
            // of axles to one of each.
            if (w.steer)
                front += w.position.z, ++nf;
            else
                rear += w.position.z, ++nr;
            half = std::max(half, std::fabs(w.position.x) + 0.3f);
        }
        if (nf) r.steerAxle = front / float(nf);
        if (nr) r.pivot = rear / float(nr);
        // Kept to at least 1 m because the turning radius and with it the planner's blocked area
        // are worked out from it.
        r.wheelBase = std::max(1.f, std::fabs(r.steerAxle - r.pivot));
        // Negative when the steering axle lies behind the fixed one, as on a forklift.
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
        if (VehiclePackage* pkg = VehiclePackage::of(engine))
            for (Trailer* t : pkg->trailersOf(*body)) {
                r.trailer = true;
                for (auto* b : t->object().getComponents<BoxCollider>())
                    if (!b->isTrigger) {
                        r.halfWidth = std::max(r.halfWidth, b->size.x * 0.5f);
                        // The trailer's boxes add to the length, while the width takes the widest:
                        // a 6 m truck with one 10 m box becomes 16 m long.
                        r.length += b->size.z;
                    }
            }
    switch (kind) {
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
    // Stays a tenth under the vehicle's own top speed, so 50 gives at most 45, but never drops
    // below 5 through that limit.
    r.cruise = std::min(r.cruise, std::max(5.f, v.maxSpeed * 0.9f));
    return r;
}

// Each speed is a limit for its own point only; braking distance is not worked in, so a point
// ahead of a bend can still carry full cruise speed.
void rateRoute(Route& r, float cruise, float lateral, const std::function<bool(glm::vec2)>& tight,
               std::size_t slowFrom) {
    const auto& pts = r.points;
    std::size_t n = pts.size();
    r.speed.assign(n, cruise / Kmh);
    for (std::size_t k = 0; k < n; ++k) {
        // Measures the bend over three points either side, which evens out small kinks. The first
        // and last point have no neighbour on one side and get no curvature limit.
        std::size_t a = k >= 3 ? k - 3 : 0, b = std::min(n - 1, k + 3);
        if (a < k && k < b) {
            glm::vec2 d0 = pts[k] - pts[a], d1 = pts[b] - pts[k];
            float turn = std::fabs(wrap(std::atan2(d1.x, d1.y) - std::atan2(d0.x, d0.y)));
            float len = glm::length(d0) + glm::length(d1);
            // Turn per metre of way. Two legs of 6 m with 0.6 rad between them give 0.6 / 6 = 0.1,
            // and with a lateral of 2.2 the limit is the root of 22, about 4.7 m/s.
            float kappa = len > 0.1f ? turn / (0.5f * len) : 0;
            if (kappa > 1e-4f) r.speed[k] = std::min(r.speed[k], std::sqrt(lateral / kappa));
        }
        if (k < r.road.size() && !r.road[k]) r.speed[k] = std::min(r.speed[k], 30 / Kmh);
        if (tight && tight(pts[k])) r.speed[k] = std::min(r.speed[k], 15 / Kmh);
        // Keeps the vehicle moving through the sharpest bends. The cap for the slow stretch comes
        // after it but is higher, about 3.3 m/s, so the floor still holds.
        r.speed[k] = std::max(r.speed[k], 2.5f);
        if (k >= slowFrom) r.speed[k] = std::min(r.speed[k], 12 / Kmh);
    }
    r.left.assign(n, 0);
    // Summed from the end, where it is 0: gaps of 2 and 3 m give 5, 3, 0.
    for (std::size_t k = n; k-- > 1;) r.left[k - 1] = r.left[k] + glm::length(pts[k] - pts[k - 1]);
}

// The window keeps a follower from jumping to a later leg that happens to pass close by. On a tie
// the earlier point wins.
std::size_t nearestOnRoute(const std::vector<glm::vec2>& pts, glm::vec2 p, std::size_t from, std::size_t window,
                           float& distance) {
    // With `from` past the end the loop never runs: the last index comes back, or 0 for an empty
    // way, with the distance left at 1e9.
    std::size_t best = std::min(from, pts.empty() ? 0 : pts.size() - 1);
    distance = 1e9f;
    for (std::size_t k = from; k < std::min(pts.size(), from + window); ++k) {
        float d = glm::length(pts[k] - p);
        if (d < distance) distance = d, best = k;
    }
    return best;
}

// ---- the map -----------------------------------------------------------------------------------

NavMap& NavMap::attach(Engine& engine) {
    // Calling it again is harmless, as the map already there is returned.
    if (NavMap* m = engine.system<NavMap>()) return *m;
    engine.addSystem(std::make_unique<NavMap>(engine));
    return *engine.system<NavMap>();
}

NavMap* NavMap::of(Engine& engine) { return engine.system<NavMap>(); }

// Changing the generation makes the old grid stale, and dropping the grid frees its memory before
// the next scene.
void NavMap::sceneEnding(Scene&) {
    ++generation_;
    grid_ = NavGrid();
    built_ = -1;
}

// The reference is to the shared grid, which a later call may rebuild; a caller that wants to
// stamp on it or keep it takes a copy.
const NavGrid& NavMap::around(glm::vec2 a, glm::vec2 b) {
    if (built_ == generation_ && grid_.bounds().contains(a, 100) && grid_.bounds().contains(b, 100)) return grid_;
    GridBounds want{glm::min(a, b) - glm::vec2(GridMargin), glm::max(a, b) + glm::vec2(GridMargin)};
    if (built_ == generation_ && !grid_.empty()) {
        // Grows over the ground already covered, so callers with goals far apart do not keep
        // throwing out each other's map.
        want.min = glm::min(want.min, grid_.bounds().min);
        want.max = glm::max(want.max, grid_.bounds().max);
    }
    // A few kilometres at most: the maps are 3 km square.
    glm::vec2 size = want.max - want.min;
    // At 2 m a cell this caps the grid at 2500 cells a side. It is centred on the two points
    // again, and the earlier coverage may be lost.
    if (size.x > 5000 || size.y > 5000) {
        glm::vec2 mid = (a + b) * 0.5f, half = glm::min(size, glm::vec2(5000)) * 0.5f;
        want = {mid - half, mid + half};
    }
    // The level is kept out of the shared map because its props change during play; each plan
    // stamps them on its own copy.
    SceneObject* level = playedLevel();
    auto shapes = collectShapes(
        engine_.scene(), [&](const SceneObject& o) { return &o == level; }, false);
    grid_.build(shapes, want, GridCell);
    built_ = generation_;
    return grid_;
}

// ---- the plan ----------------------------------------------------------------------------------

bool RoutePlanner::plan(Engine& engine, VehicleController& v, VehicleKind kind, const RigShape& rig,
                        const RouteGoal& goalIn, const Options& opt, Route& out, std::string& why) {
    // Replaces `out` only once a way is found, so the caller's previous route survives a failed
    // plan.
    auto started = std::chrono::steady_clock::now();
    glm::vec3 pos = v.object().position();
    glm::vec2 p = flat(pos), fwd = flatDir(v.object().forward());
    glm::vec2 goal = flat(goalIn.point);
    // A car's goal up on a deck (a carrier's place) is reached up the ramp behind it: the plan
    // leads to a point that far back along the goal's own facing, then straight on up.
    std::optional<glm::vec2> rampFoot;
    if (kind == VehicleKind::Car && goalIn.trigger && goalIn.point.y > pos.y + 1) {
        // A goal at z 100 facing +z puts the foot of the ramp at z 70. The search ends there and
        // the last stretch is added by hand.
        rampFoot = goal - goalIn.axisZ * RampRun;
        goal = *rampFoot;
    }
    NavMap* map = NavMap::of(engine);
    if (!map) {
        why = "no map of the scene (NavMap::attach)";
        return false;
    }
    // A copy, so that the stamps and marks below never reach the map other planners share.
    grid_ = map->around(p, goal);
    // What moves or belongs to the level goes on top: other vehicles and bodies, the level's props.
    std::vector<const SceneObject*> rigObjects{&v.object()};
    VehiclePackage* pkg = VehiclePackage::of(engine);
    if (RigidBody* body = v.body(); body && pkg)
        for (Trailer* t : pkg->trailersOf(*body)) rigObjects.push_back(&t->object());
    // The rig and its trailers are left out, or they would block the very cells the way starts
    // from.
    auto bodies = collectShapes(
        engine.scene(), [&](const SceneObject& o) { return underAny(o, rigObjects); }, true);
    // A vehicle standing in the goal is what the goal is about (a trailer to park on), all of it
    // (a ramp up to the deck included).
    std::vector<const void*> inGoal;
    for (const NavShape& s : bodies) {
        glm::vec3 c = glm::vec3(s.world * glm::vec4(s.center, 1));
        // Remembers the body, not the shape, so one part centred in the goal frees every shape of
        // that body.
        if (goalIn.inside(flat(c), 2)) inGoal.push_back(s.body);
    }
    std::erase_if(bodies,
                  [&](const NavShape& s) { return std::find(inGoal.begin(), inGoal.end(), s.body) != inGoal.end(); });
    grid_.stamp(bodies);
    SceneObject* level = playedLevel();
    if (level) grid_.stamp(collectShapes(*level, nullptr, false));
    // A fresh look round: whatever stands near now that the map was made without.
    auto nearby = collectShapes(
        engine.scene(), [&](const SceneObject& o) { return &o == level; }, false);
    std::erase_if(nearby, [&](const NavShape& s) {
        // Broad ground shapes are dropped from this pass. For the rest the distance is taken to
        // the centre, so a long box whose middle is over 60 m away is left out even if its end is
        // near.
        if (s.kind == NavShape::Plane || s.kind == NavShape::Mesh || s.kind == NavShape::HeightField) return true;
        glm::vec3 c = glm::vec3(s.world * glm::vec4(s.center, 1));
        return glm::length(flat(c) - p) > 60;
    });
    grid_.stamp(nearby);
    // Runs after all stamping and before the search, so what the caller marks is the last word on
    // the grid.
    if (opt.mark) opt.mark(grid_);

    RigNeeds needs;
    needs.heuristicWeight = 1.8f;  // a tenth of the search for a way hardly longer
    // For a half width of 1.2 m this asks for 2 m of clearance and prefers 5.5 m; further down,
    // points with less than 3 m count as tight.
    needs.clearance = rig.halfWidth + 0.8f;
    needs.comfort = needs.clearance + 3.5f;
    needs.startRelief = std::max(5.f, rig.length * 0.5f);
    glm::vec2 front = p + fwd * rig.front;
    // Behind its front the rig stands itself, and a way that turns back there would be tighter
    // than it can turn: a half disc of a few turning circles behind the front is left out, so a
    // way back leads round a block, as a driver would go.
    std::vector<int> behind;
    // Wheelbase over the tangent of the steering angle: 4 m at 35 degrees gives about 5.7 m, so
    // `back` is about 17 m, or 21 m with a trailer. The floor of 10 degrees avoids dividing by a
    // tangent near zero.
    float turnRadius = rig.wheelBase / std::tan(glm::radians(std::max(rig.maxSteer, 10.f)));
    float back = 3 * turnRadius + (rig.trailer ? 4.f : 0.f);
    back = std::max(back, rig.length * 0.5f + 2);
    // Room to turn on the way out, unless it is backing out of a tight spot.
    needs.departure = back * 2;
    needs.departureExtra = opt.recovering ? 0.f : 1.5f;
    {
        glm::ivec2 lo = grid_.cellOf(front - glm::vec2(back)), hi = grid_.cellOf(front + glm::vec2(back));
        for (int z = std::max(lo.y, 0); z <= std::min(hi.y, grid_.height() - 1); ++z)
            for (int x = std::max(lo.x, 0); x <= std::min(hi.x, grid_.width() - 1); ++x) {
                glm::vec2 d = grid_.centre(x, z) - front;
                float ahead = glm::dot(d, fwd);
                // The slack of half a cell leaves the cells beside the front open, so the search
                // can still leave its start sideways.
                if (ahead < -0.5f * grid_.cellSize() && glm::length(d) <= back) behind.push_back(grid_.index(x, z));
            }
    }
    PlanResult r = planner_.plan(grid_, front, goal, needs, behind);
    // Noted before `r` may be overwritten, because the smoothing has to respect the same blocked
    // cells as the search that succeeded.
    bool usedBehind = r.found;
    int expanded = r.expanded;
    // A second try with the ground behind open, for places such as a dead end where the only way
    // out leads back.
    if (!r.found) r = planner_.plan(grid_, front, goal, needs);
    expanded += r.expanded;
    if (!r.found) {
        why = r.why;
        return false;
    }
    out = Route();
    out.raw = r.points;
    out.expanded = expanded;
    smoothPath(grid_, r, needs, 2, usedBehind ? behind : std::vector<int>());
    // The index of the first ramp point, where the slow stretch begins. Without a ramp it equals
    // the number of points, so no point is slowed.
    std::size_t rampFrom = r.points.size();
    if (rampFoot) {
        // Adds points at 2 to 28 m, then the goal itself at 30. Each push to `points` needs its
        // partner in `road`, as the two are read by the same index.
        for (float d = 2; d < RampRun; d += 2) {
            r.points.push_back(*rampFoot + goalIn.axisZ * d);
            r.road.push_back(true);
        }
        r.points.push_back(flat(goalIn.point));
        r.road.push_back(true);
    }
    out.points = std::move(r.points);
    out.road = std::move(r.road);
    float tightBelow = needs.clearance + 1;
    rateRoute(
        out, rig.cruise, rig.lateral, [&](glm::vec2 q) { return grid_.clearanceAt(q) < tightBelow; }, rampFrom);
    out.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return true;
}

}  // namespace hw::nav
