#pragma once
// Modelled meshes: glTF 2.0 binary files under assets/models/ (made by the Blender scripts in
// assets/models/src/), read once per run into the game's axes and mesh layout.
//
// In scene data a `Model` component ({"class": "Model", "model": "truck1", "node": ""}) makes
// child objects named after the file's nodes, so "./Wheel_FL" or "./Hitch" name them like any
// other child; the nodes that carry a mesh get a `ModelMesh` that draws it.

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/component.hpp"

namespace hw {

class Factory;
class Scene;

// A model file that is missing or not usable; the text names the file.
class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ModelVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct ModelMaterial {
    std::string name;
    glm::vec4 baseColor{1};  // alpha below 1 draws see-through
    float metallic = 0;
    float roughness = 1;
    glm::vec3 emissive{0};  // glows at this colour whatever the light
    bool doubleSided = false;
    bool blend = false;  // the file's alpha mode is BLEND
};

// Levels of detail of a model mesh: 0 the file's own triangles, then coarser copies made when
// the file is read (platform/model_detail.cpp), each over the same corners.
constexpr int modelDetailLevels = 3;

// One draw: triangles of one material, wound like the primitives (cross(b - a, c - a) outward).
struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    int material = -1;  // into ModelAsset::materials; -1: plain white
    // The triangles of levels 1 and up, indices into `vertices` like `indices`.
    std::vector<std::uint32_t> coarser[modelDetailLevels - 1];
    // The triangles of a level (clamped to the levels there are).
    const std::vector<std::uint32_t>& levelIndices(int level) const;
};

struct ModelMeshData {
    std::string name;
    std::vector<ModelPrimitive> primitives;
    glm::vec3 boundsMin{0}, boundsMax{0};  // over every primitive, the mesh's own space
    // How far (m, in the mesh's own space) each level's surface may lie from the file's: 0 for
    // level 0. The renderer picks the coarsest level whose error covers few enough pixels.
    float levelError[modelDetailLevels] = {};
    int triangles(int level = 0) const;
};

struct ModelNode {
    std::string name;
    glm::vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    int mesh = -1;
    std::vector<int> children;
};

struct ModelAsset {
    std::string name;  // the file's name without .glb
    std::string file;  // for messages: assets/models/NAME.glb
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // the default scene's root nodes
    std::vector<ModelMeshData> meshes;
    std::vector<ModelMaterial> materials;
    // Triangles drawn for the whole file at a level of detail: each mesh once per node that uses it.
    int triangles(int level = 0) const;
    // -1 when no node has the name.
    int findNode(const std::string& name) const;
};

// Reads glTF binary from memory into the game's axes: x negated, rotations (x, -y, -z, w) and
// two corners of each triangle swapped so the winding stays outward. `file` names it in errors.
std::shared_ptr<ModelAsset> parseModel(const std::vector<unsigned char>& bytes, const std::string& name,
                                       const std::string& file);
// Fills each primitive's coarser levels and each mesh's level errors (parseModel calls it):
// level 1 about half the triangles, level 2 about a fifth, each simplified within a bound on
// how far its surface strays, relative to the mesh's size.
void makeDetailLevels(ModelAsset& asset);
// assets/models/NAME.glb, read once per run and kept. Throws ModelError naming the file.
std::shared_ptr<const ModelAsset> loadModel(const std::filesystem::path& assets, const std::string& name);
// A model loaded earlier in the run, by name; nullptr when none was.
std::shared_ptr<const ModelAsset> loadedModel(const std::string& name);
// Every model loaded so far, in load order (the renderer uploads the new ones).
std::vector<std::shared_ptr<const ModelAsset>> loadedModels();

// Draws one mesh of a model file at its object.
class ModelMesh : public Component {
public:
    std::string model;  // the file's name, as in Model
    int mesh = 0;       // index into the file's meshes
    bool castShadows = true;
    // This object's own fade, times the file's alpha: below 1 the whole mesh draws in the
    // see-through pass (the see-through buildings set it; other objects with the same mesh keep
    // theirs). Not scene data.
    float alpha = 1;

    // The file and mesh, nullptr when the model was never loaded or the index is out of range.
    const ModelAsset* asset() const;
    const ModelMeshData* meshData() const;
    void describe(Schema& s) override;

private:
    mutable std::shared_ptr<const ModelAsset> asset_;
};

// Instantiates a model file's nodes under its object when the scene is built.
class Model : public Component {
public:
    std::string model;  // assets/models/NAME.glb
    // The node that stands for this object: its mesh is drawn here and its children become
    // this object's children. Empty: the file's only root node, or with several roots each of
    // them becomes a child.
    std::string node;

    // Called by the scene loader once the fields are read. Throws FieldError naming the file.
    void build(const std::filesystem::path& assets, const Factory& factory, Scene& scene);
    const ModelAsset* asset() const { return asset_.get(); }
    void describe(Schema& s) override;

private:
    std::shared_ptr<const ModelAsset> asset_;
};

}  // namespace hw
