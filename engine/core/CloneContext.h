#pragma once
#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

/// Collects the handles copied while a subtree is cloned and, once every clone exists, points those
/// that referred into the original subtree at the corresponding clones.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Active();

    /// Declares that `clone` is the copy of `original`.
    void Map(const Object* original, const Object* clone);
    /// The clone of `original`, or null when it is not part of the cloned subtree.
    Object* Lookup(const Object* original) const;
    void Record(std::shared_ptr<ObjectLife>* slot);
    void Forget(std::shared_ptr<ObjectLife>* slot);
    /// Rewrites every recorded handle whose target was mapped; ends the context's recording.
    void Apply();

private:
    std::unordered_map<const ObjectLife*, std::shared_ptr<ObjectLife>> m_map;
    std::unordered_map<std::shared_ptr<ObjectLife>*, bool> m_slots;
    CloneContext* m_previous;
};

}  // namespace engine
