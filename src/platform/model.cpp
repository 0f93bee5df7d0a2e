/*
 * Loads model files once into a registry shared by the whole process and turns their nodes into
 * scene objects. loadModel reads, parses and registers a file; loadedModel and loadedModels only
 * look up what it registered, under the same lock. Model::build goes through loadModel, then
 * creates a child object per node below the chosen one and attaches mesh components that hold just
 * a model name and a mesh index. Those components find their geometry through loadedModel, so the
 * model has to be loaded before they can return any.
 */
#include "platform/model.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>

#include "platform/factory.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"

namespace hw {

namespace {

// Models are read once per run: the scene and every copy of a template share them.
struct Registry {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const ModelAsset>> byPath;
    std::map<std::string, std::shared_ptr<const ModelAsset>> byName;
    std::vector<std::shared_ptr<const ModelAsset>> order;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Keeps a name from leading out of assets/models. Two dots are refused anywhere, so "a..b" fails
// too.
bool plainName(const std::string& s) {
    return !s.empty() && s.find('/') == std::string::npos && s.find('\\') == std::string::npos &&
           s.find("..") == std::string::npos;
}

}  // namespace

const std::vector<std::uint32_t>& ModelPrimitive::levelIndices(int level) const {
    // With three levels, 7 clamps to 2 and gives coarser[1], and -1 gives the file's own
    // triangles.
    level = std::clamp(level, 0, modelDetailLevels - 1);
    return level == 0 ? indices : coarser[level - 1];
}

int ModelMeshData::triangles(int level) const {
    int n = 0;
    for (const auto& p : primitives) n += int(p.levelIndices(level).size() / 3);
    return n;
}

int ModelAsset::triangles(int level) const {
    int n = 0;
    for (const auto& node : nodes)
        if (node.mesh >= 0) n += meshes[std::size_t(node.mesh)].triangles(level);
    return n;
}

// When several nodes share a name, the first in file order wins.
int ModelAsset::findNode(const std::string& name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<const ModelAsset> loadModel(const std::filesystem::path& assets, const std::string& name) {
    std::string file = "assets/models/" + name + ".glb";
    if (!plainName(name)) throw ModelError("model name '" + name + "' is not a plain name");
    std::filesystem::path path = assets / "models" / (name + ".glb");
    Registry& r = registry();
    // Normalised, so that "x/./assets" and "x/assets" share one entry.
    std::string key = path.lexically_normal().string();
    {
        std::lock_guard<std::mutex> g(r.lock);
        if (auto it = r.byPath.find(key); it != r.byPath.end()) return it->second;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ModelError(file + ": there is no such model file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Parsed without the lock, so lookups need not wait. Two threads may both parse a file;
    // emplace keeps the first result and both return that one.
    std::shared_ptr<const ModelAsset> asset = parseModel(bytes, name, file);
    std::lock_guard<std::mutex> g(r.lock);
    auto [it, added] = r.byPath.emplace(key, asset);
    if (added) {
        // The same name under another assets folder is a new path: the later load takes over the
        // name, and both stay in `order`.
        r.byName[name] = asset;
        r.order.push_back(asset);
    }
    return it->second;
}

std::shared_ptr<const ModelAsset> loadedModel(const std::string& name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const ModelAsset>> loadedModels() {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    return r.order;
}

const ModelAsset* ModelMesh::asset() const {
    // Looked up again after `model` changes, and on each call while nothing is found, so a later
    // load is picked up.
    if (!asset_ || asset_->name != model) asset_ = loadedModel(model);
    return asset_.get();
}

const ModelMeshData* ModelMesh::meshData() const {
    const ModelAsset* a = asset();
    if (!a || mesh < 0 || mesh >= int(a->meshes.size())) return nullptr;
    return &a->meshes[std::size_t(mesh)];
}

void ModelMesh::describe(Schema& s) {
    s.field("model", model);
    s.field("mesh", mesh);
    s.field("castShadows", castShadows);
}

void Model::describe(Schema& s) {
    s.field("model", model);
    s.field("node", node);
}

void Model::build(const std::filesystem::path& assets, const Factory& factory, Scene& scene) {
    try {
        asset_ = loadModel(assets, model);
    } catch (const ModelError& e) {
        throw FieldError(e.what());
    }
    const ModelAsset& a = *asset_;
    std::vector<int> own;  // the nodes that become this object's children
    int self = -1;
    if (!node.empty()) {
        self = a.findNode(node);
        if (self < 0) throw FieldError(a.file + ": the model has no node '" + node + "'");
    } else if (a.roots.size() == 1) {
        // A single root stands for the holder itself; with two roots self stays -1 and both become
        // children.
        self = a.roots.front();
    }
    own = self >= 0 ? a.nodes[std::size_t(self)].children : a.roots;
    SceneObject& holder = object();
    auto addMesh = [&](SceneObject& o, int mesh) {
        if (mesh < 0) return;
        // Made by the factory, so a copy of the object knows the class by name.
        std::unique_ptr<Component> c = factory.make("ModelMesh");
        auto* mm = dynamic_cast<ModelMesh*>(c.get());
        if (!mm) throw FieldError("the class ModelMesh is not registered");
        mm->model = model;
        mm->mesh = mesh;
        o.attach(std::move(c));
    };
    // Only the node's mesh and children are taken; its translation, rotation and scale are not
    // applied to the holder.
    if (self >= 0) addMesh(holder, a.nodes[std::size_t(self)].mesh);
    // A ring can pass the one-parent check: with A over B over A and node "A", the third call
    // counts 3 against 2 nodes and throws.
    std::size_t made = 0;
    std::function<void(int, SceneObject&)> add = [&](int index, SceneObject& parent) {
        // Each node has one parent (checked on load), so this visits each at most once.
        if (++made > a.nodes.size()) throw FieldError(a.file + ": the model's nodes loop");
        const ModelNode& n = a.nodes[std::size_t(index)];
        // Child paths such as "./Wheel_FL" use '/' as separator.
        if (n.name.empty() || n.name.find('/') != std::string::npos)
            throw FieldError(a.file + ": a node needs a name without '/'");
        SceneObject& o = scene.createObject(n.name, &parent);
        o.setLocalPosition(n.translation);
        o.setLocalRotation(n.rotation);
        o.setLocalScale(n.scale);
        addMesh(o, n.mesh);
        for (int c : n.children) add(c, o);
    };
    for (int c : own) add(c, holder);
}

}  // namespace hw
