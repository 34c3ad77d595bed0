#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// The shaders this engine ships (GLSL 330, written for it). Lit: Lambert lighting from the directional
/// light plus ambient. Unlit: colour times texture. Transparent: lit and alpha blended, drawn back to
/// front without depth writes. Additive: unlit, added onto the picture (glows, particles).
enum class ShaderType { Lit, Unlit, Transparent, Additive };

/// Shader names and the global shader properties that every material can read.
class Shader {
public:
    static const char* Name(ShaderType type);
    /// The shader of a name ("Lit", "Unlit", "Transparent", "Additive"; case-sensitive), if any.
    static std::optional<ShaderType> Find(std::string_view name);
    /// Render queue a material of this shader takes unless it sets its own (2000 opaque, 3000 blended).
    static int DefaultRenderQueue(ShaderType type);
    /// Whether the shader blends (drawn after opaque geometry, sorted back to front).
    static bool IsBlended(ShaderType type);

    static void SetGlobalVector(const std::string& name, const Vector4& value);
    static Vector4 GetGlobalVector(const std::string& name);
    static void SetGlobalFloat(const std::string& name, float value);
    static float GetGlobalFloat(const std::string& name);
};

}  // namespace engine
