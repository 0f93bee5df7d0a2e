#pragma once
// The primitive shapes, generated once as unit meshes: 1 m across, centred on the origin.
// Triangles wind so that cross(b - a, c - a) points out of the shape.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render.hpp"

namespace hw {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Cylinder and sphere: `segments` around the y axis.
MeshData makePrimitive(Primitive p, int segments = 24);

// The world matrix of a renderer's shape: its object's world matrix, then offset and size.
glm::mat4 shapeMatrix(const MeshRenderer& r);

// The view of a camera object. Scene data is left-handed (z forward); the view flips z into
// GL's right-handed eye space so the picture is not mirrored.
glm::mat4 viewMatrix(const SceneObject& camera);
// `aspect` is width over height; a zero or non-finite aspect is taken as 1.
glm::mat4 projectionMatrix(const Camera& camera, float aspect);

}  // namespace hw
