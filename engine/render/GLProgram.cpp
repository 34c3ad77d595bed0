/*
 * Compiles a vertex and a fragment shader and links them into one program, logging the driver's
 * text when a step fails. An id of 0 stands for no program throughout, and a failed build leaves
 * no shader or program object behind.
 */
#include "engine/render/GLProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

GLuint Compile(GLenum kind, const char* source, const char* name) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so the text is a valid empty string when the driver reports no
        // log.
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log::Error(std::string("GL: shader '") + name + "' failed to compile: " + text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLProgram::~GLProgram() {
    if (m_id)
        glDeleteProgram(m_id);
}

bool GLProgram::Build(const char* name, const char* vertex_source, const char* fragment_source) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex_source, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment_source, name);
    // Tested only after both compiles, so one run logs the errors of both shaders.
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return false;
    }
    m_id = glCreateProgram();
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    glLinkProgram(m_id);
    // GL only flags attached shaders for deletion; they are freed together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(m_id, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(m_id, length, nullptr, text.data());
        Log::Error(std::string("GL: program '") + name + "' failed to link: " + text.data());
        glDeleteProgram(m_id);
        // Keeps the destructor from deleting the same name again.
        m_id = 0;
        return false;
    }
    return true;
}

// Gives -1 for a name the linked program does not use, which the glUniform calls silently ignore.
int GLProgram::Uniform(const char* name) const {
    return glGetUniformLocation(m_id, name);
}

}  // namespace engine
