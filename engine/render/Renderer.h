#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SlotRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBatch.h"

namespace engine {

/// Base of everything the render system draws. A renderer draws while it is enabled and its object is
/// active; cameras draw it when its object's layer is in their culling mask.
class Renderer : public Component {
public:
    /// The first shared material (null when none is set).
    std::shared_ptr<Material> sharedMaterial() const;
    void set_sharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own copy of its first material, made on first access (changes stay on this object).
    /// With no material set, a new lit white one.
    std::shared_ptr<Material> material();
    /// Assigns a material as this renderer's own.
    void set_material(std::shared_ptr<Material> material);
    /// Own copies of every material, made on first access.
    std::vector<std::shared_ptr<Material>> materials();

    /// Order among blended renderers of one render queue (higher draws later, on top).
    int sortingOrder = 0;

    /// World-space bounds of what this renderer draws.
    virtual Bounds bounds() const = 0;
    /// Adds this renderer's draws for one camera.
    virtual void Submit(const CameraView& view, std::vector<DrawRequest>& out) const = 0;

    /// Enabled renderers on active objects, in the order they were enabled, with null entries where
    /// renderers were switched off since (walkers skip them). Switching on or off costs the same however
    /// many renderers there are.
    static const std::vector<Renderer*>& allRenderers();

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::size_t& RegistrySlot(Renderer& r) { return r.m_registry_slot; }
    using Registry = SlotRegistry<Renderer, &Renderer::RegistrySlot>;
    static Registry& registry();

    /// A flag that clones do not inherit: a cloned renderer makes its own material copy on first access.
    struct OwnFlag {
        bool value = false;
        OwnFlag() = default;
        OwnFlag(const OwnFlag&) {}
        OwnFlag& operator=(const OwnFlag&) { return *this; }
    };

    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<OwnFlag> m_owned;
    std::size_t m_registry_slot = Registry::kNoSlot;  // place in `registry()` while enabled
};

}  // namespace engine
