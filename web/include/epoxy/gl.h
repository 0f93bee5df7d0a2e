#pragma once
// The browser build's stand-in for epoxy: WebGL 2 is OpenGL ES 3.0, whose entry points
// emscripten links directly. The few desktop calls the game makes are mapped onto ES ones here.
#include <GLES3/gl3.h>

// ES has only the plural form.
inline void glDrawBuffer(GLenum buffer) { glDrawBuffers(1, &buffer); }
