#pragma once
// What the window takes from the scene each frame, gathered in one walk that skips inactive
// subtrees (the levels not played) and works the world matrices out top-down, once each.
// The pointers are good until the end of the frame they were gathered in.

#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

#include "platform/audio.hpp"
#include "platform/model.hpp"
#include "platform/render.hpp"
#include "platform/ui.hpp"

namespace hw {

class Scene;
class SceneObject;
class Precipitation;

struct FrameScan {
    struct Shape {
        const MeshRenderer* renderer;
        glm::mat4 model;  // the shape's world matrix: its object's, then offset and size
    };
    std::vector<Shape> shapes;
    // Modelled meshes with their object's world matrix.
    struct ModelShape {
        const ModelMesh* mesh;
        glm::mat4 world;
    };
    std::vector<ModelShape> models;
    std::vector<Camera*> cameras;  // lowest depth first
    Light* sun = nullptr;          // the brightest directional light
    // Spot lights with their world place and the way they shine.
    struct Spot {
        const Light* light;
        glm::vec3 position, direction;
    };
    std::vector<Spot> spots;
    std::vector<const Precipitation*> precipitation;  // rain and snow shown round the camera
    RenderSettings* settings = nullptr;
    // Top-level canvases and their objects, in hierarchy order; a canvas inside another
    // draws with its parent.
    std::vector<std::pair<Canvas*, SceneObject*>> canvases;
    std::vector<AudioSource*> sounds;
    int quality = 0;               // the engine's graphics quality level (EngineSettings::qualityLevel)
    std::filesystem::path assets;  // the scene data folder: the renderer's images are there
};

FrameScan scanFrame(const Scene& scene);

}  // namespace hw
