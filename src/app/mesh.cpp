/*
 * Builds the unit shapes on the CPU and computes the matrices that place shapes and cameras. Each
 * shape function feeds corners and normals to a Builder, which turns triangles to face along their
 * normals, so the shape code may list corners in either order. makePrimitive bounds the segment
 * count and then chooses the shape. The matrix functions keep no state and replace unusable camera
 * values before they reach the projection.
 */
#include "app/mesh.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene_object.hpp"

namespace hw {

namespace {

constexpr float pi = 3.14159265358979f;

struct Builder {
    MeshData m;
    std::uint32_t vertex(glm::vec3 p, glm::vec3 n) {
        m.vertices.push_back({p, n});
        return static_cast<std::uint32_t>(m.vertices.size() - 1);
    }
    // Winds the triangle so that it faces the way its normals point.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        auto& v = m.vertices;
        glm::vec3 n = v[a].normal + v[b].normal + v[c].normal;
        glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // A negative dot product means the corners run the wrong way round, so two are exchanged.
        // Vertices must therefore carry their normals before this call.
        if (glm::dot(face, n) < 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
        auto ia = vertex(a, n), ib = vertex(b, n), ic = vertex(c, n), id = vertex(d, n);
        triangle(ia, ib, ic);
        triangle(ia, ic, id);
    }
    void face(glm::vec3 n, glm::vec3 u, glm::vec3 v) {
        glm::vec3 c = n * 0.5f;
        u *= 0.5f;
        v *= 0.5f;
        quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
};

MeshData box() {
    Builder b;
    b.face({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    b.face({-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    b.face({0, 1, 0}, {0, 0, 1}, {1, 0, 0});
    b.face({0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    b.face({0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    b.face({0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    return std::move(b.m);
}

MeshData plane() {
    Builder b;
    b.quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    return std::move(b.m);
}

// The side has radial normals and the caps have vertical ones, so the rim positions are stored
// separately for each. One segment adds ten vertices and four triangles.
MeshData cylinder(int segments) {
    Builder b;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * pi * i / segments, a1 = 2 * pi * (i + 1) / segments;
        glm::vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        glm::vec3 p0 = n0 * 0.5f, p1 = n1 * 0.5f;
        auto b0 = b.vertex(p0 - glm::vec3(0, 0.5f, 0), n0), b1 = b.vertex(p1 - glm::vec3(0, 0.5f, 0), n1);
        auto t0 = b.vertex(p0 + glm::vec3(0, 0.5f, 0), n0), t1 = b.vertex(p1 + glm::vec3(0, 0.5f, 0), n1);
        b.triangle(b0, b1, t1);
        b.triangle(b0, t1, t0);
        for (float y : {-0.5f, 0.5f}) {
            glm::vec3 n{0, y * 2, 0};
            b.triangle(b.vertex({0, y, 0}, n), b.vertex(p0 + glm::vec3(0, y, 0), n), b.vertex(p1 + glm::vec3(0, y, 0), n));
        }
    }
    return std::move(b.m);
}

// The last column repeats the first one's positions, giving segments + 1 vertices a row: 24
// segments make 12 rings and 13 * 25 = 325 vertices.
MeshData sphere(int segments) {
    Builder b;
    int rings = std::max(4, segments / 2);
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            float lat = pi * r / rings, lon = 2 * pi * s / segments;
            glm::vec3 n{std::sin(lat) * std::cos(lon), std::cos(lat), std::sin(lat) * std::sin(lon)};
            b.vertex(n * 0.5f, n);
        }
    auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // In the first and last bands one triangle of each square has two corners on the pole
            // and no area, so it is left out.
            if (r > 0) b.triangle(at(r, s), at(r, s + 1), at(r + 1, s + 1));
            if (r < rings - 1) b.triangle(at(r, s), at(r + 1, s + 1), at(r + 1, s));
        }
    return std::move(b.m);
}

MeshData wedge() {
    Builder b;
    const float h = 0.5f;
    b.quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});   // base
    b.quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});       // high end
    b.quad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, glm::normalize(glm::vec3(0, 1, -1)));  // slope
    for (float x : {-h, h}) {
        glm::vec3 n{x * 2, 0, 0};
        b.triangle(b.vertex({x, -h, -h}, n), b.vertex({x, -h, h}, n), b.vertex({x, h, h}, n));
    }
    return std::move(b.m);
}

}  // namespace

MeshData makePrimitive(Primitive p, int segments) {
    // Fewer than three segments would enclose no volume; the upper bound limits the mesh size.
    segments = std::clamp(segments, 3, 256);
    switch (p) {
        case Primitive::Box: return box();
        case Primitive::Cylinder: return cylinder(segments);
        case Primitive::Sphere: return sphere(segments);
        case Primitive::Plane: return plane();
        case Primitive::Wedge: return wedge();
    }
    return box();
}

glm::mat4 shapeMatrix(const MeshRenderer& r) {
    // Scaling is applied first, then the offset, then the world matrix, so the size does not
    // stretch the offset.
    glm::mat4 m = glm::translate(r.object().worldMatrix(), r.offset);
    return glm::scale(m, r.size);
}

glm::mat4 viewMatrix(const SceneObject& camera) {
    glm::mat4 pose = glm::translate(glm::mat4(1), camera.position()) * glm::mat4_cast(camera.rotation());
    // A point 5 ahead of an unturned camera at the origin has z = 5 and ends at -5, where GL
    // looks.
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 projectionMatrix(const Camera& c, float aspect) {
    if (!std::isfinite(aspect) || aspect <= 0) aspect = 1;
    float nearPlane = std::max(0.01f, c.nearClipPlane);
    // The far plane stays beyond the near one, since equal planes would divide by zero in the
    // projection.
    float farPlane = std::max(nearPlane + 0.01f, c.farClipPlane);
    if (c.orthographic) {
        // Half the view's height: 5 shows 10 units from bottom to top.
        float h = std::max(0.001f, c.orthographicSize);
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    float fov = std::clamp(c.fieldOfView, 1.f, 179.f);
    return glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
}

}  // namespace hw
