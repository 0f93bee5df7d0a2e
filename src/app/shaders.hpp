#pragma once
// The renderer's GLSL 3.30 programs: the lit shapes (one build per pattern), the sun's depth
// map, the sky and the falling rain or snow.

#include <string>

namespace hw::shaders {

// The lit, patterned, shadowed and fogged shapes, built for one pattern number: per-vertex
// shape attributes and the per-instance ones of Renderer::Instance.
std::string meshVertex(int pattern);
// `spots`: also lit by that many spot lights (0 to maxSpotLights).
std::string meshFragment(int pattern, int spots);
extern const char* const depthVertex;
extern const char* const depthFragment;
// A full-screen triangle at the far depth.
extern const char* const skyVertex;
std::string skyFragment();
// Rain streaks or snow flakes, placed from the instance number alone: no buffers.
extern const char* const precipitationVertex;
extern const char* const precipitationFragment;
// The sources start with the desktop's "#version 330 core"; `versioned` gives them the header
// chosen at start by `useHeader` (the browser's GLSL ES 3.00 with its default precisions), and
// leaves them as they are until then.
void useHeader(std::string header);
std::string versioned(const char* source);
// How many spot lights a shape is lit by at most (of the nearest the camera, those that reach it).
inline constexpr int maxSpotLights = 4;
// The pattern number of modelled meshes (Renderer::modelPattern): colours and metal from the file.
inline constexpr int modelPattern = 11;
// The pattern number of image-textured surfaces (Renderer::imagePattern).
inline constexpr int imagePattern = 12;

}  // namespace hw::shaders
