#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
class Coin;
class MachineOriginal;

namespace content {

/// What one coin template is: ids, kind, size and physics. The values and their reasons are in
/// docs/architecture/machine-content.md.
struct CoinKind {
    const char* object_name;
    const char* type;  // the coin's kind, also its pool key: unique per template
    const char* data_id;
    const char* group;
    const char* item;
    const char* metrics;
    float diameter;
    float thickness;
    float mass;
    engine::Color color;
    bool has_particles;
};

/// Every coin kind the machine carries, the dropped gold coin first.
const std::vector<CoinKind>& CoinKinds();

/// Builds one coin template as a child of `holder`: the coin with its ids, a box and a convex disc
/// collider (one of them is chosen at its first spawn), a rigid body, its landing material,
/// particles for special kinds and its display object.
Coin* BuildCoinTemplate(engine::GameObject* holder, const CoinKind& kind);

/// Builds every coin template under an inactive "CoinTemplates" child of the machine object and puts
/// them into the machine's template slots.
void BuildCoinTemplates(engine::GameObject* machine_object, MachineOriginal* machine);

}  // namespace content
