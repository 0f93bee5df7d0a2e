/*
 * Turns colliders into a grid a vehicle can plan over, then finds and smooths routes on it.
 * collectShapes walks the objects and shapeOf converts each collider; NavGrid::build lays the
 * shapes down as heights and flags, from which the clearances are computed. Later stamps only add
 * flags and lower clearances, so taking one back needs a new build. Planner::plan reads the
 * finished grid and returns cell centres, which smoothPath straightens and spaces out, given the
 * same needs and left-out cells. Throughout, the y of a glm::vec2 or ivec2 is world z.
 */
#include "world/nav_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "shell/tags.hpp"

namespace hw::nav {

namespace {

// Marks a cell with no surface yet. It lies far below real heights, so the first std::max with a
// surface replaces it, and it is only assigned, not computed, which is why later tests may compare
// it with ==.
constexpr float NoHeight = -1e9f;
constexpr float Kerb = 0.45f;       // solids up to this high above the ground are driven over
constexpr float Roof = 4.3f;        // solids whose bottom lies above this leave room under them
constexpr float ClearanceCap = 30;  // metres

// The collider's own attached body comes first; failing that, the nearest one on its object or up
// the parent chain. A null result is what makes a collider static for collect.
const RigidBody* bodyAbove(const Collider& c) {
    if (RigidBody* rb = c.attachedRigidBody()) return rb;
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        if (auto* rb = o->getComponent<RigidBody>()) return rb;
    return nullptr;
}

// Positive when b points counter-clockwise from a. hull, inPolygon and the triangle weights in
// rasterizeGround rely on this sign.
float cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Andrew's monotone chain; counter-clockwise.
std::vector<glm::vec2> hull(std::vector<glm::vec2> p) {
    // The chain needs its points ordered by x, then y; equal points end up next to each other,
    // where the <= 0 tests below drop them.
    std::sort(p.begin(), p.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    // Room for the lower and the upper chain together, before the surplus is cut off.
    std::vector<glm::vec2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross2(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
        h[k++] = p[i];
    }
    // The way back builds the upper chain. t keeps the pops from eating into the finished lower
    // chain, whose last point is shared by both.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross2(h[k - 1] - h[k - 2], p[i - 1] - h[k - 2]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry goes. An upright box
    // brings eight corners in four coinciding pairs and leaves four; a box flattened to a line
    // leaves two, which inPolygon handles apart.
    h.resize(k - 1);
    return h;
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment of no length would divide by zero; t = 0 then measures to the point a, which is
    // how a sphere's footprint works.
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + ab * t));
}

// Inside a convex counter-clockwise polygon, or within `pad` of its outline.
bool inPolygon(const std::vector<glm::vec2>& poly, glm::vec2 p, float pad) {
    if (poly.size() == 1) return glm::length(p - poly[0]) <= pad;
    if (poly.size() == 2) return segmentDistance(p, poly[0], poly[1]) <= pad;
    bool inside = true;
    // With counter-clockwise winding a point to the right of any edge is outside. Points on an
    // edge give 0 and count as inside.
    for (std::size_t i = 0; i < poly.size(); ++i)
        if (cross2(poly[(i + 1) % poly.size()] - poly[i], p - poly[i]) < 0) inside = false;
    if (inside) return true;
    for (std::size_t i = 0; i < poly.size(); ++i)
        if (segmentDistance(p, poly[i], poly[(i + 1) % poly.size()]) <= pad) return true;
    return false;
}

glm::vec3 transformPoint(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1)); }

// Distances in cells from every cell to the nearest source cell: the two-pass 3-4 chamfer
// transform, within a few percent of the Euclidean distance and a linear walk of memory.
void distanceTransform(int w, int h, const std::vector<std::uint8_t>& source, std::vector<float>& out, float cap) {
    // Stands for unreached and still fits 16 bits. The sum in relax is worked out as int, so 60000
    // + 4 cannot wrap, and it is stored only when smaller.
    const std::uint16_t far = 60000;
    std::vector<std::uint16_t> d(source.size());
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = source[i] ? 0 : far;
    auto relax = [](std::uint16_t& at, std::uint16_t from, std::uint16_t step) {
        if (from + step < at) at = std::uint16_t(from + step);
    };
    // The first pass carries distances right and down the rows from neighbours already final for
    // this pass; the second brings them back from the other side. Either alone would miss sources
    // lying behind it.
    for (int z = 0; z < h; ++z) {
        std::uint16_t* row = &d[std::size_t(z) * std::size_t(w)];
        const std::uint16_t* up = z > 0 ? row - w : nullptr;
        for (int x = 0; x < w; ++x) {
            if (x > 0) relax(row[x], row[x - 1], 3);
            if (up) {
                relax(row[x], up[x], 3);
                if (x > 0) relax(row[x], up[x - 1], 4);
                if (x + 1 < w) relax(row[x], up[x + 1], 4);
            }
        }
    }
    for (int z = h - 1; z >= 0; --z) {
        std::uint16_t* row = &d[std::size_t(z) * std::size_t(w)];
        const std::uint16_t* down = z + 1 < h ? row + w : nullptr;
        for (int x = w - 1; x >= 0; --x) {
            if (x + 1 < w) relax(row[x], row[x + 1], 3);
            if (down) {
                relax(row[x], down[x], 3);
                if (x + 1 < w) relax(row[x], down[x + 1], 4);
                if (x > 0) relax(row[x], down[x - 1], 4);
            }
        }
    }
    out.resize(d.size());
    // Steps were counted as 3 straight and 4 diagonal, so dividing by 3 gives cells: three across
    // and one up is 4 + 3 + 3 = 10, or 3.33 against a true 3.16. Without any source the value
    // stays at 60000 and the cap applies.
    for (std::size_t i = 0; i < d.size(); ++i) out[i] = std::min(float(d[i]) / 3.f, cap);
}

// The shadow of a box, sphere or capsule on the ground plane with its height span. An empty poly
// is what tells the round kind from the polygon kind, and lo and hi bound the cells worth testing.
struct Footprint {
    std::vector<glm::vec2> poly;  // convex, world x z (empty for a round one)
    glm::vec2 a{0}, b{0};         // round ones: a segment (a point for a sphere) ...
    float radius = 0;             // ... and its radius
    float ymin = 0, ymax = 0;
    glm::vec2 lo{0}, hi{0};
};

bool footprintOf(const NavShape& s, Footprint& f) {
    switch (s.kind) {
        case NavShape::Box: {
            std::vector<glm::vec2> corners;
            f.ymin = 1e9f, f.ymax = -1e9f;
            for (int i = 0; i < 8; ++i) {
                // The bits of i choose the signs: 5 is binary 101 and gives +x, -y, +z.
                // Transforming each corner before projecting lets tilted boxes cast their true
                // outline.
                glm::vec3 c = s.center + 0.5f * s.size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
                glm::vec3 w = transformPoint(s.world, c);
                corners.push_back({w.x, w.z});
                f.ymin = std::min(f.ymin, w.y), f.ymax = std::max(f.ymax, w.y);
            }
            f.poly = hull(corners);
            break;
        }
        case NavShape::Sphere:
        case NavShape::Capsule: {
            // The lengths of the matrix columns are the scale along each axis, whatever the
            // rotation.
            glm::vec3 scale(glm::length(glm::vec3(s.world[0])), glm::length(glm::vec3(s.world[1])),
                            glm::length(glm::vec3(s.world[2])));
            glm::vec3 c = transformPoint(s.world, s.center);
            if (s.kind == NavShape::Sphere) {
                // A sphere stays round under uneven scale, so the largest factor is taken and the
                // footprint errs on the wide side.
                f.radius = s.radius * std::max({scale.x, scale.y, scale.z});
                f.a = f.b = {c.x, c.z};
                f.ymin = c.y - f.radius, f.ymax = c.y + f.radius;
            } else {
                int d = std::clamp(s.direction, 0, 2);
                // The radius scales with the two axes across the capsule, not with the one along
                // it.
                float across = d == 0   ? std::max(scale.y, scale.z)
                               : d == 1 ? std::max(scale.x, scale.z)
                                        : std::max(scale.x, scale.y);
                f.radius = s.radius * across;
                glm::vec3 axis(0);
                // The height includes both round caps, so height 2 with radius 0.5 leaves end
                // points 0.5 either side of the centre. A capsule shorter than its diameter clamps
                // to 0 and acts as a sphere.
                axis[d] = std::max(s.height * 0.5f - s.radius, 0.f);
                glm::vec3 e0 = transformPoint(s.world, s.center + axis), e1 = transformPoint(s.world, s.center - axis);
                f.a = {e0.x, e0.z}, f.b = {e1.x, e1.z};
                f.ymin = std::min(e0.y, e1.y) - f.radius, f.ymax = std::max(e0.y, e1.y) + f.radius;
            }
            break;
        }
        default:
            // Planes, meshes and height fields have no footprint; build gives them to
            // rasterizeGround instead.
            return false;
    }
    if (!f.poly.empty()) {
        f.lo = f.hi = f.poly[0];
        for (auto p : f.poly) f.lo = glm::min(f.lo, p), f.hi = glm::max(f.hi, p);
    } else {
        f.lo = glm::min(f.a, f.b) - glm::vec2(f.radius);
        f.hi = glm::max(f.a, f.b) + glm::vec2(f.radius);
    }
    return true;
}

bool inFootprint(const Footprint& f, glm::vec2 p, float pad) {
    if (!f.poly.empty()) return inPolygon(f.poly, p, pad);
    return segmentDistance(p, f.a, f.b) <= f.radius + pad;
}

void collect(const SceneObject& o, const std::function<bool(const SceneObject&)>& skip, bool bodies,
             std::vector<NavShape>& out) {
    // An inactive or skipped object ends the walk here, so its children are left out with it.
    if (!o.activeInHierarchy() || (skip && skip(o))) return;
    for (auto& c : o.components()) {
        auto* col = dynamic_cast<Collider*>(c.get());
        if (!col || !col->isActiveAndEnabled()) continue;
        const void* body = bodyAbove(*col);
        // Each call gathers one side only: colliders without a body for the lasting map, or those
        // with one for stamping.
        if ((body != nullptr) != bodies) continue;
        // Triggers that belong to bodies are not zones of the map.
        if (bodies && col->isTrigger) continue;
        NavShape s;
        // Kept as a plain pointer without ownership; shapeOf does not set it.
        s.body = body;
        if (shapeOf(*col, s)) out.push_back(std::move(s));
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), skip, bodies, out);
}

}  // namespace

// Fills in only the fields its kind uses, so pass a fresh NavShape. On false the shape may be half
// written and must be dropped, as collect does.
bool shapeOf(const Collider& c, NavShape& s) {
    const std::string& tag = c.tag();
    // Of the triggers only water and fail zones concern driving; any other would block cells that
    // a vehicle can pass through.
    if (c.isTrigger) {
        if (tag == tags::Water)
            s.role = NavShape::Water;
        else if (tag == tags::LevelFail)
            s.role = NavShape::Fail;
        else
            return false;
    } else {
        // A solid surface can be a losing one too: tagged Ground or LevelFail it takes the Fail
        // role, and so does not serve as drivable ground.
        s.role = (tag == tags::Ground || tag == tags::LevelFail) ? NavShape::Fail : NavShape::Solid;
        s.road = tag == tags::Road;
    }
    s.world = c.object().worldMatrix();
    s.center = c.center;
    if (auto* b = dynamic_cast<const BoxCollider*>(&c)) {
        s.kind = NavShape::Box;
        s.size = b->size;
    } else if (auto* sp = dynamic_cast<const SphereCollider*>(&c)) {
        s.kind = NavShape::Sphere;
        s.radius = sp->radius;
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        s.kind = NavShape::Capsule;
        s.radius = cap->radius;
        s.height = cap->height;
        s.direction = cap->direction;
    } else if (auto* g = dynamic_cast<const GroundCollider*>(&c)) {
        // A trigger of the ground type has no footprint to mark as a zone.
        if (c.isTrigger) return false;
        if (g->shape == "mesh") {
            s.kind = NavShape::Mesh;
            s.vertices = g->vertices;
            s.triangles = g->triangles;
        } else if (g->shape == "heightfield") {
            s.kind = NavShape::HeightField;
            s.heights = g->heights;
            s.rows = g->rows;
            s.columns = g->columns;
            s.cellSize = g->cellSize;
        } else {
            s.kind = NavShape::Plane;
        }
    } else {
        return false;
    }
    return true;
}

std::vector<NavShape> collectShapes(const Scene& scene, const std::function<bool(const SceneObject&)>& skip,
                                    bool bodies) {
    std::vector<NavShape> out;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) collect(*scene.root(i), skip, bodies, out);
    return out;
}

std::vector<NavShape> collectShapes(const SceneObject& root, const std::function<bool(const SceneObject&)>& skip,
                                    bool bodies) {
    std::vector<NavShape> out;
    collect(root, skip, bodies, out);
    return out;
}

// ---- the grid --------------------------------------------------------------------------------

glm::ivec2 NavGrid::cellOf(glm::vec2 p) const {
    // floor, not a plain cast: half a metre left of the minimum with 2 m cells is -0.25, which
    // floor makes -1 and so outside, while a cast would give cell 0. The result may lie outside
    // the grid; check it with inside.
    return {static_cast<int>(std::floor((p.x - bounds_.min.x) / cell_)),
            static_cast<int>(std::floor((p.y - bounds_.min.y) / cell_))};
}

glm::vec2 NavGrid::centre(int x, int z) const {
    return {bounds_.min.x + (float(x) + 0.5f) * cell_, bounds_.min.y + (float(z) + 0.5f) * cell_};
}

std::uint8_t NavGrid::flagsAt(glm::vec2 p) const {
    glm::ivec2 c = cellOf(p);
    // Outside the grid counts as no ground, so paths checked point by point cannot leave the map.
    return inside(c.x, c.y) ? flags_[std::size_t(index(c.x, c.y))] : std::uint8_t(NoGround);
}

float NavGrid::clearanceAt(glm::vec2 p) const {
    glm::ivec2 c = cellOf(p);
    return inside(c.x, c.y) ? clear_[std::size_t(index(c.x, c.y))] : 0.f;
}

float NavGrid::groundAt(glm::vec2 p) const {
    glm::ivec2 c = cellOf(p);
    return inside(c.x, c.y) ? ground_[std::size_t(index(c.x, c.y))] : NoHeight;
}

std::size_t NavGrid::memoryBytes() const {
    return flags_.size() + (ground_.size() + clear_.size() + roadEdge_.size()) * sizeof(float);
}

// Calls visit with the index of each cell the shape covers, clipped to the grid.
template <class F>
void NavGrid::footprint(const NavShape& s, F&& visit) {
    Footprint f;
    if (!footprintOf(s, f)) return;
    // Half a cell of padding keeps thin solids from slipping between cell centres: with 2 m cells,
    // a 0.2 m wall midway between two centres is 0.9 m from both and marks both.
    float pad = cell_ * 0.5f;
    glm::ivec2 a = cellOf(f.lo - glm::vec2(pad)), b = cellOf(f.hi + glm::vec2(pad));
    a = glm::max(a, glm::ivec2(0));
    b = glm::min(b, glm::ivec2(w_ - 1, h_ - 1));
    for (int z = a.y; z <= b.y; ++z)
        for (int x = a.x; x <= b.x; ++x)
            if (inFootprint(f, centre(x, z), pad)) visit(index(x, z), f);
}

void NavGrid::rasterizeGround(const NavShape& s) {
    // A plane is taken as level and endless, at the height of its centre, so it reaches the whole
    // grid.
    if (s.kind == NavShape::Plane) {
        float y = transformPoint(s.world, s.center).y;
        for (std::size_t i = 0; i < ground_.size(); ++i) {
            ground_[i] = std::max(ground_[i], y);
            if (s.road) flags_[i] |= Road;
        }
        return;
    }
    if (s.kind == NavShape::Mesh) {
        std::vector<glm::vec3> v;
        v.reserve(s.vertices.size());
        for (auto p : s.vertices) v.push_back(transformPoint(s.world, s.center + p));
        for (std::size_t t = 0; t + 2 < s.triangles.size(); t += 3) {
            glm::vec3 p0 = v[std::size_t(s.triangles[t])], p1 = v[std::size_t(s.triangles[t + 1])],
                      p2 = v[std::size_t(s.triangles[t + 2])];
            glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
            float len = glm::length(n);
            if (len < 1e-6f) continue;
            // The upward part of the unit normal is the cosine of the slope, so below 0.8 means
            // steeper than about 37 degrees. fabs makes the winding of the triangle irrelevant.
            bool steep = std::fabs(n.y) / len < 0.8f;
            glm::vec2 a(p0.x, p0.z), b(p1.x, p1.z), c(p2.x, p2.z);
            float area = cross2(b - a, c - a);
            // Upright triangles have no area seen from above, and the weights below divide by it.
            if (std::fabs(area) < 1e-6f) continue;
            glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
            glm::ivec2 ca = glm::max(cellOf(lo), glm::ivec2(0)), cb = glm::min(cellOf(hi), glm::ivec2(w_ - 1, h_ - 1));
            for (int z = ca.y; z <= cb.y; ++z)
                for (int x = ca.x; x <= cb.x; ++x) {
                    glm::vec2 p = centre(x, z);
                    // Barycentric weights of the cell centre. The area keeps its sign, so either
                    // winding gives positive weights inside, and they then blend the corner
                    // heights.
                    float w0 = cross2(b - p, c - p) / area, w1 = cross2(c - p, a - p) / area, w2 = 1 - w0 - w1;
                    // A little slack, so that a centre exactly on an edge shared by two triangles
                    // is not lost to rounding in both.
                    const float e = -1e-4f;
                    if (w0 < e || w1 < e || w2 < e) continue;
                    float y = w0 * p0.y + w1 * p1.y + w2 * p2.y;
                    std::size_t i = std::size_t(index(x, z));
                    if (steep) {
                        // A steep face counts only where it rises more than a kerb above the
                        // ground found so far; it sets the flag but does not become ground, so the
                        // result depends on the order of the surfaces.
                        if (y > ground_[i] + Kerb) flags_[i] |= Steep;
                        continue;
                    }
                    // Surfaces within 5 cm still pass, so a road laid almost flush with the
                    // terrain marks its cells as road even when it lies slightly lower.
                    if (y < ground_[i] - 0.05f) continue;  // under another surface
                    ground_[i] = std::max(ground_[i], y);
                    if (s.road) flags_[i] |= Road;
                }
        }
        return;
    }
    // Slopes need neighbours both ways, and a height list shorter than rows times columns would be
    // read past its end; such fields are left out.
    if (s.kind == NavShape::HeightField && s.rows > 1 && s.columns > 1 &&
        s.heights.size() >= std::size_t(s.rows) * std::size_t(s.columns)) {
        glm::mat4 inv = glm::inverse(s.world);
        glm::vec3 scale(glm::length(glm::vec3(s.world[0])), glm::length(glm::vec3(s.world[1])),
                        glm::length(glm::vec3(s.world[2])));
        float halfX = 0.5f * float(s.columns - 1) * s.cellSize, halfZ = 0.5f * float(s.rows - 1) * s.cellSize;
        glm::vec3 o = transformPoint(s.world, s.center);
        for (int z = 0; z < h_; ++z)
            for (int x = 0; x < w_; ++x) {
                glm::vec2 p = centre(x, z);
                glm::vec3 local = transformPoint(inv, {p.x, o.y, p.y}) - s.center;
                // Sample coordinates with the field centred on its object: 5 columns at 1 m make
                // halfX 2, so local x of -2 is column 0 and +2 is column 4.
                float fx = (local.x + halfX) / s.cellSize, fz = (local.z + halfZ) / s.cellSize;
                if (fx < 0 || fz < 0 || fx > float(s.columns - 1) || fz > float(s.rows - 1)) continue;
                int cx = int(std::lround(fx)), cz = int(std::lround(fz));
                auto at = [&](int c, int r) {
                    c = std::clamp(c, 0, s.columns - 1), r = std::clamp(r, 0, s.rows - 1);
                    return s.heights[std::size_t(r * s.columns + c)] * scale.y;
                };
                float y = o.y + at(cx, cz);
                // Central difference across two sample steps, the larger of the two directions.
                // With 1 m samples and no scaling, neighbours 2 m apart in height give a slope of
                // 1, over the 0.75 limit. At the border the clamp in at repeats the edge sample.
                float slope =
                    std::max(std::fabs(at(cx + 1, cz) - at(cx - 1, cz)), std::fabs(at(cx, cz + 1) - at(cx, cz - 1))) /
                    (2 * s.cellSize * std::max(scale.x, 1e-3f));
                std::size_t i = std::size_t(index(x, z));
                ground_[i] = std::max(ground_[i], y);
                if (slope > 0.75f) flags_[i] |= Steep;
                if (s.road) flags_[i] |= Road;
            }
    }
}

// Works in two passes that must not be mixed: the low pass raises the ground, the other blocks
// cells judged against the finished ground. The optional list receives the newly blocked cells,
// for lowerClearance.
void NavGrid::rasterizeSolid(const NavShape& s, bool lowPass, std::vector<int>* changed) {
    if (s.role != NavShape::Solid) return;
    footprint(s, [&](int i, const Footprint& f) {
        std::size_t k = std::size_t(i);
        float g = ground_[k];
        if (lowPass) {
            // Low solids, and any solid where nothing else is ground, are ground themselves.
            if (g == NoHeight || (f.ymax <= g + Kerb && f.ymax > g - 1)) {
                ground_[k] = std::max(g, f.ymax);
                if (s.road) flags_[k] |= Road;
            }
            return;
        }
        if (g == NoHeight) return;
        // Blocks only when the solid reaches into the height the rig takes up. Over ground at 0, a
        // beam from 4.5 to 5 m is passed under, while one from 4 to 5 m blocks.
        if (f.ymax > g + Kerb && f.ymin < g + Roof) {
            // Cells that were blocked already are not listed again, since their surroundings have
            // been lowered before.
            if (!(flags_[k] & Blocked) && changed) changed->push_back(i);
            flags_[k] |= Blocked;
        }
    });
}

void NavGrid::rasterizeZone(const NavShape& s, std::vector<int>* changed) {
    if (s.role == NavShape::Solid) return;
    footprint(s, [&](int i, const Footprint& f) {
        std::size_t k = std::size_t(i);
        std::uint8_t add = 0;
        // Water less than 0.3 m deep over the ground may be driven through. A cell without ground
        // counts as deep.
        if (s.role == NavShape::Water && ground_[k] < f.ymax - 0.3f) add = WaterCell;
        // A fail zone hung higher than the rig's roof does not touch it; one that begins below the
        // ground still counts.
        if (s.role == NavShape::Fail && f.ymin < ground_[k] + Roof) add = FailCell;
        if (add && !(flags_[k] & add)) {
            flags_[k] |= add;
            if (changed) changed->push_back(i);
        }
    });
}

void NavGrid::build(const std::vector<NavShape>& shapes, GridBounds bounds, float cell) {
    cell_ = cell;
    bounds_ = bounds;
    w_ = std::max(1, int(std::ceil((bounds.max.x - bounds.min.x) / cell)));
    h_ = std::max(1, int(std::ceil((bounds.max.y - bounds.min.y) / cell)));
    // The far edge moves out to whole cells: a span of 5 m at 2 m cells becomes 3 cells and 6 m.
    bounds_.max = bounds_.min + glm::vec2(float(w_), float(h_)) * cell;
    std::size_t n = std::size_t(w_) * std::size_t(h_);
    flags_.assign(n, 0);
    ground_.assign(n, NoHeight);
    // Ground surfaces go first because the solids after them are measured against it. Those with
    // the Fail role are passed over, so cells with nothing else beneath end up as NoGround and are
    // just as impassable.
    for (auto& s : shapes)
        if (s.kind == NavShape::Plane || s.kind == NavShape::Mesh || s.kind == NavShape::HeightField)
            if (s.role == NavShape::Solid) rasterizeGround(s);
    // Low solids become ground from the lowest up, so kerbs stack.
    std::vector<std::pair<float, const NavShape*>> solids;
    // Solids and zones are sorted together by their tops. The order matters for the low pass: tops
    // at 0.3 and 0.6 over ground 0 raise it to 0.3, then 0.6, but met the other way round the 0.6
    // would exceed the kerb limit and later block.
    for (auto& s : shapes)
        if (s.kind == NavShape::Box || s.kind == NavShape::Sphere || s.kind == NavShape::Capsule) {
            Footprint f;
            if (footprintOf(s, f)) solids.emplace_back(f.ymax, &s);
        }
    std::stable_sort(solids.begin(), solids.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [top, s] : solids)
        if (s->role == NavShape::Solid) rasterizeSolid(*s, true, nullptr);
    // A second walk, since blocking and zones need the ground after the last low solid has raised
    // it.
    for (auto& [top, s] : solids) {
        if (s->role == NavShape::Solid)
            rasterizeSolid(*s, false, nullptr);
        else
            rasterizeZone(*s, nullptr);
    }
    // Only now, as a solid may have become the ground of an empty cell in the low pass.
    for (std::size_t i = 0; i < n; ++i)
        if (ground_[i] == NoHeight) flags_[i] |= NoGround;
    computeClearance();
}

void NavGrid::computeClearance() {
    std::vector<float> d;
    std::vector<std::uint8_t> source(flags_.size());
    for (std::size_t i = 0; i < flags_.size(); ++i) source[i] = (flags_[i] & Impassable) != 0;
    distanceTransform(w_, h_, source, d, ClearanceCap / cell_);
    clear_.resize(d.size());
    // Measured to the near edge of the obstacle cell, not its centre: beside a blocked cell, 2 m
    // cells give 2 - 1 = 1 m. Impassable cells themselves come out at 0.
    for (std::size_t i = 0; i < d.size(); ++i) clear_[i] = std::max(0.f, d[i] * cell_ - 0.5f * cell_);
    // The same transform again with the off-road cells as sources, giving the distance from a road
    // cell to the side of the road.
    for (std::size_t i = 0; i < flags_.size(); ++i) source[i] = !(flags_[i] & Road);
    distanceTransform(w_, h_, source, d, ClearanceCap / cell_);
    roadEdge_.resize(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) roadEdge_[i] = std::max(0.f, d[i] * cell_ - 0.5f * cell_);
}

// Spares a full transform after a stamp by lowering values round the changed cells alone. It uses
// the straight distance with the same half cell taken off, and min keeps closer obstacles in
// force. Beyond the reach, clearance keeps its old, larger value.
void NavGrid::lowerClearance(const std::vector<int>& cells, float reach) {
    int r = int(std::ceil(reach / cell_));
    for (int i : cells) {
        int cx = i % w_, cz = i / w_;
        clear_[std::size_t(i)] = 0;
        for (int dz = -r; dz <= r; ++dz)
            for (int dx = -r; dx <= r; ++dx) {
                int x = cx + dx, z = cz + dz;
                if (!inside(x, z)) continue;
                float d = std::max(0.f, std::sqrt(float(dx * dx + dz * dz)) * cell_ - 0.5f * cell_);
                float& c = clear_[std::size_t(index(x, z))];
                c = std::min(c, d);
            }
    }
}

// Adds to the flags but leaves ground heights alone: solids skip the low pass, so one no higher
// than a kerb changes nothing. Surface kinds are ignored. The reach should cover the clearances
// planning asks about.
void NavGrid::stamp(const std::vector<NavShape>& shapes, float reach) {
    if (empty()) return;
    std::vector<int> changed;
    for (auto& s : shapes) {
        if (s.kind == NavShape::Plane || s.kind == NavShape::Mesh || s.kind == NavShape::HeightField) continue;
        if (s.role == NavShape::Solid)
            rasterizeSolid(s, false, &changed);
        else
            rasterizeZone(s, &changed);
    }
    lowerClearance(changed, reach);
}

void NavGrid::stampDisc(glm::vec2 at, float radius, float reach) {
    if (empty()) return;
    std::vector<int> changed;
    glm::ivec2 a = glm::max(cellOf(at - glm::vec2(radius)), glm::ivec2(0));
    glm::ivec2 b = glm::min(cellOf(at + glm::vec2(radius)), glm::ivec2(w_ - 1, h_ - 1));
    for (int z = a.y; z <= b.y; ++z)
        for (int x = a.x; x <= b.x; ++x)
            if (glm::length(centre(x, z) - at) <= radius) {
                // Cells count by their centre alone here, without the half-cell padding of
                // footprint.
                int i = index(x, z);
                if (!(flags_[std::size_t(i)] & Blocked)) changed.push_back(i);
                flags_[std::size_t(i)] |= Blocked;
            }
    lowerClearance(changed, reach);
}

// ---- A* --------------------------------------------------------------------------------------

namespace {
// Directions 0 to 3 are straight and 4 to 7 diagonal. The three tables share one order: plan tests
// d >= 4 for diagonals and stores d as the way back to the parent.
constexpr int DX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int DZ[8] = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr float DL[8] = {1, 1, 1, 1, 1.41421356f, 1.41421356f, 1.41421356f, 1.41421356f};

bool standable(const NavGrid& g, int i, const RigNeeds& needs) {
    return !(g.flags(i) & NavGrid::Impassable) && g.clearance(i) >= needs.clearance;
}
}  // namespace

// Searches the square round p but accepts only centres within the radius. It leaves out untouched
// on failure and knows nothing of a plan's left-out cells.
bool Planner::nearestPassable(const NavGrid& grid, glm::vec2 p, float radius, const RigNeeds& needs, glm::vec2& out) {
    glm::ivec2 c = grid.cellOf(p);
    int r = int(std::ceil(radius / grid.cellSize()));
    float best = 1e9f;
    for (int dz = -r; dz <= r; ++dz)
        for (int dx = -r; dx <= r; ++dx) {
            int x = c.x + dx, z = c.y + dz;
            if (!grid.inside(x, z) || !standable(grid, grid.index(x, z), needs)) continue;
            float d = glm::length(grid.centre(x, z) - p);
            if (d <= radius && d < best) best = d, out = grid.centre(x, z);
        }
    return best < 1e9f;
}

// Runs A* from the cell of from to the cell of to. The start is not tested, so a rig in a tight
// spot can still plan its way out; a goal it cannot stand on is moved to the nearest cell it can.
// The buffers are shared between calls, so one Planner must not run two plans at once.
PlanResult Planner::plan(const NavGrid& grid, glm::vec2 from, glm::vec2 to, const RigNeeds& needs,
                         const std::vector<int>& blockedCells) {
    PlanResult r;
    if (grid.empty()) {
        r.why = "no map";
        return r;
    }
    glm::ivec2 s = grid.cellOf(from), t = grid.cellOf(to);
    if (!grid.inside(s.x, s.y)) {
        r.why = "the start lies outside the map";
        return r;
    }
    if (!grid.inside(t.x, t.y)) {
        r.why = "the goal lies outside the map";
        return r;
    }
    if (!standable(grid, grid.index(t.x, t.y), needs)) {
        glm::vec2 near;
        if (!nearestPassable(grid, to, 20, needs, near)) {
            r.why = "nothing drivable within 20 m of the goal";
            return r;
        }
        t = grid.cellOf(near);
    }
    std::size_t n = std::size_t(grid.width()) * std::size_t(grid.height());
    // Sized by cell count only; entries left by another grid of the same size are told apart by
    // their generation.
    if (g_.size() != n) {
        g_.assign(n, 0);
        seen_.assign(n, 0);
        from_.assign(n, 0);
        closed_.assign(n, 0);
        extra_.assign(n, 0);
        generation_ = 0;
    }
    // Raising the generation invalidates old entries without clearing them: g_, from_ and closed_
    // mean something only where seen_ holds the current number. When the counter wraps to 0, old
    // stamps could match again, so they are wiped.
    if (++generation_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        generation_ = 1;
    }
    // These marks have no generation and must be taken back after the search; a return added
    // between the two loops would leave them blocking later plans.
    for (int c : blockedCells)
        if (c >= 0 && std::size_t(c) < n) extra_[std::size_t(c)] = 1;
    const float cell = grid.cellSize();
    const int w = grid.width();
    const int si = grid.index(s.x, s.y), ti = grid.index(t.x, t.y);
    glm::vec2 startCentre = grid.centre(si);
    auto passable = [&](int i) {
        std::uint8_t f = grid.flags(i);
        if (extra_[std::size_t(i)]) return false;
        float clr = grid.clearance(i);
        float d = glm::length(grid.centre(i) - startCentre);
        // In the ring between startRelief and departure the rig needs extra room to turn. With
        // relief 5, departure 12, clearance 2.2 and extra 1, a cell 8 m out needs 3.2 m and one 15
        // m out needs 2.2 m.
        float need = needs.clearance + (d > needs.startRelief && d < needs.departure ? needs.departureExtra : 0.f);
        if (!(f & NavGrid::Impassable) && clr >= need) return true;
        // Round the start the rig may stand where a fresh plan would not send it.
        if (d > needs.startRelief) return false;
        // Near the start, low clearance is forgiven, but water, fail zones and missing ground are
        // not. Blocked or steep cells pass only within 1.5 cells, which is the start cell and its
        // eight neighbours: at 2 m a diagonal one is 2.83 m away, under 3.
        if (f & (NavGrid::WaterCell | NavGrid::FailCell | NavGrid::NoGround)) return false;
        return !(f & NavGrid::Impassable) || d < cell * 1.5f;
    };
    // Length of the shortest eight-way walk: 3 cells across and 1 along is 2 + 1.41 = 3.41 cells,
    // or 6.83 m at 2 m each. With weight 1 it does not overestimate as long as offRoadCost is at
    // least 1, since no metre is then cheaper than 1.
    auto heuristic = [&](int i) {
        int dx = std::abs(i % w - t.x), dz = std::abs(i / w - t.y);
        int lo = std::min(dx, dz), hi = std::max(dx, dz);
        return (float(hi - lo) + 1.41421356f * float(lo)) * cell * needs.heuristicWeight;
    };
    // Price per metre of entering a cell. Off the road with 4 m clearance and comfort 6 it is 3.5
    // + 2 * 0.6 = 4.7; on a road 1 m from its side, with ample clearance, 1 + 4 * 0.12 = 1.48.
    // This draws routes to the middle of the road and away from obstacles.
    auto cellCost = [&](int i) {
        std::uint8_t f = grid.flags(i);
        float c = (f & NavGrid::Road) ? 1.f : needs.offRoadCost;
        float clr = grid.clearance(i);
        if (clr < needs.comfort) c += (needs.comfort - clr) * 0.6f;
        if (f & NavGrid::Road) {
            float edge = grid.roadEdge(i);
            if (edge < 5) c += (5 - edge) * 0.12f;
        }
        return c;
    };
    using Entry = std::pair<float, int>;
    std::vector<Entry> open;
    open.reserve(4096);
    auto push = [&](float f, int i) {
        open.emplace_back(f, i);
        // std::greater makes the heap give the smallest estimate first; pop_heap must use the same
        // comparison.
        std::push_heap(open.begin(), open.end(), std::greater<Entry>());
    };
    auto visit = [&](int i, float g, std::uint8_t dir) {
        // Ignores cells already closed in this plan or reached as cheaply. An improved cell is
        // pushed again while its older entry stays in the heap.
        if (seen_[std::size_t(i)] == generation_ && (closed_[std::size_t(i)] || g >= g_[std::size_t(i)])) return;
        seen_[std::size_t(i)] = generation_;
        closed_[std::size_t(i)] = 0;
        g_[std::size_t(i)] = g;
        from_[std::size_t(i)] = dir;
        push(g + heuristic(i), i);
    };
    visit(si, 0, 255);
    bool found = false;
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<Entry>());
        auto [f, i] = open.back();
        open.pop_back();
        std::size_t k = std::size_t(i);
        // A stale entry of a cell that was already expanded from a cheaper one.
        if (closed_[k]) continue;
        closed_[k] = 1;
        ++r.expanded;
        if (i == ti) {
            found = true;
            break;
        }
        int x = i % w, z = i / w;
        float gi = g_[k];
        float hi = grid.ground(i);
        for (int d = 0; d < 8; ++d) {
            int nx = x + DX[d], nz = z + DZ[d];
            if (!grid.inside(nx, nz)) continue;
            int j = grid.index(nx, nz);
            if (seen_[std::size_t(j)] == generation_ && closed_[std::size_t(j)]) continue;
            if (!passable(j)) continue;
            // A diagonal step also needs both cells beside it, so the rig does not cut the corner
            // of an obstacle. Both are inside the grid, because nx and nz are.
            if (d >= 4 && (!passable(grid.index(x + DX[d], z)) || !passable(grid.index(x, z + DZ[d])))) continue;
            // Two passable cells can still be split by a ledge, which neither flags nor clearance
            // show.
            if (std::fabs(grid.ground(j) - hi) > needs.maxStep) continue;
            visit(j, gi + DL[d] * cell * cellCost(j), std::uint8_t(d));
        }
    }
    for (int c : blockedCells)
        if (c >= 0 && std::size_t(c) < n) extra_[std::size_t(c)] = 0;
    if (!found) {
        r.why = "no drivable way (" + std::to_string(r.expanded) + " cells searched)";
        return r;
    }
    std::vector<int> cells;
    // Walks back from the goal by undoing the step that entered each cell, then reverses the list.
    // 255 marks the start, which has no parent.
    for (int i = ti; i != si;) {
        cells.push_back(i);
        std::uint8_t d = from_[std::size_t(i)];
        if (d == 255) break;
        i = grid.index(i % w - DX[d], i / w - DZ[d]);
    }
    cells.push_back(si);
    std::reverse(cells.begin(), cells.end());
    r.found = true;
    r.cost = g_[std::size_t(ti)];
    r.points.reserve(cells.size());
    for (int c : cells) {
        r.points.push_back(grid.centre(c));
        r.road.push_back(grid.flags(c) & NavGrid::Road);
    }
    // The path starts where the rig really stands instead of at its cell's centre. The last point
    // remains the centre of the goal cell.
    r.points.front() = from;
    return r;
}

// ---- smoothing -------------------------------------------------------------------------------

void smoothPath(const NavGrid& grid, PlanResult& path, const RigNeeds& needs, float spacing,
                const std::vector<int>& blockedCells) {
    auto& pts = path.points;
    if (pts.size() < 2) return;
    std::vector<int> blocked = blockedCells;
    // leftOut searches by bisection, which needs sorted indices; the caller's list stays as it is.
    std::sort(blocked.begin(), blocked.end());
    auto leftOut = [&](glm::vec2 p) {
        glm::ivec2 c = grid.cellOf(p);
        return grid.inside(c.x, c.y) && std::binary_search(blocked.begin(), blocked.end(), grid.index(c.x, c.y));
    };
    // The least clearance along the grid path between two of its points, and whether all of it is road.
    std::size_t n = pts.size();
    // Decides whether a straight line may replace the path from point i to point j.
    auto segmentOk = [&](std::size_t i, std::size_t j) {
        glm::vec2 a = pts[i], b = pts[j];
        float len = glm::length(b - a);
        if (len > 40) return false;
        bool allRoad = true;
        float least = 1e9f;
        for (std::size_t k = i; k <= j; ++k) {
            allRoad = allRoad && path.road[k];
            least = std::min(least, grid.clearanceAt(pts[k]));
        }
        // The shortcut must not pass obstacles closer than the path did, though at most 1.5 m of
        // spare room is insisted on. With clearance 2.2, a path whose tightest point is 3 needs 3,
        // one at 9 needs 3.7, and one at 1 still needs 2.2.
        float need = std::min(least, needs.clearance + 1.5f);
        need = std::max(need, needs.clearance);
        // Samples at most half a cell apart, so the line does not jump over a cell it crosses
        // squarely.
        int steps = std::max(1, int(std::ceil(len / (grid.cellSize() * 0.5f))));
        float lastGround = grid.groundAt(a);
        for (int s = 1; s <= steps; ++s) {
            glm::vec2 p = a + (b - a) * (float(s) / float(steps));
            std::uint8_t f = grid.flagsAt(p);
            if ((f & NavGrid::Impassable) || leftOut(p)) return false;
            if (grid.clearanceAt(p) + 1e-3f < need) return false;
            // Where the path kept to the road throughout, the shortcut may not leave it.
            if (allRoad && !(f & NavGrid::Road)) return false;
            float g = grid.groundAt(p);
            if (std::fabs(g - lastGround) > needs.maxStep) return false;
            lastGround = g;
        }
        return true;
    };
    std::vector<glm::vec2> out{pts[0]};
    std::size_t i = 0;
    while (i < n - 1) {
        // The next point is accepted unchecked, since the plan already allowed that step. This
        // guarantees progress, even near the start where clearance may be below what segmentOk
        // demands.
        std::size_t best = i + 1;
        for (std::size_t j = i + 2; j < n; ++j) {
            if (segmentOk(i, j))
                best = j;
            else if (j > best + 6)
                break;
        }
        out.push_back(pts[best]);
        i = best;
    }
    // Resample.
    std::vector<glm::vec2> res{out[0]};
    // Distance already travelled since the last point placed, so spacing runs on evenly round
    // corners. With spacing 2 and legs of 5 and 4 m, points fall at 2 and 4, carry is 1, and the
    // next leg gets points 1 and 3 m in. The spacing must be above 0 or the inner loop would not
    // end.
    float carry = 0;
    for (std::size_t k = 1; k < out.size(); ++k) {
        glm::vec2 a = out[k - 1], b = out[k];
        float len = glm::length(b - a);
        // Coinciding points have no direction to divide out; skipping them leaves carry unchanged.
        if (len < 1e-4f) continue;
        glm::vec2 dir = (b - a) / len;
        float at = spacing - carry;
        while (at <= len) {
            res.push_back(a + dir * at);
            at += spacing;
        }
        carry = len - (at - spacing);
    }
    // Keeps the true end of the path, unless the last sample is already within 0.2 m of it.
    if (glm::length(res.back() - out.back()) > 0.2f) res.push_back(out.back());
    pts = std::move(res);
    path.road.resize(pts.size());
    // The points are new, so their road marks are read afresh from the grid, keeping road the same
    // length as points.
    for (std::size_t k = 0; k < pts.size(); ++k) path.road[k] = grid.roadAt(pts[k]);
}

}  // namespace hw::nav
