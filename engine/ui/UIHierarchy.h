#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

class UIRoot;

/// Walks the UI hierarchies of a scene depth-first in child order (the order that breaks depth ties:
/// later is on top), visiting only active objects on layers in `layer_mask`.
class UIHierarchy {
public:
    template <class T>
    static std::vector<T*> Collect(const Scene& scene, uint32_t layer_mask);

    template <class T>
    static void CollectUnder(GameObject* object, uint32_t layer_mask, std::vector<T*>& out) {
        if (!object || !object->activeSelf())
            return;
        if ((layer_mask >> object->layer()) & 1u)
            object->GetComponents(out);
        for (const auto& child : object->children())
            CollectUnder(child.get(), layer_mask, out);
    }
};

}  // namespace engine

#include "engine/ui/UIRoot.h"

namespace engine {

template <class T>
std::vector<T*> UIHierarchy::Collect(const Scene& scene, uint32_t layer_mask) {
    std::vector<T*> out;
    for (UIRoot* root : scene.FindObjectsOfType<UIRoot>()) {
        // Only outermost roots; a nested root is walked with its parent.
        GameObject* parent = root->gameObject()->parent();
        if (parent && parent->GetComponentInParent<UIRoot>())
            continue;
        if (root->gameObject()->activeInHierarchy())
            CollectUnder(root->gameObject(), layer_mask, out);
    }
    return out;
}

}  // namespace engine
