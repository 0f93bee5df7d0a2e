#pragma once
// Builds a GL program from two shader sources written for the desktop's GLSL 3.30; each source
// gets the header chosen at start (shaders::versioned), so the browser's GL takes them too.

#include <string>

namespace hw::gl {

// The program's name, or 0 with the compiler's or linker's log in `error`.
unsigned linkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace hw::gl
