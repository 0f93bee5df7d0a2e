// The renderer's assets on the graphics card: the texture tiles of assets/textures and the
// meshes of loaded models, each uploaded once.

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "app/renderer.hpp"
#include "app/shaders.hpp"

namespace hw {

// Marks the textures as loaded before looking for the folder, so a missing folder also leaves the
// flag set, with textures_ empty.
void Renderer::loadTextures(const std::filesystem::path& assets) {
    texturesLoaded_ = true;
    std::error_code ec;
    std::filesystem::path dir = assets / "textures";
    if (assets.empty() || !std::filesystem::is_directory(dir, ec)) return;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".png") files.push_back(e.path());
    // Directory iteration has no specified order; sorting gives the same upload and message order
    // for the same files.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        int w = 0, h = 0, n = 0;
        // The final 3 asks for RGB whatever the file holds, which matches the GL_RGB upload below;
        // an alpha channel is dropped.
        unsigned char* pixels = stbi_load(f.string().c_str(), &w, &h, &n, 3);
        if (!pixels || w > maxTextureSize || h > maxTextureSize) {
            std::fprintf(stderr, "haulworks: %s is drawn plain: %s\n", f.filename().string().c_str(),
                         pixels ? "larger than 512 texels" : "not a readable PNG");
            stbi_image_free(pixels);
            continue;
        }
        unsigned t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        // Rows arrive tightly packed. A 5 texel wide image has rows of 15 bytes, which the default
        // alignment of 4 would read as 16, shearing the picture; the default is put back after the
        // upload.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        stbi_image_free(pixels);
        // Keyed by the file name without its extension, so brick.png is found as "brick".
        textures_[f.stem().string()] = t;
        ++stats_.texturesMade;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

namespace {
// A model's corner as the GL takes it.
struct ModelGlVertex {
    glm::vec3 position, normal;
    glm::vec3 emissive;  // location 11
    glm::vec2 material;  // location 13: metallic, roughness
    glm::vec4 color;     // location 14
};
}  // namespace

// Uploads only the models past those already in uploaded_: with 2 uploaded and 5 loaded, it
// handles indices 2 to 4. This relies on loadedModels() keeping its order and only growing, since
// equal counts are taken to mean nothing is new.
void Renderer::uploadModels() {
    auto all = loadedModels();
    if (all.size() == uploaded_.size()) return;
    // The models came with a scene being loaded; their programs are built by the warm-up of the
    // views that follow (renderer_warm.cpp), not when the first headlight reaches a truck.
    for (std::size_t i = uploaded_.size(); i < all.size(); ++i) {
        const ModelAsset& asset = *all[i];
        ModelGpu& gpu = models_[&asset];
        for (const ModelMeshData& md : asset.meshes) {
            std::vector<ModelGlVertex> vertices[ModelGpu::kinds];
            std::vector<std::uint32_t> indices[modelDetailLevels][ModelGpu::kinds];
            for (const ModelPrimitive& p : md.primitives) {
                // A negative material index means the primitive has none, and it gets the default
                // material.
                ModelMaterial mat = p.material >= 0 ? asset.materials[std::size_t(p.material)] : ModelMaterial{};
                // A blended material counts as see-through only when its alpha is below 0.999.
                // Alpha 0.5 seen from both sides gives 2 | 1 = 3; alpha 1 with blending set and
                // one side gives 0, drawn as solid.
                int kind = (mat.blend && mat.baseColor.w < 0.999f ? ModelGpu::blended : 0) |
                           (mat.doubleSided ? ModelGpu::bothSides : 0);
                // Taken before this primitive's corners are added, because its indices count from
                // its own first corner. After a primitive of 24 corners in the same kind, index 5
                // becomes 29.
                auto base = std::uint32_t(vertices[kind].size());
                for (const ModelVertex& v : p.vertices)
                    vertices[kind].push_back(
                        {v.position, v.normal, mat.emissive, {mat.metallic, mat.roughness}, mat.baseColor});
                for (int level = 0; level < modelDetailLevels; ++level)
                    for (std::uint32_t x : p.levelIndices(level)) indices[level][kind].push_back(base + x);
            }
            // Added even if every kind turns out empty, so that positions in gpu.meshes match
            // those in asset.meshes.
            auto& meshes = gpu.meshes.emplace_back();
            for (int kind = 0; kind < ModelGpu::kinds; ++kind) {
                // A kind without triangles at full detail keeps default meshes at all levels, with
                // vao 0 and count 0.
                if (indices[0][kind].empty()) continue;
                // The levels share the corners: one buffer, an index list and a vertex array each.
                unsigned vbo = 0;
                for (int level = 0; level < modelDetailLevels; ++level) {
                    Mesh& m = meshes[std::size_t(level)][std::size_t(kind)];
                    // Level 0 has to come first: it creates the vertex buffer that the later
                    // levels attach to.
                    if (level == 0) {
                        m = makeMesh(vertices[kind].data(), vertices[kind].size() * sizeof(ModelGlVertex),
                                     indices[0][kind]);
                        vbo = m.vbo;
                    } else {
                        const auto& list = indices[level][kind];
                        glGenVertexArrays(1, &m.vao);
                        glBindVertexArray(m.vao);
                        glGenBuffers(1, &m.ibo);
                        // The vertex array records this binding, so it must be bound before the
                        // index buffer is.
                        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
                        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.size() * sizeof(std::uint32_t)),
                                     list.data(), GL_STATIC_DRAW);
                        m.count = int(list.size());
                    }
                    // The buffer read with the model layout.
                    glBindVertexArray(m.vao);
                    // Each attribute pointer captures the buffer bound at the time of the call, so
                    // the shared corners are bound first. For level 0 this also replaces the
                    // position and normal layout set by makeMesh.
                    glBindBuffer(GL_ARRAY_BUFFER, vbo);
                    auto attribute = [](unsigned location, int size, std::size_t offset) {
                        glEnableVertexAttribArray(location);
                        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(ModelGlVertex),
                                              reinterpret_cast<void*>(offset));
                    };
                    attribute(0, 3, offsetof(ModelGlVertex, position));
                    attribute(1, 3, offsetof(ModelGlVertex, normal));
                    attribute(11, 3, offsetof(ModelGlVertex, emissive));
                    attribute(13, 2, offsetof(ModelGlVertex, material));
                    attribute(14, 4, offsetof(ModelGlVertex, color));
                    glBindVertexArray(0);
                    m.perVertex = true;
                    ++stats_.meshesMade;
                }
            }
        }
    }
    // Holding the shared pointers keeps each asset's address from being reused, which matters
    // because models_ is keyed by address.
    uploaded_ = std::move(all);
}

// Gives null for a model not uploaded yet. The pointer stays valid as further models are added,
// since map entries do not move.
const Renderer::ModelGpu* Renderer::modelGpu(const ModelAsset& asset) const {
    auto it = models_.find(&asset);
    return it == models_.end() ? nullptr : &it->second;
}

}  // namespace hw
