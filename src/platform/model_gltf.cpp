// The one translation unit that holds the glTF reader. Images are not decoded here: the
// textures come from their own files, so an image in a model is skipped.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/model.hpp"

namespace hw {

namespace {

// Returning true tells tinygltf the image was dealt with; false would make the whole load fail.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// Turns accessors into plain arrays, throwing ModelError on what it can't read. It holds
// references only, so the parsed model and the file name must outlive it.
struct Reader {
    const tinygltf::Model& m;
    const std::string& file;

    [[noreturn]] void fail(const std::string& what) const { throw ModelError(file + ": " + what); }

    // The accessor's elements as floats, `comps` per element.
    std::vector<float> floats(int index, int comps, const char* what) const {
        if (index < 0 || index >= int(m.accessors.size())) fail(std::string(what) + " has no accessor");
        const auto& a = m.accessors[std::size_t(index)];
        if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a.sparse.isSparse)
            fail(std::string(what) + " must be plain floats");
        if (tinygltf::GetNumComponentsInType(std::uint32_t(a.type)) != comps)
            fail(std::string(what) + " has the wrong number of components");
        // Comes before stride_of and the allocation: bytes() checks the view index that stride_of
        // uses unchecked, and bounds the count that sizes `out`.
        const std::uint8_t* base = bytes(a, std::size_t(comps) * 4);
        std::size_t stride = stride_of(a, std::size_t(comps) * 4);
        std::vector<float> out(a.count * std::size_t(comps));
        // Copied element by element because interleaved attributes leave gaps between elements;
        // memcpy also asks no alignment of the source.
        for (std::size_t i = 0; i < a.count; ++i)
            std::memcpy(&out[i * std::size_t(comps)], base + i * stride, comps * 4);
        return out;
    }

    // Widens 1, 2 or 4 byte indices to 32 bits and checks each against the vertex count, because
    // welding, simplifying and drawing use them as plain array positions.
    std::vector<std::uint32_t> indices(int index, std::size_t vertexCount) const {
        if (index < 0 || index >= int(m.accessors.size())) fail("a primitive's indices have no accessor");
        const auto& a = m.accessors[std::size_t(index)];
        if (a.type != TINYGLTF_TYPE_SCALAR || a.sparse.isSparse) fail("indices must be plain numbers");
        // A size of 0 marks a component type that can't be an index, such as float or a signed
        // type.
        std::size_t size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                           : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                           : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                       : 0;
        if (!size) fail("indices must be unsigned bytes, shorts or ints");
        const std::uint8_t* base = bytes(a, size);
        std::size_t stride = stride_of(a, size);
        std::vector<std::uint32_t> out(a.count);
        for (std::size_t i = 0; i < a.count; ++i) {
            const std::uint8_t* p = base + i * stride;
            std::uint32_t v = 0;
            if (size == 1)
                v = *p;
            else if (size == 2) {
                std::uint16_t s;
                std::memcpy(&s, p, 2);
                v = s;
            } else
                std::memcpy(&v, p, 4);
            // With 24 vertices the last valid index is 23; with none, any index fails.
            if (v >= vertexCount) fail("an index points past the vertices");
            out[i] = v;
        }
        return out;
    }

    std::size_t stride_of(const tinygltf::Accessor& a, std::size_t element) const {
        // Indexes the view unchecked, so bytes() must have accepted the accessor first. A
        // byteStride of 0 means the elements are tightly packed.
        const auto& view = m.bufferViews[std::size_t(a.bufferView)];
        return view.byteStride ? view.byteStride : element;
    }

    // The first element's bytes, after checking that every element lies inside the buffer.
    const std::uint8_t* bytes(const tinygltf::Accessor& a, std::size_t element) const {
        if (a.bufferView < 0 || a.bufferView >= int(m.bufferViews.size())) fail("an accessor has no buffer view");
        const auto& view = m.bufferViews[std::size_t(a.bufferView)];
        if (view.buffer < 0 || view.buffer >= int(m.buffers.size())) fail("a buffer view has no buffer");
        const auto& buffer = m.buffers[std::size_t(view.buffer)].data;
        std::size_t stride = view.byteStride ? view.byteStride : element;
        std::size_t start = view.byteOffset + a.byteOffset;
        // The last element needs only its own bytes, not a full stride: 10 elements of 12 bytes at
        // stride 24 need 24 * 9 + 12 = 228. An empty accessor needs 0.
        std::size_t need = a.count ? stride * (a.count - 1) + element : 0;
        // A stride shorter than the element would make neighbours overlap. The accessor must fit
        // its view, and the view its buffer.
        if (stride < element || a.byteOffset + need > view.byteLength ||
            view.byteOffset + view.byteLength > buffer.size())
            fail("an accessor reaches past its buffer");
        return buffer.data() + start;
    }
};

// Flips the x axis, for positions, normals and node translations alike, so that they stay
// consistent with each other.
glm::vec3 mirrored(glm::vec3 v) { return {-v.x, v.y, v.z}; }

}  // namespace

// Converts in the order materials, meshes, nodes, because each stage checks its references against
// the size of the list before it. Roots and detail levels follow once those lists are complete.
// Positions in the output lists equal those in the file, so the file's indices carry over
// unchanged.
std::shared_ptr<ModelAsset> parseModel(const std::vector<unsigned char>& bytes, const std::string& name,
                                       const std::string& file) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(skipImage, nullptr);
    tinygltf::Model m;
    std::string err, warn;
    if (bytes.empty()) throw ModelError(file + ": the file is empty");
    if (!loader.LoadBinaryFromMemory(&m, &err, &warn, bytes.data(), unsigned(bytes.size())))
        throw ModelError(file + ": not a usable glTF binary (" + (err.empty() ? warn : err) + ")");
    Reader r{m, file};
    auto out = std::make_shared<ModelAsset>();
    out->name = name;
    out->file = file;

    for (const auto& mat : m.materials) {
        ModelMaterial mm;
        mm.name = mat.name;
        const auto& pbr = mat.pbrMetallicRoughness;
        // Components the file leaves out keep the default of 1.
        for (int i = 0; i < 4 && i < int(pbr.baseColorFactor.size()); ++i)
            mm.baseColor[i] = float(pbr.baseColorFactor[std::size_t(i)]);
        mm.metallic = float(std::clamp(pbr.metallicFactor, 0.0, 1.0));
        mm.roughness = float(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
        for (int i = 0; i < 3 && i < int(mat.emissiveFactor.size()); ++i)
            mm.emissive[i] = float(mat.emissiveFactor[std::size_t(i)]);
        mm.doubleSided = mat.doubleSided;
        mm.blend = mat.alphaMode == "BLEND";
        // Alpha counts only in BLEND mode: an opaque or masked material with alpha 0.5 still draws
        // solid.
        if (!mm.blend) mm.baseColor.w = 1;
        out->materials.push_back(mm);
    }

    for (const auto& mesh : m.meshes) {
        ModelMeshData md;
        md.name = mesh.name;
        // Bounds start from the mesh's first corner; starting from the zero defaults would stretch
        // them to the origin. The flag spans all primitives, so the box covers the whole mesh.
        bool first = true;
        for (const auto& prim : mesh.primitives) {
            // tinygltf's -1 stands for a mode that was not set, which glTF defines as triangles.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
                r.fail("mesh '" + mesh.name + "' has a primitive that is not triangles");
            auto pos = prim.attributes.find("POSITION");
            if (pos == prim.attributes.end()) r.fail("mesh '" + mesh.name + "' has a primitive without positions");
            std::vector<float> p = r.floats(pos->second, 3, "POSITION");
            std::vector<float> n;
            if (auto nit = prim.attributes.find("NORMAL"); nit != prim.attributes.end())
                n = r.floats(nit->second, 3, "NORMAL");
            std::size_t count = p.size() / 3;
            if (!n.empty() && n.size() != p.size()) r.fail("mesh '" + mesh.name + "' has fewer normals than corners");
            ModelPrimitive mp;
            // A missing or out-of-range material becomes -1, plain white, rather than an error.
            mp.material = prim.material >= 0 && prim.material < int(out->materials.size()) ? prim.material : -1;
            mp.vertices.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                glm::vec3 v = mirrored({p[3 * i], p[3 * i + 1], p[3 * i + 2]});
                mp.vertices[i].position = v;
                // Without normals in the file every corner points straight up.
                mp.vertices[i].normal =
                    n.empty() ? glm::vec3(0, 1, 0) : mirrored({n[3 * i], n[3 * i + 1], n[3 * i + 2]});
                md.boundsMin = first ? v : glm::min(md.boundsMin, v);
                md.boundsMax = first ? v : glm::max(md.boundsMax, v);
                first = false;
            }
            // Without an index accessor, each three corners in a row form a triangle, so 0, 1, 2,
            // ... gives the same result.
            if (prim.indices >= 0) {
                mp.indices = r.indices(prim.indices, count);
            } else {
                mp.indices.resize(count);
                for (std::size_t i = 0; i < count; ++i) mp.indices[i] = std::uint32_t(i);
            }
            if (mp.indices.size() % 3) r.fail("mesh '" + mesh.name + "' has a primitive with a partial triangle");
            // The mirror turned the winding round: two corners swapped turn it back.
            for (std::size_t i = 0; i + 2 < mp.indices.size(); i += 3) std::swap(mp.indices[i + 1], mp.indices[i + 2]);
            md.primitives.push_back(std::move(mp));
        }
        out->meshes.push_back(std::move(md));
    }

    for (const auto& node : m.nodes) {
        ModelNode mn;
        mn.name = node.name;
        if (node.matrix.size() == 16) {
            glm::mat4 mat;
            // glTF matrices are column by column, as glm's are: element 12 lands in mat[3][0], the
            // x translation. Skew and perspective from the decomposition are dropped.
            for (int i = 0; i < 16; ++i) mat[i / 4][i % 4] = float(node.matrix[std::size_t(i)]);
            glm::vec3 skew;
            glm::vec4 perspective;
            glm::quat q;
            glm::decompose(mat, mn.scale, q, mn.translation, skew, perspective);
            mn.rotation = q;
        } else {
            if (node.translation.size() == 3)
                mn.translation = {float(node.translation[0]), float(node.translation[1]), float(node.translation[2])};
            // glTF stores x, y, z, w, while glm's constructor takes w first.
            if (node.rotation.size() == 4)
                mn.rotation = glm::quat(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]),
                                        float(node.rotation[2]));
            if (node.scale.size() == 3) mn.scale = {float(node.scale[0]), float(node.scale[1]), float(node.scale[2])};
        }
        mn.translation = mirrored(mn.translation);
        // Mirroring x keeps turns about x and reverses those about y and z: 90 degrees about y,
        // (0.707, 0, 0.707, 0) with w first, becomes -90 degrees. Scale is the same either way.
        mn.rotation = glm::quat(mn.rotation.w, mn.rotation.x, -mn.rotation.y, -mn.rotation.z);
        mn.mesh = node.mesh >= 0 && node.mesh < int(out->meshes.size()) ? node.mesh : -1;
        for (int c : node.children) {
            // Checked here because the parent count below and Model::build index nodes by child
            // without checking.
            if (c < 0 || c >= int(m.nodes.size())) r.fail("node '" + node.name + "' has a child that does not exist");
            mn.children.push_back(c);
        }
        out->nodes.push_back(std::move(mn));
    }
    // Each node may have one parent; a cycle would make the instantiation endless.
    std::vector<int> parents(out->nodes.size(), 0);
    // A child listed twice under one node is refused as well, since each mention counts.
    for (const auto& n : out->nodes)
        for (int c : n.children)
            if (++parents[std::size_t(c)] > 1) r.fail("node '" + out->nodes[std::size_t(c)].name + "' has two parents");
    // An absent or invalid default scene falls back to the first.
    int scene = m.defaultScene >= 0 && m.defaultScene < int(m.scenes.size()) ? m.defaultScene : 0;
    if (!m.scenes.empty()) {
        // A scene entry that is also some node's child is left out, or it would be instantiated
        // twice.
        for (int n : m.scenes[std::size_t(scene)].nodes)
            if (n >= 0 && n < int(out->nodes.size()) && !parents[std::size_t(n)]) out->roots.push_back(n);
    } else {
        for (std::size_t i = 0; i < out->nodes.size(); ++i)
            if (!parents[i]) out->roots.push_back(int(i));
    }
    // Must run last: it needs the final bounds, and it picks corners by comparing normals with
    // each triangle's winding, which is outward only after the swap above.
    makeDetailLevels(*out);
    return out;
}

}  // namespace hw
