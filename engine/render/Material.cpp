/*
 * Stores a material's properties in maps keyed by name and reads them back with a fallback when a
 * name is unset. Floats that shape the lighting are also mirrored into a plain struct as they are
 * set, so reading the terms needs no lookup. The constructor and Instantiate draw ids from one
 * shared counter.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
uint64_t g_next_material_id = 1;
}

Material::Material(ShaderType shader, std::string name)
    : m_name(std::move(name)), m_shader(shader), m_id(g_next_material_id++) {}

std::shared_ptr<Material> Material::Create(ShaderType shader, Color color, std::string name) {
    auto m = std::make_shared<Material>(shader, std::move(name));
    m->set_color(color);
    return m;
}

std::shared_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    // The copy constructor duplicates the id too, so a fresh one is drawn here or both materials
    // would share an identity. Textures are held by shared_ptr and stay shared with the source.
    copy->m_id = g_next_material_id++;
    copy->m_name = m_name + " (Instance)";
    return copy;
}

void Material::SetFloat(const std::string& name, float value) {
    m_floats[name] = value;
    // The terms the renderer reads every frame are kept in a plain struct, away from the name lookup.
    struct Term {
        const char* name;
        float SurfaceTerms::*field;
    };
    static constexpr Term kTerms[] = {
        {"_Specular", &SurfaceTerms::specular},     {"_Shininess", &SurfaceTerms::shininess},
        {"_Emission", &SurfaceTerms::emission},     {"_Rim", &SurfaceTerms::rim},
        {"_Metallic", &SurfaceTerms::metallic},     {"_BumpScale", &SurfaceTerms::bump},
        {"_Reflection", &SurfaceTerms::reflection},
    };
    // Setting "_Rim" to 0.5 puts 0.5 in the map and in m_surface.rim; a name outside the table
    // reaches only the map.
    for (const Term& term : kTerms)
        if (name == term.name)
            m_surface.*term.field = value;
}

float Material::GetFloat(const std::string& name) const {
    auto it = m_floats.find(name);
    // An unset float reads as 0 even where SurfaceTerms starts elsewhere: shininess is 32 in
    // surface() until "_Shininess" is set.
    return it != m_floats.end() ? it->second : 0.0f;
}

void Material::SetColor(const std::string& name, const Color& value) {
    m_colors[name] = value;
}

Color Material::GetColor(const std::string& name) const {
    auto it = m_colors.find(name);
    if (it != m_colors.end())
        return it->second;
    return name == "_Color" ? Color::white() : Color::clear();
}

void Material::SetVector(const std::string& name, const Vector4& value) {
    m_vectors[name] = value;
}

Vector4 Material::GetVector(const std::string& name) const {
    auto it = m_vectors.find(name);
    return it != m_vectors.end() ? it->second : Vector4{};
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    // A new slot starts with offset (0, 0) and scale (1, 1); an existing one keeps its placement
    // when the texture is swapped.
    m_textures[name].texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = m_textures.find(name);
    return it != m_textures.end() ? it->second.texture : nullptr;
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    // Creates the slot if needed, so an offset may be set before its texture; GetTexture gives
    // null until then.
    m_textures[name].offset = offset;
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    auto it = m_textures.find(name);
    return it != m_textures.end() ? it->second.offset : Vector2{0, 0};
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
    m_textures[name].scale = scale;
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    auto it = m_textures.find(name);
    return it != m_textures.end() ? it->second.scale : Vector2{1, 1};
}

bool Material::HasProperty(const std::string& name) const {
    return name == "_Color" || name == "_MainTex" || m_floats.count(name) || m_colors.count(name) ||
           m_vectors.count(name) || m_textures.count(name);
}

}  // namespace engine
