#pragma once
#include <string>

namespace engine {

/// A linked GL program; owns its GL name. Built only with a current GL context.
class GLProgram {
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    /// Compiles and links; logs the driver's message and returns false on failure.
    bool Build(const char* name, const char* vertex_source, const char* fragment_source);
    unsigned id() const { return m_id; }
    int Uniform(const char* name) const;
    /// Forgets the GL name without deleting it (its context is already gone).
    void Abandon() { m_id = 0; }

private:
    unsigned m_id = 0;
};

}  // namespace engine
