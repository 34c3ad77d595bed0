#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

/// The lighting terms of a lit surface beyond its diffuse colour, read from the material's float
/// properties of the same names. Every term defaults to nothing, so a plain lit material is Lambert only.
struct SurfaceTerms {
    float specular = 0.0f;    // "_Specular": strength of the key light's highlight
    float shininess = 32.0f;  // "_Shininess": Blinn-Phong exponent (higher: smaller, sharper highlight)
    float emission = 0.0f;    // "_Emission": share of the surface colour added regardless of light
    float rim = 0.0f;         // "_Rim": brightening (and, when blended, opacity) at grazing angles
    float metallic = 0.0f;    // "_Metallic": tints highlight and reflection by the colour, dims diffuse
    float bump = 1.0f;        // "_BumpScale": strength of the "_BumpMap" normal map
    float reflection = 0.0f;  // "_Reflection": strength of the studio environment mirrored in the surface
};

/// How a surface is drawn: a shader, named float / colour / vector / texture properties and a render
/// queue. "_Color" is the main colour and "_MainTex" the main texture (with its offset and scale), as the
/// game's code names them; "_BumpMap" is an optional tangent-space normal map and the floats of
/// `SurfaceTerms` shape the lighting. Materials are shared assets (`shared_ptr`); a renderer's
/// `material()` gives it its own copy.
class Material {
public:
    explicit Material(ShaderType shader = ShaderType::Lit, std::string name = {});
    static std::shared_ptr<Material> Create(ShaderType shader, Color color = Color::white(),
                                            std::string name = {});
    /// A copy with its own identity, named "<name> (Instance)".
    std::shared_ptr<Material> Instantiate() const;

    const std::string& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    ShaderType shader() const { return m_shader; }
    void set_shader(ShaderType shader) { m_shader = shader; }

    Color color() const { return GetColor("_Color"); }
    void set_color(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void set_mainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void set_mainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

    std::shared_ptr<Texture> bumpMap() const { return GetTexture("_BumpMap"); }
    void set_bumpMap(std::shared_ptr<Texture> texture) { SetTexture("_BumpMap", std::move(texture)); }
    /// The lighting terms as the float properties set them.
    const SurfaceTerms& surface() const { return m_surface; }

    void SetFloat(const std::string& name, float value);
    /// The float, or 0 when the material has no such property.
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(const std::string& name, const Color& value);
    /// The colour, or opaque white for "_Color" and clear black otherwise when unset.
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, const Vector4& value);
    Vector4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 scale);
    Vector2 GetTextureScale(const std::string& name) const;
    /// True for the shader's own properties ("_Color", "_MainTex") and any property set on this material.
    bool HasProperty(const std::string& name) const;

    /// The render queue: the material's own when set (>= 0), else the shader's default.
    int renderQueue() const {
        return m_render_queue >= 0 ? m_render_queue : Shader::DefaultRenderQueue(m_shader);
    }
    /// -1 returns to the shader's default.
    void set_renderQueue(int queue) { m_render_queue = queue; }

    uint64_t id() const { return m_id; }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };

    std::string m_name;
    ShaderType m_shader;
    int m_render_queue = -1;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, Vector4, std::less<>> m_vectors;
    std::map<std::string, TextureSlot, std::less<>> m_textures;
    SurfaceTerms m_surface;
    uint64_t m_id;
};

}  // namespace engine
