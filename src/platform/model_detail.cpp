// Levels of detail of model meshes, made when a file is read: each primitive's triangles
// simplified by meshoptimizer (edge collapses that keep the surface within an error bound), over
// the same corners, so that a level is only another list of indices. Nothing changes in the
// files or the scripts that make them.
//
// The files split corners along hard edges (a box's corner is three corners with three
// normals), which to the simplifier would be seams it may not move. So the corners are welded by
// position first, the welded surface simplified, and each corner of a kept triangle then takes
// back the file's corner at that place whose normal is nearest the triangle's own: a flat face
// keeps its flat normal, a smooth one its smooth normals.

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>

#include "platform/model.hpp"

namespace hw {

namespace {

// Per level: the share of the file's triangles aimed at, and the most the surface may stray, as a
// share of the primitive's extent.
struct LevelAim {
    float share, error;
};
constexpr LevelAim aims[modelDetailLevels - 1] = {{0.5f, 0.02f}, {0.2f, 0.08f}};

struct Welded {
    std::vector<glm::vec3> positions;                   // one per place
    std::vector<std::uint32_t> placeOf;                 // per file corner
    std::vector<std::vector<std::uint32_t>> cornersAt;  // per place, the file's corners there
    std::vector<std::uint32_t> indices;                 // the file's triangles over the places
    float extent = 0;                                   // the largest side of the box round the corners
};

Welded weld(const ModelPrimitive& p) {
    Welded w;
    std::vector<glm::vec3> all(p.vertices.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = p.vertices[i].position;
    w.placeOf.resize(all.size());
    std::size_t places =
        meshopt_generateVertexRemap(w.placeOf.data(), nullptr, all.size(), all.data(), all.size(), sizeof(glm::vec3));
    w.positions.resize(places);
    w.cornersAt.resize(places);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (std::size_t i = 0; i < all.size(); ++i) {
        w.positions[w.placeOf[i]] = all[i];
        w.cornersAt[w.placeOf[i]].push_back(std::uint32_t(i));
        lo = glm::min(lo, all[i]), hi = glm::max(hi, all[i]);
    }
    for (std::uint32_t i : p.indices) w.indices.push_back(w.placeOf[i]);
    w.extent = all.empty() ? 0 : std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    return w;
}

// The simplified triangles over the file's corners; empty when simplifying gave nothing usable.
std::vector<std::uint32_t> simplify(const ModelPrimitive& p, const Welded& w, LevelAim aim, float& error) {
    std::size_t target = std::size_t(float(p.indices.size() / 3) * aim.share) * 3;
    std::vector<std::uint32_t> out(w.indices.size());
    error = 0;
    std::size_t n = meshopt_simplify(out.data(), w.indices.data(), w.indices.size(), &w.positions[0].x,
                                     w.positions.size(), sizeof(glm::vec3), target, aim.error, 0, &error);
    out.resize(n);
    std::vector<std::uint32_t> corners;
    corners.reserve(n);
    for (std::size_t t = 0; t + 2 < n; t += 3) {
        glm::vec3 a = w.positions[out[t]], b = w.positions[out[t + 1]], c = w.positions[out[t + 2]];
        glm::vec3 face = glm::cross(b - a, c - a);
        float area = glm::length(face);
        if (!(area > 1e-12f)) continue;
        face /= area;
        for (int k = 0; k < 3; ++k) {
            std::uint32_t best = w.cornersAt[out[t + std::size_t(k)]].front();
            float bestDot = -2;
            for (std::uint32_t v : w.cornersAt[out[t + std::size_t(k)]])
                if (float d = glm::dot(p.vertices[v].normal, face); d > bestDot) best = v, bestDot = d;
            corners.push_back(best);
        }
    }
    return corners;
}

}  // namespace

void makeDetailLevels(ModelAsset& asset) {
    for (ModelMeshData& md : asset.meshes) {
        const float size = glm::length(md.boundsMax - md.boundsMin);
        md.levelError[0] = 0;
        std::vector<Welded> welded;
        for (const ModelPrimitive& p : md.primitives) welded.push_back(weld(p));
        for (int level = 1; level < modelDetailLevels; ++level) {
            float worst = md.levelError[level - 1];
            for (std::size_t i = 0; i < md.primitives.size(); ++i) {
                ModelPrimitive& p = md.primitives[i];
                const std::vector<std::uint32_t>& above = p.levelIndices(level - 1);
                float error = 0;
                std::vector<std::uint32_t> out = simplify(p, welded[i], aims[level - 1], error);
                // Too small to simplify, or nothing gained: the level above stands.
                if (out.empty() || out.size() >= above.size() || !std::isfinite(error)) {
                    p.coarser[level - 1] = above;
                    continue;
                }
                p.coarser[level - 1] = std::move(out);
                // meshoptimizer's error is relative to the extent of the places it was given.
                worst = std::max(worst, error * welded[i].extent);
            }
            md.levelError[level] = std::min(worst, size);
        }
    }
}

}  // namespace hw
