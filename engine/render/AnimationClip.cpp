/*
 * Stores curves bound to object paths, plus timed events, and writes the curves' values at a given
 * time onto an object tree. SampleAnimation resolves each binding's path and evaluates its curve.
 * Transform channels are first gathered into one PoseEdit per object and written at the end, while
 * activation and material values are applied at once, in binding order. Events are only stored
 * here; sampling does not fire them.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

/// The transform channels a sample writes to one object, applied in one write each.
struct PoseEdit {
    GameObject* target = nullptr;
    std::optional<float> position[3], scale[3], euler[3];

    void Apply() const {
        Transform* t = target->transform();
        // Axes without a curve keep the transform's current value, so a clip that animates only x
        // leaves y and z alone.
        auto merge = [](Vector3 v, const std::optional<float>* c) {
            for (int i = 0; i < 3; ++i)
                if (c[i])
                    v[i] = *c[i];
            return v;
        };
        if (position[0] || position[1] || position[2])
            t->set_localPosition(merge(t->localPosition(), position));
        if (scale[0] || scale[1] || scale[2])
            t->set_localScale(merge(t->localScale(), scale));
        if (euler[0] || euler[1] || euler[2])
            t->set_localEulerAngles(merge(t->localEulerAngles(), euler));
    }
};

// Does nothing on an object without a Renderer.
void ApplyMaterial(GameObject* target, const AnimationBinding& b, float value) {
    auto* renderer = target->GetComponent<Renderer>();
    if (!renderer)
        return;
    auto material = renderer->material();
    if (b.property == AnimatedProperty::MaterialFloat) {
        material->SetFloat(b.property_name, value);
        return;
    }
    const std::string& name = b.property_name.empty() ? std::string("_Color") : b.property_name;
    // Each colour curve changes one channel of the current colour, so separate R and G curves
    // build on each other's result.
    Color c = material->GetColor(name);
    switch (b.property) {
        case AnimatedProperty::MaterialColorR:
            c.r = value;
            break;
        case AnimatedProperty::MaterialColorG:
            c.g = value;
            break;
        case AnimatedProperty::MaterialColorB:
            c.b = value;
            break;
        default:
            c.a = value;
            break;
    }
    material->SetColor(name, c);
}

}  // namespace

AnimationClip::AnimationClip(std::string name) : m_name(std::move(name)) {}

float AnimationClip::length() const {
    // A negative value means no explicit length, so set_length(0) does count as one. Otherwise,
    // curves ending at 1.5 and an event at 2 give 2.
    if (m_length >= 0.0f)
        return m_length;
    float end = 0.0f;
    for (const auto& b : m_bindings)
        end = std::max(end, b.curve.lastTime());
    for (const auto& e : m_events)
        end = std::max(end, e.time);
    return end;
}

// Path, property and property name together identify a curve; setting the same three again
// replaces it.
void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve,
                             std::string property_name) {
    for (auto& b : m_bindings) {
        if (b.path == path && b.property == property && b.property_name == property_name) {
            b.curve = std::move(curve);
            return;
        }
    }
    m_bindings.push_back({std::move(path), property, std::move(property_name), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // An event with the same time as existing ones goes after them, so ties keep the order in
    // which they were added.
    auto it = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    m_events.insert(it, std::move(event));
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root)
        return;
    std::vector<PoseEdit> poses;
    for (const auto& b : m_bindings) {
        GameObject* target = b.path.empty() ? root : root->FindChild(b.path);
        if (!target)
            continue;
        float v = b.curve.Evaluate(time);
        int p = static_cast<int>(b.property);
        // Relies on the enum order: position, scale and Euler angles come first, each as X, Y, Z.
        // LocalScaleY is 4, so 4 % 3 picks axis 1 and the range checks pick scale. Reordering the
        // enum or inserting before Active would break this.
        if (p <= static_cast<int>(AnimatedProperty::LocalEulerZ)) {
            auto it = std::find_if(poses.begin(), poses.end(),
                                   [&](const PoseEdit& e) { return e.target == target; });
            if (it == poses.end()) {
                PoseEdit edit;
                edit.target = target;
                poses.push_back(edit);
                it = poses.end() - 1;
            }
            int axis = p % 3;
            if (p <= static_cast<int>(AnimatedProperty::LocalPositionZ))
                it->position[axis] = v;
            else if (p <= static_cast<int>(AnimatedProperty::LocalScaleZ))
                it->scale[axis] = v;
            else
                it->euler[axis] = v;
        } else if (b.property == AnimatedProperty::Active) {
            // Takes effect before any transform write, since the poses are applied after the loop.
            target->SetActive(v > 0.5f);
        } else {
            ApplyMaterial(target, b, v);
        }
    }
    for (const PoseEdit& e : poses)
        e.Apply();
}

}  // namespace engine
