/*
 * Keeps a renderer's materials beside a parallel list of flags that mark the entries it owns, and
 * records enabled renderers in one process-wide registry. The shared setters store what they are
 * given, while material() and materials() replace unowned entries with instances, so edits to
 * those leave the shared material alone.
 */
#include "engine/render/Renderer.h"

namespace engine {
Renderer::Registry& Renderer::registry() {
    static Registry renderers;
    return renderers;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
        m_owned.resize(1);
    } else {
        m_materials.front() = std::move(material);
    }
    m_owned.front().value = false;
}

void Renderer::set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_owned.assign(m_materials.size(), OwnFlag{});
}

std::shared_ptr<Material> Renderer::material() {
    if (m_materials.empty()) {
        m_materials.push_back(nullptr);
        m_owned.resize(1);
    }
    if (m_owned.size() < m_materials.size())
        m_owned.resize(m_materials.size());
    // The flag set below makes the next call return the same instance. A null first slot gets a
    // new material even when its flag is set.
    if (!m_owned.front().value || !m_materials.front()) {
        m_materials.front() = m_materials.front() ? m_materials.front()->Instantiate()
                                                  : Material::Create(ShaderType::Lit, Color::white());
        m_owned.front().value = true;
    }
    return m_materials.front();
}

void Renderer::set_material(std::shared_ptr<Material> material) {
    set_sharedMaterial(std::move(material));
    // Must follow the shared setter, which clears the flag; with the flag clear, material() would
    // copy the material just assigned.
    m_owned.front().value = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    if (m_owned.size() < m_materials.size())
        m_owned.resize(m_materials.size());
    for (size_t i = 0; i < m_materials.size(); ++i) {
        // Null entries stay null here, whereas material() fills an empty first slot.
        if (!m_owned[i].value && m_materials[i]) {
            m_materials[i] = m_materials[i]->Instantiate();
            m_owned[i].value = true;
        }
    }
    return m_materials;
}

const std::vector<Renderer*>& Renderer::allRenderers() {
    return registry().items();
}

void Renderer::OnEnable() {
    registry().Add(this);
}

void Renderer::OnDisable() {
    registry().Remove(this);
}

}  // namespace engine
