#pragma once
// Which shapes a spot light (a headlight) can reach: the renderer shades only those with the
// spot-lit build of its shaders, and each with only the lights that reach it, so the dark
// beside and behind the beams costs what a clear night would.

#include <glm/glm.hpp>

namespace hw {

struct SpotCone {
    glm::vec3 position{0};
    glm::vec3 direction{0, 0, 1};    // unit length
    float cosHalf = 0, sinHalf = 1;  // of half the angle across the cone
    float range = 0;                 // m: the light is gone at this distance (the shaders' fall-off)

    // `angle` in degrees across the cone, as a Light's spotAngle (held to 1..179).
    static SpotCone of(glm::vec3 position, glm::vec3 direction, float angle, float range);
    // Whether any point of the sphere lies inside the lit cone: false only when it is sure
    // that none does, so a shape it turns away gets no light from this spot in the shaders.
    bool reaches(glm::vec3 centre, float radius) const;
    // The same for the box a shape's unit mesh fills under `model` (-0.5..0.5 on each axis).
    // Long shapes (roads, rivers, the ground) have spheres far bigger than themselves, so the
    // box is tested against a sphere round the lit cone as well.
    bool reachesBox(const glm::mat4& model) const;

    // The part of a view the lit cone can cover, in normalised device x and y (-1..1 is the
    // view): false when it reaches behind the eye, where no rectangle bounds it.
    bool screenBounds(const glm::mat4& viewProj, glm::vec2& lo, glm::vec2& hi) const;

    // The smallest sphere round the lit part of the cone (within range) with its centre on the axis.
    glm::vec3 litCentre() const;
    float litRadius() const;
};

}  // namespace hw
