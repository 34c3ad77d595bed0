#pragma once
#include <string>
#include <vector>

#include "engine/render/AnimationCurve.h"
#include "engine/render/AnimationEvent.h"

namespace engine {

class GameObject;

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

/// What a curve of a clip drives on the object at its path.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    Active,          // > 0.5: active
    MaterialFloat,   // `property_name` of the renderer's material
    MaterialColorR,  // one channel of the colour `property_name` (default "_Color")
    MaterialColorG,
    MaterialColorB,
    MaterialColorA,
};

/// One curve of a clip: the object at `path` below the animated object ("" for itself, "a/b" for a
/// grandchild) and what the curve drives there.
struct AnimationBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    std::string property_name;
    AnimationCurve curve;
};

/// A named set of curves and events over time; an immutable asset shared between animations.
class AnimationClip {
public:
    explicit AnimationClip(std::string name = {});

    const std::string& name() const { return m_name; }
    /// The clip's length: the explicit one when set, else the latest key or event time.
    float length() const;
    void set_length(float seconds) { m_length = seconds; }
    WrapMode wrapMode = WrapMode::Default;

    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve,
                  std::string property_name = {});
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationBinding>& bindings() const { return m_bindings; }
    const std::vector<AnimationEvent>& events() const { return m_events; }

    /// Applies every curve at `time` to `root` and the objects at their paths (missing paths are skipped).
    void SampleAnimation(GameObject* root, float time) const;

private:
    std::string m_name;
    float m_length = -1.0f;
    std::vector<AnimationBinding> m_bindings;
    std::vector<AnimationEvent> m_events;  // in time order
};

}  // namespace engine
