/*
 * Compiles a vertex and a fragment source under the header chosen at start and links them into one
 * program. Each failure path deletes the objects made so far and returns 0, which GL never uses as
 * an object's name.
 */
#include "app/gl_program.hpp"

#include <epoxy/gl.h>

#include "app/shaders.hpp"

namespace hw::gl {
namespace {

unsigned compile(GLenum kind, const char* desktopSource, std::string& error) {
    std::string text = shaders::versioned(desktopSource);
    const char* source = text.c_str();
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned linkProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    unsigned v = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!v) return 0;
    unsigned f = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!f) return glDeleteShader(v), 0;
    unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader that is still attached is only marked for deletion, so the linked program keeps
    // working and both go when it is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace hw::gl
