#pragma once
// Draws the 3D scene with OpenGL 3.3 core: every enabled, active camera in depth order into its
// viewport, the sky of the scene's sky material, the shapes lit by the sun and the ambient term,
// see-through materials after the solid ones, and distance fog. It reads the scene, never writes.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render.hpp"

namespace hw {

class Scene;

// What the renderer draws in one frame, gathered in one walk that skips inactive subtrees.
struct RenderList {
    std::vector<MeshRenderer*> renderers;
    std::vector<Camera*> cameras;  // lowest depth first
    Light* sun = nullptr;
    RenderSettings* settings = nullptr;
};
RenderList gatherRenderList(const Scene& scene);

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
    // Draws into the current framebuffer of `width` x `height` pixels; `time` moves the clouds.
    void draw(const Scene& scene, int width, int height, double time);

    struct Stats {
        int drawCalls = 0;
        int culled = 0;
    };
    const Stats& lastFrame() const { return stats_; }

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
    };
    void drawCamera(const RenderList& list, const Camera& cam, int width, int height, double time);
    void drawSky(const RenderList& list, const glm::mat4& invViewProj, double time);

    unsigned meshProgram_ = 0, skyProgram_ = 0, skyVao_ = 0;
    Mesh meshes_[5];
    Stats stats_;
};

}  // namespace hw
