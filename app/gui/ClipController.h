#pragma once
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Shader.h"

namespace engine {
class Material;
class Renderer;
class Shader;
}  // namespace engine

/// Switches the renderers of a 3D model shown in the UI between their normal materials and their
/// clipping ones (which cut the model to its panel's rectangle).
class ClipController : public engine::Component {
    DECLARE_COMPONENT(ClipController)
public:
    struct MeshState {
        engine::Handle<engine::Renderer> renderer;
        std::shared_ptr<engine::Material> normalMaterial;
        std::shared_ptr<engine::Material> clipMaterial;
    };
    std::vector<MeshState> meshStates;

    void SetState(bool useClip);
    /// Gives this model's clipping materials their own rectangle (a "clipRange" of their own), so a
    /// model clips to its own panel even while another panel publishes the global range.
    void SetClipRange(const engine::Vector4& range);
    bool UsesClip() const { return m_use_clip; }

private:
    bool m_use_clip = false;
};

/// Places a 3D model in the UI: an instance of a template on the UI models' layer under this object,
/// drawn with a copy of its material in the given shader.
class GUIModelClip : public engine::Component {
    DECLARE_COMPONENT(GUIModelClip)
public:
    engine::Handle<engine::GameObject> model;
    std::shared_ptr<engine::Material> currentMat;
    int activeLayer = 20;

    engine::GameObject* Initialize(const engine::GameObject* template_object, engine::ShaderType shader);
    void OnDestroy() override;
};
