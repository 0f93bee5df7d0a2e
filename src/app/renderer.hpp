#pragma once
// Draws the 3D scene with OpenGL 3.3 core: every enabled, active camera in depth order into its
// viewport, the sky of the scene's sky material, the shapes lit by the sun and the ambient term,
// see-through materials after the solid ones, and distance fog. It reads the scene, never writes.
// The frame's quality level (renderer_quality.hpp) sets the shadows' detail, the draw distance,
// the levels of detail and the anti-aliasing.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/frame_scan.hpp"
#include "app/renderer_quality.hpp"
#include "app/renderer_spots.hpp"
#include "app/shaders.hpp"
#include "platform/model.hpp"
#include "platform/render.hpp"

namespace hw {

// A pattern name as the shaders number it (0 plain; unknown names draw plain).
int patternIndex(const std::string& name);

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL 3.3 context; false with `error` set when the shaders do not build.
    bool init(std::string& error);
    // Draws the scanned scene into the current framebuffer of `width` x `height` pixels at the
    // scan's quality level; `time` moves the clouds.
    void draw(const FrameScan& scene, int width, int height, double time);

    // What a frame showed, for the benchmark and the screenshot checks.
    struct Stats {
        int drawCalls = 0;
        int shapes = 0;  // drawn on screen, a shape in several views counting in each
        int triangles = 0;
        int culled = 0;
        int shadowCasters = 0;
        struct View {
            glm::ivec4 pixels{0};  // x, y from the top left, width, height
            std::string clear;
        };
        std::vector<View> views;  // in drawing order
        bool skyDrawn = false;
        glm::vec3 zenith{0}, horizon{0}, fogColor{0};  // the sky material's colours
        float exposure = 1;
        bool fog = false;
        int quality = 0;     // the level drawn, 0..2
        int samples = 1;     // anti-aliasing samples per pixel it got
        int smoothing = 0;   // the edge smoothing it got (RenderQuality::smoothing)
        int spotLights = 0;  // lighting the last view drawn
        int spotLit = 0;     // shapes drawn with the spot-lit shaders, over all views
        int raindrops = 0;   // rain streaks and snow flakes drawn, over all views
        // What the frame had to make first, the causes of a slow frame: shading programs
        // linked, programs drawn for the first time under a new GL state (the driver builds its
        // code for each such state on that draw), and framebuffers, textures and meshes made.
        int programsBuilt = 0;
        int firstDraws = 0;
        int warmDraws = 0;  // programs drawn out of sight to build them before they are needed
        int targetsMade = 0;
        int texturesMade = 0;
        int meshesMade = 0;
        // Where the frame's time went in the renderer, in milliseconds of the steady clock: the
        // GL calls are queued, so a pass's GL work lands in the next call that waits for it
        // (the resolve, or the window's finish) unless `finishPasses` is set.
        struct Times {
            double setup = 0, shadow = 0, warm = 0, cull = 0, solid = 0, sky = 0, clear = 0, overlay = 0, resolve = 0;
        } ms, mapMs;  // the frame's and, of its views, those of a map camera (the minimap)
    };
    // Waits for the GL after each pass, so that each pass's time holds its own GL work (for the
    // bench; it costs the overlap of the passes).
    bool finishPasses = false;
    static constexpr int patternCount = 11;
    static constexpr float shadowDepth = 400;  // m: how far along the sun's rays casters count
    // Spheres and cylinders come in levels of detail: fewer segments the fewer pixels they cover.
    static constexpr int detailSegments[] = {24, 16, 12, 8, 4};  // multiples of 4 keep them 1 m across
    static constexpr int detailLevels = int(std::size(detailSegments));
    // The level for a round shape whose radius covers `pixels` pixels on screen, `bias` levels
    // coarser (or finer when below 0).
    static int detailLevel(float pixels, int bias = 0) {
        int level = pixels >= 100 ? 0 : pixels >= 40 ? 1 : pixels >= 12 ? 2 : pixels >= 3 ? 3 : 4;
        return std::clamp(level + bias, 0, detailLevels - 1);
    }
    // The level of detail of a model mesh at `quality`, drawn where one metre of its own space
    // covers `pixelsPerMetre` pixels: the coarsest whose error covers at most the quality's
    // modelErrorPixels.
    static int modelLevel(const ModelMeshData& mesh, float pixelsPerMetre, int quality) {
        const float most = RenderQuality::of(quality).modelErrorPixels;
        int level = 0;
        for (int l = 1; l < modelDetailLevels; ++l)
            if (mesh.levelError[l] * pixelsPerMetre <= most) level = l;
        return level;
    }
    const Stats& lastFrame() const { return stats_; }

    // What one shape hands the shaders, as per-instance vertex attributes: shapes of the same
    // mesh, pattern and facing go to the GL in a single instanced draw.
    struct Instance {
        glm::mat4 model{1};
        glm::mat3 normalMatrix{1};
        glm::vec3 metric{1};  // the shape's size along its own axes, the scale of its pattern
        glm::vec4 color{1}, color2{1};
        glm::vec2 surface{1, 0};   // pattern tiling, emission
        glm::vec2 material{0, 1};  // metallic, roughness (0 mirror .. 1 matt) of a modelled surface
    };
    // The program number of modelled meshes, after the patterns: base colour, metal and
    // roughness and an emissive colour (in color2) from the file.
    static constexpr int modelPattern = patternCount;
    static_assert(modelPattern == shaders::modelPattern);
    // The program of surfaces whose material names an image of assets/textures/ (mapped like the
    // patterns, per metre of the shape's faces).
    static constexpr int imagePattern = patternCount + 1;
    static_assert(imagePattern == shaders::imagePattern);
    static constexpr int lastPattern = imagePattern;
    static constexpr int maxTextureSize = 512;  // texels across; a bigger image draws plain

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
        bool perVertex = false;  // a model's: colour, emission and metal come with each corner
    };
    // A run of instances drawn in one call.
    struct Batch {
        const Mesh* mesh;
        int pattern;
        int facing;      // 0 closed, 1 mirrored (winding turned round), 2 seen from both sides
        unsigned spots;  // the view's spot lights that reach the shapes, a bit each
        int first, count;
        unsigned texture = 0;  // the image of an image-textured batch
    };
    void upload(const std::vector<Instance>& instances);
    // Shaded draws pick the program of each batch's pattern and spots; the others use the bound
    // one. A spot-lit batch is drawn with its spots only inside the part of the view its cones
    // can cover, and without them around it: each pixel is still shaded once.
    void drawBatches(const std::vector<Batch>& batches, bool shaded);
    // `count`: its triangles go into the stats (a batch split round the spots' rectangle counts once).
    void drawBatch(const Batch& b, bool count = true);
    void useMeshProgram(int pattern, unsigned spots);
    // A camera's view, in phases: the view set up (viewport, clear, lights), the shapes culled
    // to what it can see, sorted into draws, the opaque ones drawn, then the sky, the
    // see-through ones and the overlay (rain, snow). The sun's shadow pass is made once per
    // frame before the views (drawShadowMap).
    void drawCamera(const FrameScan& list, const Camera& cam, int width, int height, double time);
    struct ViewFrame {
        glm::mat4 viewProj{1}, skyInvViewProj{1};
        glm::vec3 camPos{0};
        int height = 1;
        bool sky = false;
    };
    struct Item {
        Batch key;
        float distance;
        Instance instance;  // normal matrix and metric filled in when drawn
    };
    struct ViewItems {
        std::vector<Item> solid, clear;
    };
    // False when the camera's viewport is empty.
    bool beginView(const FrameScan& list, const Camera& cam, int width, int height, ViewFrame& f);
    void cull(const FrameScan& list, const Camera& cam, const ViewFrame& f, ViewItems& out);
    static void sortItems(ViewItems& items);
    void drawItems(const std::vector<Item>& items, bool transparent);
    // The GL meshes of a model file: each mesh's primitives merged into one draw per kind
    // (solid or see-through, closed or seen from both sides), their materials carried by the
    // corners. Uploaded for every file loaded so far at the start of a frame (models load with
    // their scene, so never mid-drive).
    // Each level of detail of a mesh is drawn from the same corners (only level 0's Mesh holds
    // the vertex buffer).
    struct ModelGpu {
        static constexpr int blended = 2, bothSides = 1, kinds = 4;                  // bits of the kind
        std::vector<std::array<std::array<Mesh, kinds>, modelDetailLevels>> meshes;  // by mesh, level, kind
    };
    void uploadModels();
    const ModelGpu* modelGpu(const ModelAsset& asset) const;
    std::map<const ModelAsset*, ModelGpu> models_;
    std::vector<std::shared_ptr<const ModelAsset>> uploaded_;  // kept alive while drawn
    void drawSky(const FrameScan& list, const glm::mat4& invViewProj, double time);
    const Mesh& mesh(Primitive p, int level) const;
    // A vertex array of `bytes` of corners, read as position and normal pairs (MeshVertex), and
    // its triangles.
    static Mesh makeMesh(const void* vertices, std::size_t bytes, const std::vector<std::uint32_t>& indices);
    void drawShadowMap(const FrameScan& list, const Camera& cam);
    // The sun's depth map of `size` texels across, made the first time a level asks for it.
    struct ShadowMap {
        int size = 0;
        unsigned fbo = 0, texture = 0;
        bool ready = false;
    };
    ShadowMap& shadowMap(int size);
    // The multisampled picture the cameras draw into before it is resolved into the window's
    // framebuffer; 0 when `samples` is 1 or the GL cannot give them.
    unsigned sceneTarget(int width, int height, int samples);
    // The picture of one sample a pixel the cameras draw into when the quality smooths the edges
    // (renderer_smooth.cpp); 0 when the GL cannot give it. The pass draws it into `window`.
    bool initSmoothing(std::string& error);
    unsigned smoothTarget(int width, int height);
    void drawSmoothing(unsigned window, int width, int height);
    struct SmoothTarget {
        int width = 0, height = 0;
        unsigned fbo = 0, color = 0, depth = 0;
        bool ready = false;
    } smoothTarget_;
    unsigned smoothPrograms_[2] = {0, 0};  // Medium's, High's (finer)

    // One shading program per pattern and count of spot lights; each takes the view's uniforms
    // the first time it is used for a view, and the spots' whenever another set of them is asked.
    struct MeshProgram {
        unsigned id = 0;
        std::uint64_t stamp = 0;
        unsigned spots = 0;   // the set of the view's spot lights its uniforms hold
        bool failed = false;  // the spot-lit builds are made when first asked for; one that fails is drawn without
    };
    // The build of spot lights that draws `count` of them: 0, 2 or 4, the lights past the count
    // set dark. Fewer builds are fewer programs to make before a level starts.
    static int spotBuild(int count) { return count <= 0 ? 0 : count <= 2 ? 2 : 4; }
    // The build of a pattern for a count of spot lights, made the first time it is asked for.
    MeshProgram& buildMeshProgram(int pattern, int spots);
    MeshProgram meshPrograms_[5][lastPattern + 1];
    // Counts a draw with `program` into the frame's first draws when the program was never drawn
    // with the GL state of `state` into this frame's target.
    void noteDraw(unsigned program, unsigned state);
    std::vector<std::tuple<unsigned, unsigned, unsigned>> drawnStates_;  // program, target, state
    unsigned boundProgram_ = 0;
    // Draws each program the scene's shapes can ask for once, out of sight, when it is new to the
    // view's GL state (renderer_warm.cpp). Called with the view set up, before its draws.
    void warmView(const FrameScan& list);
    // The clears of part of the picture, once per target the frame draws into, in its first
    // frame (the window's clear colour is set, the picture just cleared).
    void warmClears();
    std::vector<unsigned> clearsWarmed_;
    // The patterns of the scene's shapes and models, two bits each: solid, see-through.
    std::uint64_t patternsOf(const FrameScan& list) const;
    struct WarmKey {
        unsigned target, shadowTexture;
        int spotLimit;
        bool operator==(const WarmKey&) const = default;
    };
    // The patterns drawn under each state, bits as patternsOf's; the top bit for rain and snow.
    std::vector<std::pair<WarmKey, std::uint64_t>> warmed_;
    bool warming_ = false;  // the draws count as warm-up draws, not first draws  // by count of spot lights, 0 to 4;
                            // then models, images
    // The images of assets/textures/, by name, read and mip-mapped on the first frame.
    void loadTextures(const std::filesystem::path& assets);
    std::map<std::string, unsigned, std::less<>> textures_;
    bool texturesLoaded_ = false;
    struct View {
        glm::mat4 viewProj{1};
        glm::vec3 sunDir{0, -1, 0}, sunColor{0}, ambient{0.4f}, cameraPos{0}, fogColor{0};
        glm::vec3 zenith{0.25f, 0.45f, 0.8f}, horizon{0.7f, 0.8f, 0.9f};  // mirrored by shiny surfaces
        glm::vec2 fogRange{0, 1};
        bool fog = false;
        int spots = 0;
        glm::vec3 spotPos[4], spotDir[4], spotColor[4], spotCone[4];
        SpotCone cones[4];
        glm::vec4 spotScreen[4];  // what each cone can cover of the view: device x, y from and to
        glm::ivec4 pixels{0};     // the view's viewport: x, y from the bottom left, width, height
        std::uint64_t stamp = 0;
    } view_;
    // The spot lights nearest the camera, into view_.
    void pickSpots(const FrameScan& list, glm::vec3 camPos);
    void drawPrecipitation(const FrameScan& list, const Camera& cam, const glm::mat4& viewProj, double time);
    unsigned precipitationProgram_ = 0;
    unsigned skyProgram_ = 0, skyVao_ = 0, depthProgram_ = 0, instanceBuffer_ = 0;
    ShadowMap shadowMaps_[RenderQuality::levels];
    struct Target {
        int width = 0, height = 0, samples = 0;
        unsigned fbo = 0, color = 0, depth = 0;
        bool ready = false;
    } targets_[RenderQuality::levels];
    unsigned frameTarget_ = 0;  // the framebuffer the cameras draw into this frame
    RenderQuality quality_ = RenderQuality::of(0);
    bool shadowsOn_ = false;
    unsigned shadowTexture_ = 0;  // this frame's depth map
    glm::mat4 shadowMatrix_{1};
    Mesh meshes_[5][detailLevels];  // only the round shapes fill the levels past the first
    Stats stats_;
    std::chrono::steady_clock::time_point mark_;  // the end of the last pass timed
};

}  // namespace hw
