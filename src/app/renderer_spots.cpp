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

}  // namespace hw
