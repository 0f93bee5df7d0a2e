#include "world/SlerpySlerp.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace hw {

namespace {

// Spherical interpolation of two vectors: the direction turns at an even rate through the angle
// between them and the length goes linearly from one length to the other.
glm::vec3 slerp(glm::vec3 a, glm::vec3 b, float t) {
    float la = glm::length(a), lb = glm::length(b);
    float len = la + (lb - la) * t;
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    glm::vec3 da = a / la, db = b / lb;
    float cosAngle = std::clamp(glm::dot(da, db), -1.f, 1.f);
    float angle = std::acos(cosAngle);
    if (angle < 1e-4f) return glm::normalize(da + (db - da) * t) * len;
    if (std::fabs(angle - glm::pi<float>()) < 1e-4f) {
        // Opposite directions: any half turn will do; turn about an axis square to the start.
        glm::vec3 side = std::fabs(da.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 perp = glm::normalize(glm::cross(da, side));
        float turn = angle * t;
        return (da * std::cos(turn) + glm::cross(perp, da) * std::sin(turn)) * len;
    }
    float s = std::sin(angle);
    glm::vec3 dir = da * (std::sin((1 - t) * angle) / s) + db * (std::sin(t * angle) / s);
    return dir * len;
}

}  // namespace

void SlerpySlerp::describe(Schema& s) {
    s.field("_start", _start, Binding::Optional);
    s.field("_center", _center, Binding::Optional);
    s.field("_end", _end, Binding::Optional);
    s.field("_count", _count);
}

// Steps counted in whole numbers rather than by adding 1/count up, so the end point is always
// there once and a count of 0 or less cannot loop for ever.
std::vector<glm::vec3> SlerpySlerp::EvaluateSlerpPoints(glm::vec3 start, glm::vec3 end, glm::vec3 center, int count) {
    if (count < 1) return {start};
    std::vector<glm::vec3> out;
    out.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count);
        out.push_back(center + slerp(start - center, end - center, t));
    }
    return out;
}

}  // namespace hw
