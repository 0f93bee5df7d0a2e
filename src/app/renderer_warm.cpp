// The renderer's warm-up: the shading programs a scene's shapes can ask for, drawn once before a
// view's own draws whenever one is new to the GL state the view draws under (a scene's first
// frame, a new quality level, the sun's shadows coming or going, a shape of a new pattern).
//
// Linking a program is not all a software GL does: it builds the machine code of a program on
// the first draw under each state that code depends on (the picture's sample count, blending,
// depth writes, the textures bound). A program first used mid-drive (a headlight reaching a
// shape of a pattern it had not lit yet) cost 30 to 90 ms in that frame. Here each pattern the
// scene's shapes have, solid or see-through as they are, is drawn with each build of spot lights
// the quality level can use, as one triangle that the clipper throws away: the frame has nothing
// to show for it but the builds. A shape that turns see-through later (fading) or an object of a
// new pattern shown later is warmed in the frame it first appears in.

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "app/renderer.hpp"

namespace hw {

std::uint64_t Renderer::patternsOf(const FrameScan& list) const {
    std::uint64_t want = 0;
    auto add = [&](int pattern, bool blended) { want |= std::uint64_t(1) << (2 * pattern + (blended ? 1 : 0)); };
    for (auto& [mr, model] : list.shapes) {
        const Material* mat = mr->material.get();
        int pattern = mat ? patternIndex(mat->mainTexture) : 0;
        if (mat && pattern == 0 && !mat->mainTexture.empty() && textures_.count(mat->mainTexture))
            pattern = imagePattern;
        add(pattern, mr->effectiveColor().w < 0.999f);
    }
    for (auto& [asset, gpu] : models_)
        for (auto& levels : gpu.meshes)
            for (int kind = 0; kind < ModelGpu::kinds; ++kind)
                if (levels[0][std::size_t(kind)].count) add(modelPattern, kind & ModelGpu::blended);
    return want;
}

void Renderer::warmClears() {
    if (std::find(clearsWarmed_.begin(), clearsWarmed_.end(), frameTarget_) != clearsWarmed_.end()) return;
    clearsWarmed_.push_back(frameTarget_);
    // A clear of part of the picture (a camera's viewport: the minimap clears its colour and
    // depth) is drawn by the GL with a program of its own, made on its first use per target: 16 ms
    // in the first frame of the minimap. Each kind once, on one pixel the frame's clear has just
    // cleared to the same colour.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    for (GLbitfield what : {GLbitfield(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT), GLbitfield(GL_COLOR_BUFFER_BIT),
                            GLbitfield(GL_DEPTH_BUFFER_BIT)}) {
        glClear(what);
        ++stats_.warmDraws;
    }
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::warmView(const FrameScan& list) {
    GLint target = 0, unit0 = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &unit0);
    const int spotLimit = std::clamp(quality_.spotLights, 0, shaders::maxSpotLights);
    WarmKey key{unsigned(target), unsigned(unit0), spotLimit};
    auto found = std::find_if(warmed_.begin(), warmed_.end(), [&](auto& w) { return w.first == key; });
    if (found == warmed_.end()) found = warmed_.insert(warmed_.end(), {key, 0});
    std::uint64_t want = patternsOf(list);
    bool precipitation = !(found->second & (std::uint64_t(1) << 63));
    std::uint64_t missing = want & ~found->second;
    if (!missing && !precipitation) return;
    found->second |= missing | (std::uint64_t(1) << 63);

    const Mesh* model = nullptr;
    for (auto& [asset, gpu] : models_)
        for (auto& levels : gpu.meshes)
            for (auto& m : levels[0])
                if (!model && m.count) model = &m;
    unsigned image = textures_.empty() ? 0 : textures_.begin()->second;
    // Clip space w below 0: every corner lies outside, and nothing is drawn.
    glm::mat4 nowhere(0);
    nowhere[3][3] = -1;
    upload(std::vector<Instance>(1));
    warming_ = true;
    for (int blended = 0; blended < 2; ++blended) {
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
        }
        for (int pattern = 0; pattern <= lastPattern; ++pattern) {
            if (!(missing & (std::uint64_t(1) << (2 * pattern + blended)))) continue;
            const Mesh* m = pattern == modelPattern ? model : &mesh(Primitive::Box, 0);
            if (!m || (pattern == imagePattern && !image)) continue;
            for (int spots = 0; spots <= spotLimit; spots = spotBuild(spots + 1)) {
                MeshProgram& p = buildMeshProgram(pattern, spots);
                if (!p.id) continue;
                glUseProgram(p.id);
                boundProgram_ = p.id;
                p.stamp = 0;  // its view uniforms are set again when a view uses it
                p.spots = 0;
                glUniformMatrix4fv(glGetUniformLocation(p.id, "uViewProj"), 1, GL_FALSE, glm::value_ptr(nowhere));
                glUniform1i(glGetUniformLocation(p.id, "uShadowMap"), 0);
                if (pattern == imagePattern) glUniform1i(glGetUniformLocation(p.id, "uImage"), 1);
                drawBatch({m, pattern, 0, 0, 0, 1, pattern == imagePattern ? image : 0u}, false);
                if (spots == spotLimit) break;
            }
        }
    }
    if (precipitation) {
        // Rain and snow, which a storm can start at any moment: drawn as drawPrecipitation does.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glUseProgram(precipitationProgram_);
        glUniformMatrix4fv(glGetUniformLocation(precipitationProgram_, "uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(nowhere));
        glDisable(GL_CULL_FACE);
        glBindVertexArray(skyVao_);
        noteDraw(precipitationProgram_, 0);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, 1);
        glBindVertexArray(0);
    }
    warming_ = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUseProgram(0);
    boundProgram_ = 0;
}

}  // namespace hw
