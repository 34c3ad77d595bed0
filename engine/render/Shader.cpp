/*
 * Maps shader types to names, queues and blending, and keeps one process-wide table of global
 * properties. Floats and vectors share that table, so setting either kind under a name replaces
 * the other.
 */
#include "engine/render/Shader.h"

#include <map>

namespace engine {
namespace {
// Global shader properties are process-wide by nature (the game publishes a clip range once for all).
std::map<std::string, Vector4, std::less<>>& GlobalVectors() {
    static std::map<std::string, Vector4, std::less<>> values;
    return values;
}
}  // namespace

const char* Shader::Name(ShaderType type) {
    switch (type) {
        case ShaderType::Lit:
            return "Lit";
        case ShaderType::Unlit:
            return "Unlit";
        case ShaderType::Transparent:
            return "Transparent";
        case ShaderType::Additive:
            return "Additive";
    }
    // Reached only by a value outside the enum.
    return "Lit";
}

std::optional<ShaderType> Shader::Find(std::string_view name) {
    // Compares against Name(), so spellings live in one place; a new shader type must be added to
    // this list to be found.
    for (ShaderType t : {ShaderType::Lit, ShaderType::Unlit, ShaderType::Transparent, ShaderType::Additive})
        if (name == Name(t))
            return t;
    return std::nullopt;
}

int Shader::DefaultRenderQueue(ShaderType type) {
    return IsBlended(type) ? 3000 : 2000;
}

bool Shader::IsBlended(ShaderType type) {
    return type == ShaderType::Transparent || type == ShaderType::Additive;
}

void Shader::SetGlobalVector(const std::string& name, const Vector4& value) {
    GlobalVectors()[name] = value;
}

Vector4 Shader::GetGlobalVector(const std::string& name) {
    // Looks up with find() because operator[] would insert an entry for every unknown name read.
    auto it = GlobalVectors().find(name);
    return it != GlobalVectors().end() ? it->second : Vector4{};
}

void Shader::SetGlobalFloat(const std::string& name, float value) {
    // The float travels in x: storing 0.5 gives {0.5, 0, 0, 0}, and GetGlobalFloat() reads x back.
    GlobalVectors()[name] = {value, 0, 0, 0};
}

float Shader::GetGlobalFloat(const std::string& name) {
    return GetGlobalVector(name).x;
}

}  // namespace engine
