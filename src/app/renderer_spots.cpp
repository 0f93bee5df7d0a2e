#include "app/renderer_spots.hpp"

#include <algorithm>
#include <cmath>

namespace hw {

SpotCone SpotCone::of(glm::vec3 position, glm::vec3 direction, float angle, float range) {
    SpotCone c;
    c.position = position;
    float len = glm::length(direction);
    c.direction = len > 1e-6f && std::isfinite(len) ? direction / len : glm::vec3(0, 0, 1);
    float half = glm::radians(std::isfinite(angle) ? std::clamp(angle, 1.f, 179.f) : 179.f) / 2;
    c.cosHalf = std::cos(half);
    c.sinHalf = std::sin(half);
    c.range = std::isfinite(range) ? std::max(range, 0.f) : 0.f;
    return c;
}

bool SpotCone::reaches(glm::vec3 centre, float radius) const {
    glm::vec3 v = centre - position;
    // Unsure (a shape or light out of the finite world): lit rather than wrongly dark.
    if (!std::isfinite(v.x + v.y + v.z + radius)) return true;
    float distSq = glm::dot(v, v);
    float reach = range + radius;
    if (distSq > reach * reach) return false;  // beyond the light's range
    float along = glm::dot(v, direction);
    if (along < -radius) return false;  // wholly behind the lamp
    // The distance from the centre to the cone's side, negative inside the cone.
    float across = std::sqrt(std::max(0.f, distSq - along * along));
    return cosHalf * across - sinHalf * along <= radius;
}

// A sphere through the lamp and the rim of the lit cap holds the whole lit part for cones up to
// 120 degrees across; a wider one fits better in the sphere of its range round the lamp.
float SpotCone::litRadius() const { return cosHalf > 0.5f ? range / (2 * cosHalf) : range; }
glm::vec3 SpotCone::litCentre() const { return cosHalf > 0.5f ? position + direction * litRadius() : position; }

bool SpotCone::reachesBox(const glm::mat4& model) const {
    glm::vec3 axis[3] = {glm::vec3(model[0]), glm::vec3(model[1]), glm::vec3(model[2])};
    float length[3];
    for (int i = 0; i < 3; ++i) length[i] = glm::length(axis[i]);
    glm::vec3 centre(model[3]);
    if (!reaches(centre, 0.5f * glm::length(glm::vec3(length[0], length[1], length[2])))) return false;
    // The distance from the cone's sphere to the box, along the box's own axes; a sheared or
    // flattened box has no such axes and counts as reached.
    for (int i = 0; i < 3; ++i) {
        if (!(length[i] > 1e-6f) || !std::isfinite(length[i])) return true;
        axis[i] /= length[i];
    }
    for (int i = 0; i < 3; ++i)
        if (std::abs(glm::dot(axis[i], axis[(i + 1) % 3])) > 1e-3f) return true;
    glm::vec3 v = litCentre() - centre;
    float outside = 0;
    for (int i = 0; i < 3; ++i) {
        float past = std::max(0.f, std::abs(glm::dot(v, axis[i])) - 0.5f * length[i]);
        outside += past * past;
    }
    float r = litRadius();
    return !(outside > r * r);  // NaN: reached
}

bool SpotCone::screenBounds(const glm::mat4& viewProj, glm::vec2& lo, glm::vec2& hi) const {
    // The lit part lies in the cone cut off at its range: the hull of the lamp and a disc at
    // the range, here a twelve-sided polygon round that disc.
    constexpr int sides = 12;
    if (!(cosHalf > 0.17f)) return false;  // wider than 160 degrees: as good as everywhere
    float radius = range * sinHalf / cosHalf / std::cos(3.14159265f / sides);
    glm::vec3 side = glm::cross(direction, std::abs(direction.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
    side = glm::normalize(side);
    glm::vec3 up = glm::cross(side, direction);
    glm::vec3 far = position + direction * range;
    lo = glm::vec2(1e30f), hi = glm::vec2(-1e30f);
    for (int i = -1; i < sides; ++i) {
        float turn = 6.2831853f * float(i) / sides;
        glm::vec3 p = i < 0 ? position : far + (side * std::cos(turn) + up * std::sin(turn)) * radius;
        glm::vec4 clip = viewProj * glm::vec4(p, 1);
        if (!(clip.w > 1e-4f)) return false;
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc), hi = glm::max(hi, ndc);
    }
    return std::isfinite(lo.x + lo.y + hi.x + hi.y);
}

}  // namespace hw
