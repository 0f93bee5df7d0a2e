/*
 * Draws a frame from a scanned list of cameras, shapes, models and lights. draw() picks a target
 * for the quality level, renders the sun's depth map once, takes the cameras in list order through
 * beginView(), cull(), sortItems() and drawItems(), and last brings the picture into the
 * framebuffer that was bound on entry. Neighbouring items that share mesh, pattern, texture,
 * facing and spot lights become one instanced draw. view_ holds the current camera's lighting, and
 * its stamp tells each program when its uniforms are stale. init() must have succeeded first, and
 * the GL context must be current throughout, in the destructor too.
 */
#include "app/renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "app/gl_program.hpp"
#include "app/mesh.hpp"
#include "app/shaders.hpp"
#include "platform/precipitation.hpp"
#include "platform/scene.hpp"

namespace hw {

namespace {

// A name's position is the pattern number handed to the shader builders, so a new order changes
// what materials look like. The assertion below checks the count, not the order.
const char* patternNames[] = {"",     "checker", "stripes", "grid", "bricks", "noise",
                              "road", "grass",   "camo",    "dots", "windows"};

GLint loc(unsigned program, const char* name) { return glGetUniformLocation(program, name); }
void set(GLint l, glm::vec3 v) { glUniform3fv(l, 1, glm::value_ptr(v)); }
void set(GLint l, const glm::mat4& m) { glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m)); }

// Frustum planes of a view-projection matrix, for a bounding-sphere test.
struct Frustum {
    glm::vec4 planes[6];
    // Each plane is the matrix's fourth row plus or minus one of the other three; the transpose
    // makes those rows readable as columns. The normals point inward and are scaled to length 1,
    // so that a dot product with a point is a distance in metres that can be held against a
    // radius.
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = t[3] + t[i];
            planes[2 * i + 1] = t[3] - t[i];
        }
        for (auto& p : planes) p /= std::max(1e-6f, glm::length(glm::vec3(p)));
    }
    // True only when the whole sphere lies behind one plane. A sphere just off a corner of the
    // view may pass, which costs a draw but loses nothing visible.
    bool outside(glm::vec3 c, float r) const {
        for (auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return true;
        return false;
    }
};

bool isRound(Primitive p) { return p == Primitive::Sphere || p == Primitive::Cylinder; }

// The radius of a sphere round a shape's unit mesh under `model`.
float boundingRadius(const glm::mat4& model) {
    // Half the diagonal of a unit cube is 0.866, rounded up here. The longest axis counts for all
    // three: a box of 1 by 1 by 10 gets a radius of 8.7.
    return 0.87f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                             glm::length(glm::vec3(model[2]))});
}

float largestScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// The unit box round a model mesh's bounds, placed by its object's world matrix: culled and
// lit like a primitive of that size.
glm::mat4 boundsMatrix(const glm::mat4& world, const ModelMeshData& data) {
    // A flat mesh would give a box of no thickness and a matrix without an inverse, so each side
    // is at least a millimetre.
    glm::vec3 centre = (data.boundsMin + data.boundsMax) * 0.5f;
    glm::vec3 size = glm::max(data.boundsMax - data.boundsMin, glm::vec3(1e-3f));
    return glm::scale(glm::translate(world, centre), size);
}

// The milliseconds since `mark` into `phase`; `mark` moves on. With `finish` the GL's queued work
// is waited for first.
void lap(std::chrono::steady_clock::time_point& mark, double& phase, bool finish) {
    // Without the wait a phase holds only the time spent issuing its calls; the drawing itself
    // shows up in whichever later phase has to wait for it.
    if (finish) glFinish();
    auto now = std::chrono::steady_clock::now();
    phase += std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
}

// Normalizing a zero vector gives NaN; the callers pass such results through here so that it does
// not reach the uniforms.
glm::vec3 finite(glm::vec3 v, glm::vec3 fallback) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : fallback;
}

}  // namespace

static_assert(std::size(patternNames) == Renderer::patternCount);
// useMeshProgram() packs the lights into arrays of four, so a higher maximum must widen those as
// well.
static_assert(shaders::maxSpotLights == 4, "the programs come for 0 to 4 spot lights");

// An unknown name gives 0, the same as no pattern. cull() relies on that: a name that yields 0 is
// looked up among the loaded textures next.
int patternIndex(const std::string& name) {
    for (int i = 0; i < int(std::size(patternNames)); ++i)
        if (name == patternNames[i]) return i;
    return 0;
}

// Names that were never made are still 0 and are skipped, so a renderer whose init() stopped half
// way can be destroyed too.
Renderer::~Renderer() {
    for (auto& levels : meshes_)
        for (auto& m : levels) {
            if (m.vao) glDeleteVertexArrays(1, &m.vao);
            if (m.vbo) glDeleteBuffers(1, &m.vbo);
            if (m.ibo) glDeleteBuffers(1, &m.ibo);
        }
    for (auto& [name, t] : textures_) glDeleteTextures(1, &t);
    for (auto& [asset, gpu] : models_)
        for (auto& levels : gpu.meshes)
            for (auto& kinds : levels)
                for (auto& m : kinds) {
                    if (!m.vao) continue;
                    glDeleteVertexArrays(1, &m.vao);
                    if (m.vbo) glDeleteBuffers(1, &m.vbo);
                    glDeleteBuffers(1, &m.ibo);
                }
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    for (auto& set : meshPrograms_)
        for (auto& p : set)
            if (p.id) glDeleteProgram(p.id);
    if (depthProgram_) glDeleteProgram(depthProgram_);
    for (auto& m : shadowMaps_) {
        if (m.fbo) glDeleteFramebuffers(1, &m.fbo);
        if (m.texture) glDeleteTextures(1, &m.texture);
    }
    for (auto& t : targets_) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteRenderbuffers(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    if (skyProgram_) glDeleteProgram(skyProgram_);
    for (unsigned p : smoothPrograms_)
        if (p) glDeleteProgram(p);
    if (smoothTarget_.fbo) glDeleteFramebuffers(1, &smoothTarget_.fbo);
    if (smoothTarget_.color) glDeleteTextures(1, &smoothTarget_.color);
    if (smoothTarget_.depth) glDeleteRenderbuffers(1, &smoothTarget_.depth);
    if (precipitationProgram_) glDeleteProgram(precipitationProgram_);
}

bool Renderer::init(std::string& error) {
#ifdef __EMSCRIPTEN__
    // WebGL 2 takes GLSL ES 3.00: the same sources under its version line, at the best precision
    // the fragment stage has (high where it can, as on the desktop).
    GLint range[2] = {0, 0}, bits = 0;
    glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &bits);
    std::string precision = bits > 0 ? "highp" : "mediump";
    // Has to come before the first linkProgram() below, which puts this header on its sources.
    shaders::useHeader("#version 300 es\nprecision " + precision + " float;\nprecision " + precision +
                       " int;\nprecision " + precision + " sampler2D;\nprecision " + precision + " sampler2DShadow;\n");
#endif
    // The spot-lit builds wait until a view asks for them: most scenes never do.
    for (int pattern = 0; pattern <= lastPattern; ++pattern) {
        meshPrograms_[0][pattern].id =
            gl::linkProgram(shaders::meshVertex(pattern).c_str(), shaders::meshFragment(pattern, 0).c_str(), error);
        if (!meshPrograms_[0][pattern].id) return false;
    }
    // As with the mesh programs, the first failure ends init() with the log in `error`; what was
    // built until then is left to the destructor.
    skyProgram_ = gl::linkProgram(shaders::skyVertex, shaders::skyFragment().c_str(), error);
    if (!skyProgram_) return false;
    depthProgram_ = gl::linkProgram(shaders::depthVertex, shaders::depthFragment, error);
    if (!depthProgram_) return false;
    precipitationProgram_ = gl::linkProgram(shaders::precipitationVertex, shaders::precipitationFragment, error);
    if (!precipitationProgram_) return false;
    if (!initSmoothing(error)) return false;
    // The sky and the precipitation draw with this array, which gets no vertex buffer: a core GL
    // context needs some vertex array bound even for a draw that reads no attributes.
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceBuffer_);
    // Only spheres and cylinders get several detail levels, since fewer segments would not change
    // a flat-sided shape. The unused slots stay empty, and mesh() leads the other shapes to level
    // 0.
    for (int i = 0; i < 5; ++i)
        for (int level = 0; level < (isRound(Primitive(i)) ? detailLevels : 1); ++level) {
            MeshData d = makePrimitive(Primitive(i), detailSegments[level]);
            meshes_[i][level] = makeMesh(d.vertices.data(), d.vertices.size() * sizeof(MeshVertex), d.indices);
        }
    glBindVertexArray(0);
    return true;
}

// Returns the depth map of this size, making it on first use in an empty slot. When every slot
// holds another size, the first one is given new storage. This runs in the middle of a frame, so
// the framebuffer binding is read first and put back at the end.
Renderer::ShadowMap& Renderer::shadowMap(int size) {
    for (auto& m : shadowMaps_)
        if (m.size == size) return m;
    ShadowMap* m = &shadowMaps_[0];
    for (auto& x : shadowMaps_)
        if (!x.size) {
            m = &x;
            break;
        }
    if (!m->texture) glGenTextures(1, &m->texture);
    if (!m->fbo) glGenFramebuffers(1, &m->fbo);
    m->size = size;
    ++stats_.targetsMade;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindTexture(GL_TEXTURE_2D, m->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With the comparison on, a lookup returns the outcome of a depth test instead of the depth,
    // and linear filtering lets the GL blend neighbouring outcomes into a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, m->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m->texture, 0);
    // The framebuffer has no colour attachment; left with a colour buffer to draw to or read from,
    // it could count as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // Without a depth map the scene is drawn unshadowed.
    m->ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glBindTexture(GL_TEXTURE_2D, 0);
    return *m;
}

// Gives a multisampled framebuffer, or 0 when the GL or the quality level allows no more than one
// sample, no slot is free, or the GL refuses it. There is one slot per sample count: a change of
// window size gives that slot new storage, while switching between quality levels at one size
// finds the old targets again. Asking for 8 where the GL allows 4 uses the slot for 4.
unsigned Renderer::sceneTarget(int width, int height, int samples) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, int(most));
    if (samples <= 1) return 0;
    Target* t = nullptr;
    for (auto& x : targets_)
        if (x.samples == samples) t = &x;
    for (auto& x : targets_)
        if (!t && !x.samples) t = &x;
    if (!t) return 0;
    if (t->ready && t->width == width && t->height == height) return t->fbo;
    // Same size as the failed attempt: trying again would allocate storage each frame for the same
    // refusal. A new size gets a new try.
    if (t->samples && !t->ready && t->width == width && t->height == height) return 0;  // refused before
    if (!t->fbo) glGenFramebuffers(1, &t->fbo);
    if (!t->color) glGenRenderbuffers(1, &t->color);
    if (!t->depth) glGenRenderbuffers(1, &t->depth);
    t->width = width, t->height = height, t->samples = samples;
    ++stats_.targetsMade;
    glBindRenderbuffer(GL_RENDERBUFFER, t->color);
#ifdef __EMSCRIPTEN__
    // The samples are resolved into the canvas, which has no alpha: a multisample blit needs the same format.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGB8, width, height);
#else
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
#endif
    glBindRenderbuffer(GL_RENDERBUFFER, t->depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth);
    t->ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A target just made stays bound, a cached one is not bound at all; draw() binds its choice
    // afterwards in both cases.
    return t->ready ? t->fbo : 0;
}

// `vertices` must be laid out as MeshVertex, `bytes` long in all. The index buffer's binding
// belongs to the vertex array, so it is made while that array is bound. Only locations 0 and 1 are
// set here; the instance data from 2 up is pointed at by drawBatch() for each draw.
Renderer::Mesh Renderer::makeMesh(const void* vertices, std::size_t bytes, const std::vector<std::uint32_t>& indices) {
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), vertices, GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    m.count = int(indices.size());
    glBindVertexArray(0);
    return m;
}

const Renderer::Mesh& Renderer::mesh(Primitive p, int level) const {
    return meshes_[int(p)][isRound(p) ? std::clamp(level, 0, detailLevels - 1) : 0];
}

void Renderer::draw(const FrameScan& list, int width, int height, double time) {
    // Reset before the size is checked, so a window without area reports an empty frame instead of
    // the last one's numbers.
    stats_ = {};
    if (width <= 0 || height <= 0) return;
    mark_ = std::chrono::steady_clock::now();
    uploadModels();
    if (!texturesLoaded_) loadTextures(list.assets);
    quality_ = RenderQuality::of(list.quality);
    stats_.quality = std::clamp(list.quality, 0, RenderQuality::levels - 1);
    GLint window = 0;
    // Read before sceneTarget() or smoothTarget() can bind a framebuffer of their own: this is
    // where the finished picture must end up.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    // Multisampling is tried first. Smoothing gets its turn only when that gave no target, and
    // when neither does, the views are drawn straight into the caller's framebuffer and nothing
    // needs resolving.
    frameTarget_ = sceneTarget(width, height, quality_.samples);
    stats_.samples = frameTarget_ ? std::max(2, quality_.samples) : 1;
    if (!frameTarget_ && quality_.smoothing > 0 && (frameTarget_ = smoothTarget(width, height)))
        stats_.smoothing = quality_.smoothing;
    if (!frameTarget_) frameTarget_ = unsigned(window);
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget_);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    warmClears();
    // drawShadowMap() turns this on as its last step, so each of its early returns leaves the
    // frame drawn without shadows.
    shadowsOn_ = false;
    lap(mark_, stats_.ms.setup, finishPasses);
    // One depth map of the sun per frame, around the view of the topmost perspective camera.
    for (auto it = list.cameras.rbegin(); it != list.cameras.rend(); ++it)
        if ((*it)->showShapes && !(*it)->orthographic) {
            drawShadowMap(list, **it);
            break;
        }
    lap(mark_, stats_.ms.shadow, finishPasses);
    // The shadow pass set the viewport to the size of its map.
    glViewport(0, 0, width, height);
    for (Camera* cam : list.cameras) drawCamera(list, *cam, width, height, time);
    // The last view left its scissor on, which would clip the smoothing pass or the blit to that
    // view's rectangle.
    glDisable(GL_SCISSOR_TEST);
    if (stats_.smoothing) {
        drawSmoothing(unsigned(window), width, height);
    } else if (frameTarget_ != unsigned(window)) {
        // The samples resolved into the window's picture, which the widgets are drawn over.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(window));
        // Resolving samples cannot scale, so both rectangles have the same size.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(window));
        // The widgets test no depth, but whatever draws next finds the window's depth cleared.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glViewport(0, 0, width, height);
    lap(mark_, stats_.ms.resolve, finishPasses);
}

// Prepares target area, clears and lighting for one camera; false when its rectangle has no
// pixels. The width is held to what is left of the window: with two halves of 1281 pixels, the
// first gets 641 and the second starts at 641 and is cut to 640, so they neither gap nor run over
// the edge.
bool Renderer::beginView(const FrameScan& list, const Camera& cam, int width, int height, ViewFrame& f) {
    glm::vec4 r = glm::clamp(cam.rect, glm::vec4(0), glm::vec4(1));
    int x = int(std::lround(r.x * width)), y = int(std::lround(r.y * height));
    int w = std::min(width - x, int(std::lround(r.z * width))),
        h = std::min(height - y, int(std::lround(r.w * height)));
    if (w <= 0 || h <= 0) return false;
    // The GL counts rows from the bottom, the recorded rectangle from the top: a view 200 high at
    // row 500 of a 720 high window is noted at 20.
    stats_.views.push_back({{x, height - y - h, w, h}, cam.clearFlags});
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear pays no heed to the viewport; the scissor is what keeps this view's clears off its
    // neighbours.
    glEnable(GL_SCISSOR_TEST);

    glm::mat4 view = viewMatrix(cam.object());
    glm::mat4 proj = projectionMatrix(cam, float(w) / float(h));
    f.viewProj = proj * view;
    f.height = h;

    // A flag not named here clears nothing, so the view is drawn over the picture and tested
    // against the depth already there.
    if (cam.clearFlags == "color") {
        glm::vec4 c = cam.backgroundColor;
        glClearColor(c.x, c.y, c.z, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == "skybox" || cam.clearFlags == "depth") {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // The sky goes behind the solid shapes, drawn after them where they left the far depth, so
    // that the pixels they cover are not shaded twice.
    f.sky = cam.clearFlags == "skybox";
    // Without the camera's translation the inverse turns a pixel into a direction alone, so the
    // sky does not shift as the camera moves.
    glm::mat4 viewRot = view;
    viewRot[3] = glm::vec4(0, 0, 0, 1);
    f.skyInvViewProj = glm::inverse(proj * viewRot);
    // A view without shapes leaves view_ as the camera before it set it; drawCamera() then draws
    // the sky at most, which takes nothing from view_.
    if (!cam.showShapes) return true;

    const RenderSettings* rs = list.settings;
    glm::vec3 ambient = rs ? rs->ambient() : glm::vec3(0.4f, 0.42f, 0.46f);
    glm::vec3 sunDir{0, -1, 0}, sunColor{0};
    if (cam.map) {
        // A map reads the same by night and in a storm: its own clear day, no fog.
        ambient = glm::vec3(0.55f);
        sunDir = glm::normalize(glm::vec3(0.3f, -1, 0.2f));
        sunColor = glm::vec3(0.6f);
    } else if (list.sun) {
        sunDir = finite(glm::normalize(list.sun->object().forward()), {0, -1, 0});
        sunColor = glm::vec3(list.sun->color) * std::max(0.f, list.sun->intensity);
    }
    f.camPos = cam.object().position();
    view_.viewProj = f.viewProj;
    view_.pixels = {x, y, w, h};
    view_.sunDir = sunDir;
    view_.sunColor = sunColor;
    view_.ambient = finite(ambient, glm::vec3(0.4f));
    view_.cameraPos = f.camPos;
    view_.fog = rs && rs->fog && !cam.map;
    if (rs) {
        view_.fogColor = glm::vec3(rs->fogColor);
        view_.fogRange = {rs->fogStartDistance, rs->fogEndDistance};
    }
    // What shiny surfaces mirror: the sky material's colours, dimmed like its picture.
    view_.zenith = {0.25f, 0.45f, 0.8f};
    view_.horizon = {0.7f, 0.8f, 0.9f};
    if (const Material* skyMat = rs ? rs->skybox.get() : nullptr) {
        float exposure = skyMat->getFloat("_Exposure", 1);
        exposure = std::isfinite(exposure) ? std::clamp(exposure, 0.f, 4.f) : 1.f;
        view_.zenith = finite(glm::vec3(skyMat->color), view_.zenith) * exposure;
        view_.horizon = finite(glm::vec3(skyMat->horizonColor()), view_.horizon) * exposure;
    }
    // Comes after view_.viewProj is set, because the cones' screen bounds are projected with it.
    pickSpots(list, f.camPos);
    stats_.spotLights = view_.spots;
    // A new stamp makes useMeshProgram() send the view's uniforms again, once for each program it
    // uses. Without it a program would go on drawing with the previous camera's matrices.
    ++view_.stamp;
    if (shadowsOn_) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    return true;
}

// Turns the scanned shapes and models into items to draw and leaves out what is off screen, too
// small, too far, fully faded or flattened. Solid and see-through items go into separate lists,
// since sortItems() orders them by opposite rules. The stage only fills lists and counters and
// issues no GL calls.
void Renderer::cull(const FrameScan& list, const Camera& cam, const ViewFrame& f, ViewItems& out) {
    Frustum frustum(f.viewProj);
    // Pixels covered by a metre at a distance of one metre. A view 720 high at 60 degrees gives
    // 720 / (2 * 0.577) = 624, so a radius of 1 m seen from 100 m shows as 6.2 pixels.
    float pixelsPerRadian = float(f.height) / (2 * std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.f, 179.f)) / 2));
    // How big a shape of `radius` round `centre` shows: false when it is not to be drawn at all.
    auto visible = [&](glm::vec3 centre, float radius, float& distance, float& pixels) {
        if (frustum.outside(centre, radius)) {
            ++stats_.culled;
            return false;
        }
        distance = glm::length(centre - f.camPos);
        // In an orthographic view distance does not change size, and from inside the sphere the
        // division says nothing useful. Both cases count as the full height, which picks a fine
        // level.
        pixels = cam.orthographic || distance <= radius ? float(f.height) : radius * pixelsPerRadian / distance;
        // Too far away to cover a pixel, or beyond the draw distance: nothing to see.
        if (pixels < quality_.minPixels || distance - radius > quality_.drawDistance) {
            ++stats_.culled;
            return false;
        }
        return true;
    };
    // Bit i stands for light i of view_, so a mask has meaning only until the next view picks its
    // lights.
    auto spotsOf = [&](const glm::mat4& box) {
        unsigned spots = 0;
        for (int i = 0; i < view_.spots; ++i)
            if (view_.cones[i].reachesBox(box)) spots |= 1u << i;
        return spots;
    };
    out.solid.reserve(list.shapes.size() + list.models.size());
    for (auto& [mr, model] : list.shapes) {
        if (mr->mapOnly && !cam.map) continue;
        glm::vec3 centre = glm::vec3(model[3]);
        float radius = boundingRadius(model), distance = 0, pixels = 0;
        if (!visible(centre, radius, distance, pixels)) continue;
        glm::vec4 color = mr->effectiveColor();
        if (color.w <= 0.001f) continue;
        // The sign tells a mirroring scale from a plain one. A value near zero means that the
        // matrix has no usable inverse, which drawItems() needs for the normals.
        float det = glm::determinant(glm::mat3(model));
        if (!std::isfinite(det) || std::abs(det) < 1e-12f) continue;  // flattened to nothing
        const Material* mat = mr->material.get();
        Primitive p = mr->primitive();
        int level = isRound(p) ? detailLevel(pixels, quality_.detailBias) : 0;
        // Planes are seen from both sides; the other shapes are closed. A mirroring scale
        // turns their winding round.
        int facing = p == Primitive::Plane ? 2 : (det < 0 ? 1 : 0);
        Item it{
            {&mesh(p, level), mat ? patternIndex(mat->mainTexture) : 0, facing, spotsOf(model), 0, 0}, distance, {}};
        // Not one of the built-in patterns, so the name may be that of a loaded picture. If it is
        // neither, the shape keeps pattern 0.
        if (mat && it.key.pattern == 0 && !mat->mainTexture.empty())
            if (auto t = textures_.find(mat->mainTexture); t != textures_.end())
                it.key.pattern = imagePattern, it.key.texture = t->second;
        Instance& in = it.instance;
        in.model = model;
        in.color = color;
        in.color2 = mat ? mat->patternColor() : color * 0.7f;
        // Setting both colours alike makes a pattern on the road vanish into one flat tone.
        if (cam.map && mr->object().tag() == "Road") in.color = in.color2 = cam.mapRoadColor;
        float glow = mat ? mat->getFloat("_Emission", mr->emission) : mr->emission;
        in.surface = {mat && std::isfinite(mat->tiling) ? mat->tiling : 1.f,
                      std::isfinite(glow) ? std::clamp(glow, 0.f, 1.f) : 0.f};
        (color.w < 0.999f ? out.clear : out.solid).push_back(it);
    }
    for (auto& [mm, world] : list.models) {
        const ModelMeshData* data = mm->meshData();
        const ModelGpu* gpu = data ? modelGpu(*mm->asset()) : nullptr;
        if (!gpu) continue;
        glm::mat4 box = boundsMatrix(world, *data);
        float radius = boundingRadius(box), distance = 0, pixels = 0;
        if (!visible(glm::vec3(box[3]), radius, distance, pixels)) continue;
        // A metre of the mesh's own space on screen: its world scale times the pixels per metre there.
        float pixelsPerMetre = largestScale(world) * pixels / std::max(radius, 1e-6f);
        // In an orthographic view (the minimap) a metre covers the same pixels at any distance.
        if (cam.orthographic)
            pixelsPerMetre = largestScale(world) * float(f.height) / (2 * std::max(cam.orthographicSize, 1e-3f));
        // With the camera inside the bounds, level 0 is taken outright, since `pixels` is then the
        // view's height and no measure of size. Otherwise a mesh of radius 2 m that shows 100
        // pixels has 50 pixels per metre at scale 1, and modelLevel() chooses from that.
        const auto& meshes = gpu->meshes[std::size_t(mm->mesh)][std::size_t(
            !cam.orthographic && distance <= radius ? 0 : modelLevel(*data, pixelsPerMetre, stats_.quality))];
        float det = glm::determinant(glm::mat3(world));
        if (!std::isfinite(det) || std::abs(det) < 1e-12f) continue;
        unsigned spots = spotsOf(box);
        float fade = std::isfinite(mm->alpha) ? std::clamp(mm->alpha, 0.f, 1.f) : 1.f;
        if (fade <= 0.001f) continue;
        // A kind is a set of two flags, seen from both sides and blended. Culling and blending are
        // settings of a whole draw, so one mesh gives a separate item for each kind that has
        // triangles.
        for (int kind = 0; kind < ModelGpu::kinds; ++kind) {
            const Mesh& m = meshes[std::size_t(kind)];
            if (!m.count) continue;
            int facing = kind & ModelGpu::bothSides ? 2 : (det < 0 ? 1 : 0);
            Item it{{&m, modelPattern, facing, spots, 0, 0}, distance, {}};
            it.instance.model = world;   // colour 1: the corners carry the file's colours
            it.instance.color.w = fade;  // the object's own fade (a see-through building)
            (kind & ModelGpu::blended || fade < 0.999f ? out.clear : out.solid).push_back(it);
        }
    }
}

void Renderer::sortItems(ViewItems& items) {
    // The solid shapes by draw, near to far within one so that hidden pixels fail the depth test
    // before they are shaded; the see-through ones far to near, as blending needs.
    std::sort(items.solid.begin(), items.solid.end(), [](const Item& a, const Item& b) {
        // Every field that drawItems() compares is in the key, so items that can share a draw end
        // up next to each other. Distance decides only among those.
        auto ka = std::tie(a.key.mesh, a.key.pattern, a.key.texture, a.key.facing, a.key.spots),
             kb = std::tie(b.key.mesh, b.key.pattern, b.key.texture, b.key.facing, b.key.spots);
        return ka != kb ? std::less<>()(ka, kb) : a.distance < b.distance;
    });
    // Stable, so that items at the same distance, such as two blended kinds of one mesh, keep the
    // order in which cull() added them.
    std::stable_sort(items.clear.begin(), items.clear.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

// Joins runs of neighbours with equal keys into instanced batches: keys A A B A give three
// batches, starting at 0, 2 and 3 with 2, 1 and 1 instances. Sorted solid items thus need few
// draws, while the see-through ones are split wherever their distance order asks for it.
void Renderer::drawItems(const std::vector<Item>& items, bool transparent) {
    if (items.empty()) return;
    auto sameDraw = [](const Batch& a, const Batch& b) {
        return a.mesh == b.mesh && a.pattern == b.pattern && a.facing == b.facing && a.spots == b.spots &&
               a.texture == b.texture;
    };
    std::vector<Instance> instances;
    instances.reserve(items.size());
    std::vector<Batch> batches;
    for (const Item& it : items) {
        if (batches.empty() || !sameDraw(batches.back(), it.key)) {
            batches.push_back(it.key);
            batches.back().first = int(instances.size());
        }
        ++batches.back().count;
        Instance in = it.instance;
        // The inverse transpose keeps normals at right angles to a surface under uneven scale: a
        // shape stretched four times along x needs the x part of its normals divided by 4, not
        // multiplied.
        in.normalMatrix = glm::transpose(glm::inverse(glm::mat3(in.model)));
        in.metric = {glm::length(glm::vec3(in.model[0])), glm::length(glm::vec3(in.model[1])),
                     glm::length(glm::vec3(in.model[2]))};
        instances.push_back(in);
        ++stats_.shapes;
        stats_.spotLit += it.key.spots != 0;
    }
    upload(instances);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces are still hidden by solid ones, but write no depth themselves;
        // otherwise one could cut away parts of another that is drawn later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
    }
    drawBatches(batches, true);
    // glClear obeys the depth mask as well, so left off it would stop the next view from clearing
    // its depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Solid shapes, sky, see-through shapes, then rain and snow, and the order matters. The sky fills
// only pixels that still have the far depth, so it has to follow the solid shapes. The see-through
// ones write no depth, so a sky drawn after them would paint them over.
void Renderer::drawCamera(const FrameScan& list, const Camera& cam, int width, int height, double time) {
    ViewFrame f;
    if (!beginView(list, cam, width, height, f)) return;
    const bool finish = finishPasses;
    // The map camera's time is kept apart, so that it does not blur the numbers of the other
    // views.
    Stats::Times& ms = cam.map ? stats_.mapMs : stats_.ms;
    lap(mark_, ms.setup, finish);
    if (cam.showShapes) {
        warmView(list);
        lap(mark_, ms.warm, finish);
        ViewItems items;
        cull(list, cam, f, items);
        sortItems(items);
        // Culling and sorting queue no GL work, so there is nothing to wait for.
        lap(mark_, ms.cull, false);
        drawItems(items.solid, false);
        lap(mark_, ms.solid, finish);
        if (f.sky) drawSky(list, f.skyInvViewProj, time);
        lap(mark_, ms.sky, finish);
        drawItems(items.clear, true);
        lap(mark_, ms.clear, finish);
        // Overlay: rain and snow round the eye, over everything else.
        if (!list.precipitation.empty() && !cam.orthographic) drawPrecipitation(list, cam, f.viewProj, time);
        lap(mark_, ms.overlay, finish);
    } else if (f.sky) {
        drawSky(list, f.skyInvViewProj, time);
        lap(mark_, ms.sky, finish);
    }
    glDisable(GL_DEPTH_TEST);
}

// Chooses which lamps light this view. They are ranked by distance less range: one 50 m away that
// reaches 40 m (10) comes before one 20 m away that reaches 5 m (15). Light i keeps its place in
// view_ for the whole view, and the items' spot masks refer to it.
void Renderer::pickSpots(const FrameScan& list, glm::vec3 camPos) {
    // Nearest first by how far the lit cone's reach is from the camera.
    std::vector<std::pair<float, const FrameScan::Spot*>> near;
    for (const auto& sp : list.spots) {
        glm::vec3 dir = sp.direction;
        float len = glm::length(dir);
        // Written as a negated test so that a NaN length fails it too. The sum stops being finite
        // as soon as one coordinate is not.
        if (!(len > 1e-6f) || !std::isfinite(sp.position.x + sp.position.y + sp.position.z)) continue;
        near.emplace_back(glm::length(sp.position - camPos) - sp.light->range, &sp);
    }
    std::sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first < b.first; });
    view_.spots = std::clamp(std::min(int(near.size()), quality_.spotLights), 0, shaders::maxSpotLights);
    for (int i = 0; i < view_.spots; ++i) {
        const FrameScan::Spot& sp = *near[std::size_t(i)].second;
        const Light& l = *sp.light;
        float half = glm::radians(std::clamp(l.spotAngle, 1.f, 179.f)) / 2;
        float outer = std::cos(half), inner = std::cos(half * 0.7f);
        view_.spotPos[i] = sp.position;
        view_.spotDir[i] = glm::normalize(sp.direction);
        view_.spotColor[i] = glm::vec3(l.color) * std::max(0.f, l.intensity);
        float range = std::max(l.range, 0.01f);
        // Outer cosine, one over the width of the soft rim, and one over the range squared; the
        // rim starts at 70 % of the half angle. A 60 degree lamp reaching 20 m gives 0.866, 1 /
        // (0.934 - 0.866) or about 14.8, and 0.0025. The lower limits on rim and range keep the
        // divisions finite.
        view_.spotCone[i] = {outer, 1 / std::max(inner - outer, 1e-4f), 1 / (range * range)};
        view_.cones[i] = SpotCone::of(sp.position, sp.direction, l.spotAngle, range);
        glm::vec2 lo, hi;
        // A cone without usable bounds counts as covering the whole view. That costs shading time,
        // but no light is cut off.
        view_.spotScreen[i] =
            view_.cones[i].screenBounds(view_.viewProj, lo, hi) ? glm::vec4(lo, hi) : glm::vec4(-1, -1, 1, 1);
    }
}

void Renderer::drawPrecipitation(const FrameScan& list, const Camera& cam, const glm::mat4& viewProj, double time) {
    const SceneObject& eye = cam.object();
    // Drops take the scene's light, with part of the sun's, so they darken at night; the cap keeps
    // them from glaring at noon.
    glm::vec3 light = glm::min(view_.ambient + view_.sunColor * 0.6f, glm::vec3(1.2f));
    glUseProgram(precipitationProgram_);
    set(loc(precipitationProgram_, "uViewProj"), viewProj);
    set(loc(precipitationProgram_, "uCameraPos"), eye.position());
    set(loc(precipitationProgram_, "uCameraRight"), eye.right());
    set(loc(precipitationProgram_, "uCameraUp"), eye.up());
    set(loc(precipitationProgram_, "uLight"), light);
    // Wrapped at an hour because a float grows coarse: near 100000 seconds its steps are 1/128 s,
    // and the motion would stutter.
    glUniform1f(loc(precipitationProgram_, "uTime"), float(std::fmod(time, 3600.0)));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    for (const Precipitation* p : list.precipitation) {
        glm::vec3 box{2 * p->radius, p->height, 2 * p->radius};
        set(loc(precipitationProgram_, "uBox"), box);
        glUniform1f(loc(precipitationProgram_, "uFall"), p->fallSpeed);
        glUniform2f(loc(precipitationProgram_, "uSize"), p->size.x, p->size.y);
        glUniform1i(loc(precipitationProgram_, "uSnow"), p->snow() ? 1 : 0);
        glUniform4f(loc(precipitationProgram_, "uColor"), p->color.x, p->color.y, p->color.z, p->color.w);
        noteDraw(precipitationProgram_, 0);
        // Two triangles for each drop or flake and no buffer with their places: `count` can change
        // from frame to frame without any upload.
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, p->count);
        ++stats_.drawCalls;
        stats_.triangles += 2 * p->count;
        stats_.raindrops += p->count;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void Renderer::upload(const std::vector<Instance>& instances) {
    // One buffer serves all batches of a pass, and each finds its part through `first`. The next
    // upload replaces the contents, so a pass has to issue its draws before another one uploads.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A new store each time, so the GL need not wait for draws still reading the last one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
}

// Row 0 was linked in init(); a build with spot lights is linked when first asked for and then
// kept. A refused build is marked failed, so it is neither linked nor reported again on later
// draws, and useMeshProgram() falls back to the build without spots.
Renderer::MeshProgram& Renderer::buildMeshProgram(int pattern, int spots) {
    MeshProgram& p = meshPrograms_[spots][pattern];
    if (spots > 0 && !p.id && !p.failed) {
        std::string error;
        p.id =
            gl::linkProgram(shaders::meshVertex(pattern).c_str(), shaders::meshFragment(pattern, spots).c_str(), error);
        ++stats_.programsBuilt;
        if (!p.id) {
            p.failed = true;
            std::fprintf(stderr, "haulworks: the shapes draw without headlights: %s\n", error.c_str());
        }
    }
    return p;
}

// Binds the program for a pattern and a set of lights and sends only the uniforms it does not hold
// yet. The number of set bits picks the build, not which bits they are: lights 0 and 2 count as
// two, and are packed into slots 0 and 1 below. A build may have more slots than there are lights
// in the set.
void Renderer::useMeshProgram(int pattern, unsigned spots) {
    pattern = std::clamp(pattern, 0, lastPattern);
    spots &= (1u << view_.spots) - 1;
    int count = spotBuild(std::popcount(spots));
    MeshProgram* p = &buildMeshProgram(pattern, count);
    if (!p->id) p = &meshPrograms_[0][pattern], count = 0;
    glUseProgram(p->id);
    boundProgram_ = p->id;
    if (p->stamp != view_.stamp) {
        p->stamp = view_.stamp;
        // Light 0 of this view may be another lamp than light 0 of the last, so an equal mask
        // proves nothing across views. Zero forces the lights to be sent again.
        p->spots = 0;
        set(loc(p->id, "uViewProj"), view_.viewProj);
        set(loc(p->id, "uSunDir"), view_.sunDir);
        set(loc(p->id, "uSunColor"), view_.sunColor);
        set(loc(p->id, "uAmbient"), view_.ambient);
        set(loc(p->id, "uCameraPos"), view_.cameraPos);
        set(loc(p->id, "uZenith"), view_.zenith);
        set(loc(p->id, "uHorizon"), view_.horizon);
        glUniform1i(loc(p->id, "uFog"), view_.fog ? 1 : 0);
        set(loc(p->id, "uFogColor"), view_.fogColor);
        glUniform2f(loc(p->id, "uFogRange"), view_.fogRange.x, view_.fogRange.y);
        glUniform1i(loc(p->id, "uShadows"), shadowsOn_ ? 1 : 0);
        // Texture unit 0 holds the sun's depth map, unit 1 the picture that drawBatch() binds.
        glUniform1i(loc(p->id, "uShadowMap"), 0);
        if (pattern == imagePattern) glUniform1i(loc(p->id, "uImage"), 1);
        set(loc(p->id, "uShadowMatrix"), shadowMatrix_);
    }
    // Uniforms stay with their program, so a set that it already holds for this view need not be
    // sent again.
    if (count == 0 || p->spots == spots) return;
    p->spots = spots;
    // The lights of the set, in the order of their bits.
    glm::vec3 pos[4], dir[4], color[4], cone[4];
    int n = 0;
    for (int i = 0; i < view_.spots; ++i)
        if (spots & (1u << i)) {
            pos[n] = view_.spotPos[i], dir[n] = view_.spotDir[i];
            color[n] = view_.spotColor[i], cone[n] = view_.spotCone[i];
            ++n;
        }
    // The build's lights past the set: dark, and outside any cone.
    for (; n < count; ++n)
        pos[n] = glm::vec3(0, 1e6f, 0), dir[n] = glm::vec3(0, 1, 0), color[n] = glm::vec3(0),
        cone[n] = glm::vec3(2, 1, 1);
    // By now `n` has reached `count`, so every slot the build reads has a value. The filler's
    // outer cosine of 2 is more than any angle can give.
    glUniform3fv(loc(p->id, "uSpotPos"), n, glm::value_ptr(pos[0]));
    glUniform3fv(loc(p->id, "uSpotDir"), n, glm::value_ptr(dir[0]));
    glUniform3fv(loc(p->id, "uSpotColor"), n, glm::value_ptr(color[0]));
    glUniform3fv(loc(p->id, "uSpotCone"), n, glm::value_ptr(cone[0]));
}

// Saves shading by area: a batch lit by spots runs the costly program only inside the rectangle
// its cones can cover on screen, and the plain one around it. A split batch is drawn up to five
// times, each under its own scissor. Without `shaded`, as in the depth pass, the bound program and
// the scissor are left alone.
void Renderer::drawBatches(const std::vector<Batch>& batches, bool shaded) {
    const glm::ivec4 v = view_.pixels;
    for (const Batch& b : batches) {
        if (!shaded) {
            drawBatch(b);
            continue;
        }
        if (!b.spots) {
            useMeshProgram(b.pattern, 0);
            drawBatch(b);
            continue;
        }
        // The pixels the batch's cones can cover, within the view.
        glm::vec2 lo(1), hi(-1);
        for (int i = 0; i < view_.spots; ++i)
            if (b.spots & (1u << i)) {
                lo = glm::min(lo, glm::vec2(view_.spotScreen[i])),
                hi = glm::max(hi, glm::vec2(view_.spotScreen[i].z, view_.spotScreen[i].w));
            }
        // From -1..1 to a pixel of the view: 0.25 in a view 1280 wide from 0 is 1.25 * 0.5 * 1280
        // = 800. The upper edges add one, since rounding down would cut off a partly covered
        // pixel.
        auto pixel = [](float ndc, int from, int size) {
            return std::clamp(from + int(std::floor((std::clamp(ndc, -1.f, 1.f) + 1) * 0.5f * float(size))), from,
                              from + size);
        };
        int x0 = pixel(lo.x, v.x, v.z), x1 = std::min(pixel(hi.x, v.x, v.z) + 1, v.x + v.z);
        int y0 = pixel(lo.y, v.y, v.w), y1 = std::min(pixel(hi.y, v.y, v.w) + 1, v.y + v.w);
        if (x1 <= x0 || y1 <= y0) {  // the cones are out of the view
            useMeshProgram(b.pattern, 0);
            drawBatch(b);
            continue;
        }
        useMeshProgram(b.pattern, b.spots);
        if (x0 == v.x && y0 == v.y && x1 == v.x + v.z && y1 == v.y + v.w) {  // they may cover all of it
            drawBatch(b);
            continue;
        }
        glScissor(x0, y0, x1 - x0, y1 - y0);
        drawBatch(b);
        // The rest of the view round the lit rectangle: below, above, left and right of it.
        useMeshProgram(b.pattern, 0);
        // The first two strips take the full width and the other two just the rows between them,
        // so no strip overlaps another. An overlap would blend a see-through batch twice there and
        // show as a darker or brighter band.
        const glm::ivec4 around[] = {{v.x, v.y, v.z, y0 - v.y},
                                     {v.x, y1, v.z, v.y + v.w - y1},
                                     {v.x, y0, x0 - v.x, y1 - y0},
                                     {x1, y0, v.x + v.z - x1, y1 - y0}};
        for (const glm::ivec4& r : around)
            if (r.z > 0 && r.w > 0) {
                glScissor(r.x, r.y, r.z, r.w);
                // The same triangles again, already counted with the lit rectangle.
                drawBatch(b, false);
            }
        // Back to the whole view, which the next batch, the sky and the precipitation expect.
        glScissor(v.x, v.y, v.z, v.w);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

// Counts the combinations of program, framebuffer and state drawn for the first time since the
// renderer was made. Drivers often finish building a program at such a draw, which can make that
// frame slow. Those met while warming up are counted apart, so that firstDraws shows the ones left
// to the frame itself.
void Renderer::noteDraw(unsigned program, unsigned state) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    auto key = std::make_tuple(program, unsigned(target), state);
    if (std::find(drawnStates_.begin(), drawnStates_.end(), key) != drawnStates_.end()) return;
    drawnStates_.push_back(key);
    ++(warming_ ? stats_.warmDraws : stats_.firstDraws);
}

// Draws one batch with the program bound by the caller, out of the last uploaded instances.
// `count` is false for repeat draws of a split batch, whose triangles must not be added twice; the
// draw call itself counts either way, except while warming up.
void Renderer::drawBatch(const Batch& b, bool count) {
    // Shapes wind outward in the scene's left-handed space; the view's mirror makes that clockwise.
    // Shapes seen from both sides still need the winding set: the shader turns the normal of a
    // face seen from behind.
    if (b.facing == 2) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    glFrontFace(b.facing == 1 ? GL_CCW : GL_CW);
    const Mesh& m = *b.mesh;
    if (b.texture) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The batch's start goes into the pointers, as a draw with a base instance is not part of GL
    // 3.3 or WebGL 2: with `first` at 3, reading begins three instances into the buffer. The
    // vertex array remembers the last batch's offsets, so they are set anew for each draw. The
    // divisor of 1 moves on once per instance, not per vertex.
    auto attribute = [&](unsigned location, int size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(std::size_t(b.first) * sizeof(Instance) + offset));
        glVertexAttribDivisor(location, 1);
    };
    // A matrix takes one location per column: the model matrix 2 to 5, the normal matrix 6 to 8.
    for (unsigned c = 0; c < 4; ++c) attribute(2 + c, 4, offsetof(Instance, model) + c * sizeof(glm::vec4));
    for (unsigned c = 0; c < 3; ++c) attribute(6 + c, 3, offsetof(Instance, normalMatrix) + c * sizeof(glm::vec3));
    attribute(9, 3, offsetof(Instance, metric));
    attribute(10, 4, offsetof(Instance, color));
    // With perVertex set, locations 11 and 13 are left as the mesh's own vertex array has them;
    // pointing them at the instances would replace that.
    if (!m.perVertex) attribute(11, 4, offsetof(Instance, color2));
    attribute(12, 2, offsetof(Instance, surface));
    if (!m.perVertex) attribute(13, 2, offsetof(Instance, material));
    GLboolean blend = glIsEnabled(GL_BLEND), depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    // Bit 0 is the vertex layout, bit 1 blending, bit 2 depth writes: a solid mesh with perVertex
    // set gives 1 + 4 = 5.
    noteDraw(boundProgram_, (m.perVertex ? 1u : 0u) | (blend ? 2u : 0u) | (depthWrite ? 4u : 0u));
    glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, b.count);
    if (!warming_) ++stats_.drawCalls;
    // Three indices make a triangle: 36 indices drawn for 10 instances add 120.
    if (count) stats_.triangles += m.count / 3 * b.count;
}

// Draws the depth of everything that casts a shadow, as the sun sees it, into a square map around
// a point ahead of the camera. On success it leaves the matrix and texture for the views' shading
// and binds the frame's target again; the viewport is left for draw() to set back. No sun, a sun
// too low or a map that the GL refused means no shadows this frame.
void Renderer::drawShadowMap(const FrameScan& list, const Camera& cam) {
    if (!list.sun || list.sun->intensity <= 0) return;
    const int shadowSize = quality_.shadowSize;
    const float shadowRange = quality_.shadowRange;
    ShadowMap& map = shadowMap(shadowSize);
    if (!map.ready) return;
    glm::vec3 sunDir = finite(glm::normalize(list.sun->object().forward()), {0, -1, 0});
    if (std::abs(sunDir.y) < 0.05f) return;  // the sun on the horizon casts no useful shadow
    const SceneObject& eye = cam.object();
    // Moved ahead so that little of the map is spent behind the camera: with a range of 50 and the
    // sun overhead, a level view gets about 15 m behind it and 85 m in front.
    glm::vec3 centre = eye.position() + eye.forward() * (shadowRange * 0.7f);
    // lookAt() breaks down when its up vector runs along the view direction, as y would with the
    // sun straight above.
    glm::vec3 up = std::abs(sunDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAt(centre - sunDir * shadowDepth * 0.5f, centre, up);
    // Whole texels only, so the shadows' edges do not crawl as the camera moves.
    float texel = 2 * shadowRange / shadowSize;
    glm::vec4 origin = lightView * glm::vec4(centre, 1);
    glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
    lightView = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0)) * lightView;
    glm::mat4 lightProj = glm::ortho(-shadowRange, shadowRange, -shadowRange, shadowRange, 0.1f, shadowDepth);
    glm::mat4 lightViewProj = lightProj * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the sun, more on steep surfaces; otherwise
    // rounding would let lit surfaces shade themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(depthProgram_);
    boundProgram_ = depthProgram_;
    set(loc(depthProgram_, "uLightViewProj"), lightViewProj);
    Frustum frustum(lightViewProj);
    struct Caster {
        glm::mat4 model;
        Batch key;
    };
    std::vector<Caster> casters;
    for (auto& [mr, model] : list.shapes) {
        Primitive p = mr->primitive();
        // There are no half-dark shadows: a shape casts a full one from an opacity of 0.5 up, and
        // none below.
        if (mr->mapOnly || !mr->castShadows || p == Primitive::Plane || mr->effectiveColor().w < 0.5f) continue;
        float radius = boundingRadius(model);
        if (frustum.outside(glm::vec3(model[3]), radius)) continue;
        // The soft edge of a shadow hides facets: one level coarser than on screen.
        int level = isRound(p) ? detailLevel(radius / texel, quality_.detailBias + 1) : 0;
        // Facing 2 turns culling off, so mirrored and plain shapes can share one batch.
        casters.push_back({model, {&mesh(p, level), 0, 2, 0, 0, 0}});
    }
    for (auto& [mm, world] : list.models) {
        const ModelMeshData* data = mm->meshData();
        // Faded like a see-through shape, it lets the sun through as they do.
        const ModelGpu* gpu = data && mm->castShadows && !(mm->alpha < 0.5f) ? modelGpu(*mm->asset()) : nullptr;
        if (!gpu) continue;
        glm::mat4 box = boundsMatrix(world, *data);
        float radius = boundingRadius(box);
        // A part a dozen texels across (a wheel in the low map) adds little a soft edge shows.
        if (radius < 14 * texel || frustum.outside(glm::vec3(box[3]), radius)) continue;
        // Glass lets the sun through: only the solid kinds cast.
        // A metre of the mesh in texels; the soft edge of a shadow hides a level's error.
        int level = modelLevel(*data, largestScale(world) / texel, stats_.quality);
        for (int kind : {0, ModelGpu::bothSides}) {
            const Mesh& m = gpu->meshes[std::size_t(mm->mesh)][std::size_t(level)][std::size_t(kind)];
            if (m.count) casters.push_back({world, {&m, 0, 2, 0, 0, 0}});
        }
    }
    // Depth takes no colour, pattern or lights, so the mesh alone decides a batch here; sorting by
    // it puts equal meshes side by side for the loop below.
    std::sort(casters.begin(), casters.end(),
              [](const Caster& a, const Caster& b) { return std::less<>()(a.key.mesh, b.key.mesh); });
    std::vector<Instance> instances(casters.size());
    std::vector<Batch> batches;
    for (std::size_t i = 0; i < casters.size(); ++i) {
        instances[i].model = casters[i].model;
        const Batch& key = casters[i].key;
        if (batches.empty() || batches.back().mesh != key.mesh) {
            batches.push_back(key);
            batches.back().first = int(i);
        }
        ++batches.back().count;
    }
    upload(instances);
    // False keeps the depth program bound; the shaded path would switch to a mesh program and cut
    // by the view's scissor.
    drawBatches(batches, false);
    stats_.shadowCasters = int(casters.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget_);
    // From world space to the depth map's 0..1 coordinates.
    glm::mat4 bias = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    shadowMatrix_ = bias * lightViewProj;
    shadowTexture_ = map.texture;
    shadowsOn_ = true;
}

// Fills the pixels that no solid shape has covered, using defaults where the scene has no sky
// material. The colours and the exposure are noted in the stats as well. An exposure that is not
// finite counts as 1, a negative one as 0.
void Renderer::drawSky(const FrameScan& list, const glm::mat4& invViewProj, double time) {
    const RenderSettings* rs = list.settings;
    const Material* sky = rs ? rs->skybox.get() : nullptr;
    glm::vec3 zenith{0.25f, 0.45f, 0.8f}, horizon{0.7f, 0.8f, 0.9f};
    float exposure = 1, rotation = 0;
    if (sky) {
        zenith = glm::vec3(sky->color);
        horizon = glm::vec3(sky->horizonColor());
        exposure = sky->getFloat("_Exposure", 1);
        rotation = sky->getFloat("_Rotation", 0);
    }
    glm::vec3 toSun{0, 1, 0};
    if (list.sun) toSun = finite(-glm::normalize(list.sun->object().forward()), {0, 1, 0});
    float shown = std::isfinite(exposure) ? std::max(0.f, exposure) : 1.f;
    stats_.skyDrawn = true;
    stats_.zenith = zenith;
    stats_.horizon = horizon;
    stats_.exposure = shown;
    stats_.fog = rs && rs->fog;
    if (rs) stats_.fogColor = glm::vec3(rs->fogColor);
    glUseProgram(skyProgram_);
    set(loc(skyProgram_, "uInvViewProj"), invViewProj);
    set(loc(skyProgram_, "uZenith"), zenith);
    set(loc(skyProgram_, "uHorizon"), horizon);
    set(loc(skyProgram_, "uGround"), horizon * 0.45f);
    glUniform1f(loc(skyProgram_, "uExposure"), std::isfinite(exposure) ? std::max(0.f, exposure) : 1.f);
    glUniform1f(loc(skyProgram_, "uRotation"), std::isfinite(rotation) ? std::fmod(rotation, 360.f) : 0.f);
    set(loc(skyProgram_, "uToSun"), toSun);
    glUniform1f(loc(skyProgram_, "uTime"), float(std::fmod(time, 1000.0)));
    glUniform1i(loc(skyProgram_, "uFog"), rs && rs->fog ? 1 : 0);
    if (rs) set(loc(skyProgram_, "uFogColor"), glm::vec3(rs->fogColor));
    // At the far depth: only where nothing was drawn yet.
    glEnable(GL_DEPTH_TEST);
    // Equality has to pass: the cleared depth and the sky's are both the far value, and a strict
    // comparison would draw no sky at all.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    noteDraw(skyProgram_, 0);
    // A single triangle spans the view, so there is no inner edge along which pixels would be
    // shaded twice.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

}  // namespace hw
