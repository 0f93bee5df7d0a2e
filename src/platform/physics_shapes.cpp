// The kinds of collider: their fields, the checks on them at load and the Bullet shape each makes.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics.hpp"
#include "platform/physics_internal.hpp"

namespace hw {

namespace {

// Bullet's array stores raw pointers into the two vectors, so all three live and die together, and
// neither vector may grow once the array has been filled.
struct MeshData {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

// A Bullet mesh keeps pointers into its arrays: the shape owns them.
struct OwnedMeshShape : btBvhTriangleMeshShape {
    // The base is built before the data member, so d still holds the mesh when its array is passed
    // on. The later move transfers ownership only; the MeshData stays at the same address and
    // Bullet's pointers stay valid.
    explicit OwnedMeshShape(std::unique_ptr<MeshData> d)
        : btBvhTriangleMeshShape(&d->array, true), data(std::move(d)) {}
    std::unique_ptr<MeshData> data;
};

struct OwnedHeightfield : btHeightfieldTerrainShape {
    // Bullet keeps the sample pointer without copying, hence the owned vector. Samples run row by
    // row: columns count along x, rows along z, and the up axis 1 is y.
    OwnedHeightfield(int columns, int rows, std::unique_ptr<std::vector<float>> h, float minH, float maxH)
        : btHeightfieldTerrainShape(columns, rows, h->data(), 1, minH, maxH, 1, PHY_FLOAT, false),
          heights(std::move(h)) {}
    std::unique_ptr<std::vector<float>> heights;
};

}  // namespace

void BoxCollider::describe(Schema& s) {
    Collider::describe(s);
    s.field("size", size);
}
void BoxCollider::afterLoad() {
    fieldCheck(size.x > 0 && size.y > 0 && size.z > 0, "size", "every extent must be above 0");
}
btCollisionShape* BoxCollider::makeShape(glm::vec3 scale) const {
    // Bullet takes half extents: a size of 2 at scale 3 gives 3. The floor keeps a zero or
    // negative scale from producing a degenerate box.
    return new btBoxShape(bt(glm::max(size * scale * 0.5f, glm::vec3(1e-3f))));
}

void SphereCollider::describe(Schema& s) {
    Collider::describe(s);
    s.field("radius", radius);
}
void SphereCollider::afterLoad() { fieldCheck(radius > 0, "radius", "must be above 0"); }
// A sphere cannot stretch per axis, so the largest scale wins: radius 0.5 at scale (1, 2, 3)
// becomes 1.5.
btCollisionShape* SphereCollider::makeShape(glm::vec3 scale) const {
    return new btSphereShape(std::max(radius * std::max({scale.x, scale.y, scale.z}), 1e-3f));
}

void CapsuleCollider::describe(Schema& s) {
    Collider::describe(s);
    s.field("radius", radius);
    s.field("height", height);
    s.field("direction", direction);
}
void CapsuleCollider::afterLoad() {
    fieldCheck(radius > 0, "radius", "must be above 0");
    fieldCheck(height > 0, "height", "must be above 0");
    // makeShape uses direction as an index into scale, so it has to stay within the three axes.
    fieldCheck(direction >= 0 && direction <= 2, "direction", "must be 0 (x), 1 (y) or 2 (z)");
}
// The height runs from tip to tip, while Bullet wants only the cylinder between the caps. Along y,
// radius 0.5 and height 2 at scale (1, 2, 1) give r = 0.5 and a cylinder of 4 - 1 = 3. If the caps
// alone exceed the height, the cylinder is 0 and a sphere of radius r remains.
btCollisionShape* CapsuleCollider::makeShape(glm::vec3 scale) const {
    float along = scale[direction];
    float across = direction == 0   ? std::max(scale.y, scale.z)
                   : direction == 1 ? std::max(scale.x, scale.z)
                                    : std::max(scale.x, scale.y);
    float r = std::max(radius * across, 1e-3f);
    float cylinder = std::max(height * along - 2 * r, 0.f);
    if (direction == 0) return new btCapsuleShapeX(r, cylinder);
    if (direction == 2) return new btCapsuleShapeZ(r, cylinder);
    return new btCapsuleShape(r, cylinder);
}

void GroundCollider::describe(Schema& s) {
    Collider::describe(s);
    s.field("shape", shape);
    s.field("vertices", vertices);
    s.field("triangles", triangles);
    s.field("heights", heights);
    s.field("rows", rows);
    s.field("columns", columns);
    s.field("cellSize", cellSize);
}

// Only the fields of the chosen shape are checked. makeShape depends on these rules, since it
// hands counts and indices to Bullet without testing them again.
void GroundCollider::afterLoad() {
    fieldCheck(shape == "plane" || shape == "mesh" || shape == "heightfield", "shape",
               "must be \"plane\", \"mesh\" or \"heightfield\", found \"" + shape + "\"");
    if (shape == "mesh") {
        fieldCheck(vertices.size() >= 3, "vertices", "a mesh needs at least 3 vertices");
        fieldCheck(!triangles.empty() && triangles.size() % 3 == 0, "triangles",
                   "needs three vertex indices per triangle");
        for (int i : triangles)
            fieldCheck(
                i >= 0 && static_cast<std::size_t>(i) < vertices.size(), "triangles",
                "index " + std::to_string(i) + " is not a vertex (there are " + std::to_string(vertices.size()) + ")");
    }
    if (shape == "heightfield") {
        fieldCheck(rows >= 2, "rows", "a height field needs at least 2 rows");
        fieldCheck(columns >= 2, "columns", "a height field needs at least 2 columns");
        fieldCheck(heights.size() == static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), "heights",
                   "needs rows x columns = " + std::to_string(rows * columns) + " samples, found " +
                       std::to_string(heights.size()));
        fieldCheck(cellSize > 0, "cellSize", "must be above 0");
    }
}

btCollisionShape* GroundCollider::makeShape(glm::vec3 scale) const {
    if (shape == "mesh") {
        auto d = std::make_unique<MeshData>();
        // The scale is baked into the copied vertices, so the mesh needs no local scaling
        // afterwards.
        for (auto v : vertices) d->vertices.push_back(bt(v * scale));
        d->indices = triangles;
        // Pointers are taken after both vectors are full, because growing either could move its
        // storage. The index stride covers a whole triangle, and the vertex stride is that of
        // btVector3, which is padded beyond three floats.
        btIndexedMesh m;
        m.m_numTriangles = static_cast<int>(d->indices.size() / 3);
        m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(d->indices.data());
        m.m_triangleIndexStride = 3 * sizeof(int);
        m.m_numVertices = static_cast<int>(d->vertices.size());
        m.m_vertexBase = reinterpret_cast<const unsigned char*>(d->vertices.data());
        m.m_vertexStride = sizeof(btVector3);
        m.m_vertexType = PHY_FLOAT;
        d->array.addIndexedMesh(m, PHY_INTEGER);
        return new OwnedMeshShape(std::move(d));
    }
    if (shape == "heightfield") {
        auto h = std::make_unique<std::vector<float>>(heights);
        // Heights are scaled before the bounds are taken, so the bounds also hold for a negative
        // scale.
        for (auto& x : *h) x *= scale.y;
        auto [lo, hi] = std::minmax_element(h->begin(), h->end());
        // Both iterators are read before h is moved away. The small margin gives a flat field some
        // vertical range.
        float minH = *lo, maxH = std::max(*hi, *lo + 1e-3f);
        auto* s = new OwnedHeightfield(columns, rows, std::move(h), minH, maxH);
        // Bullet spaces samples one unit apart, so x and z carry the cell size: 5 columns of size
        // 2 at scale 1 span 8. Height is already scaled, hence 1.
        s->setLocalScaling(btVector3(cellSize * scale.x, 1, cellSize * scale.z));
        return s;
    }
    // An endless plane through the local origin, facing +y; scale has no effect on it.
    return new btStaticPlaneShape(btVector3(0, 1, 0), 0);
}

// Bullet centres a height field between its lowest and highest sample. This offset undoes that:
// samples from 2 to 6 give 4. It is computed from the unscaled heights.
glm::vec3 GroundCollider::shapeOffset() const {
    if (shape != "heightfield" || heights.empty()) return glm::vec3(0);
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    return {0, (*lo + *hi) * 0.5f, 0};
}

}  // namespace hw
