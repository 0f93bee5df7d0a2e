// Edge smoothing, the anti-aliasing of Medium and High: the views are drawn into a picture of one
// sample a pixel, and one pass over the screen blends each pixel across the edge it lies on, in
// the direction the edge runs, by how much the brightness changes round it.
//
// On a software GL a multisampled picture doubled the cost of every pixel drawn (2 and 4 samples
// alike: the shading, the depth tests and the sky all take the slow path), which made Medium's
// frame 2.6 times Low's; the pass costs about as much as the sky does at Low.

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "app/gl_program.hpp"
#include "app/renderer.hpp"
#include "app/shaders.hpp"

namespace hw {

namespace {

const char* const smoothVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The pixel and its four neighbours (read as they are, no filtering) give the edge's direction;
// two samples along it (four with FINER) give the blend, and the wider one is kept unless it
// strays out of the brightness range round the pixel (it crossed another edge). A software GL
// shades both sides of a branch, so no pixel is left out early: every sample is paid for.
const char* const smoothFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uTexel;  // one pixel in texture coordinates
uniform float uSpan;  // pixels the blend reaches along an edge at most
uniform float uEdge;  // the least change of brightness that counts as an edge
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 most = textureSize(uPicture, 0) - 1;
    vec3 m = texelFetch(uPicture, at, 0).rgb;
    float lm = luma(m);
    float n = luma(texelFetch(uPicture, min(at + ivec2(0, 1), most), 0).rgb);
    float s = luma(texelFetch(uPicture, max(at - ivec2(0, 1), ivec2(0)), 0).rgb);
    float e = luma(texelFetch(uPicture, min(at + ivec2(1, 0), most), 0).rgb);
    float w = luma(texelFetch(uPicture, max(at - ivec2(1, 0), ivec2(0)), 0).rgb);
    float lo = min(lm, min(min(n, s), min(e, w)));
    float hi = max(lm, max(max(n, s), max(e, w)));
    // Across the edge the brightness changes fastest: the edge runs at right angles to that.
    vec2 dir = vec2(n - s, w - e);
    float reduce = max((n + s + e + w) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -uSpan, uSpan) * uTexel;
    vec3 a = 0.5 * (texture(uPicture, vUv - dir / 6.0).rgb + texture(uPicture, vUv + dir / 6.0).rgb);
#ifdef FINER
    vec3 b = 0.5 * a + 0.25 * (texture(uPicture, vUv - dir * 0.5).rgb + texture(uPicture, vUv + dir * 0.5).rgb);
    float lb = luma(b);
    a = (lb < lo || lb > hi) ? a : b;
#endif
    // No edge: the pixel as it is.
    fragColor = vec4(hi - lo < max(uEdge, hi * 0.125) ? m : a, 1.0);
}
)";

GLuint linkSmoothing(bool finer, std::string& error) {
    std::string fragment = smoothFragment;
    if (finer) fragment.insert(fragment.find('\n') + 1, "#define FINER\n");
    return gl::linkProgram(smoothVertex, fragment.c_str(), error);
}

}  // namespace

bool Renderer::initSmoothing(std::string& error) {
    for (int finer = 0; finer < 2; ++finer)
        if (!(smoothPrograms_[finer] = linkSmoothing(finer != 0, error))) return false;
    return true;
}

unsigned Renderer::smoothTarget(int width, int height) {
    SmoothTarget& t = smoothTarget_;
    if (t.width == width && t.height == height) return t.ready ? t.fbo : 0;
    if (!t.fbo) glGenFramebuffers(1, &t.fbo);
    if (!t.color) glGenTextures(1, &t.color);
    if (!t.depth) glGenRenderbuffers(1, &t.depth);
    t.width = width, t.height = height;
    ++stats_.targetsMade;
    glBindTexture(GL_TEXTURE_2D, t.color);
#ifdef __EMSCRIPTEN__
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
#else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#endif
    // Linear: a sample between four pixels is their mean, which the pass's corner samples use.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    t.ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return t.ready ? t.fbo : 0;
}

void Renderer::drawSmoothing(unsigned window, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(window));
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // High reaches further along an edge, takes fainter edges and blends wider where it can.
    const bool finer = quality_.smoothing >= 2;
    const GLuint program = smoothPrograms_[finer ? 1 : 0];
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, smoothTarget_.color);
    glUniform1i(glGetUniformLocation(program, "uPicture"), 0);
    glUniform2f(glGetUniformLocation(program, "uTexel"), 1.f / float(width), 1.f / float(height));
    glUniform1f(glGetUniformLocation(program, "uSpan"), finer ? 8.f : 4.f);
    glUniform1f(glGetUniformLocation(program, "uEdge"), finer ? 1.f / 32 : 1.f / 16);
    glBindVertexArray(skyVao_);
    noteDraw(program, 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    boundProgram_ = 0;
    ++stats_.drawCalls;
    // The widgets test no depth, but whatever draws next finds the window's depth cleared.
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace hw
