#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class Transform;

/// Lays its children out in cells of `cellWidth` x `cellHeight`, left to right and downwards (or top to
/// bottom and rightwards when vertical), `maxPerLine` to a line (0: one line), with the whole block placed
/// around `pivot`. `Reposition` runs at the first update and whenever asked (`repositionNow`).
class UIGrid : public Component {
    DECLARE_COMPONENT(UIGrid)

public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic, Horizontal, Vertical, Custom };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    UIPivot pivot = UIPivot::TopLeft;
    int maxPerLine = 0;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    /// Inactive children take no cell.
    bool hideInactive = true;
    /// Reposition at the next update.
    bool repositionNow = false;
    /// Order for Sorting::Custom: true when a goes before b.
    std::function<bool(Transform* a, Transform* b)> onCustomSort;
    Event<> onReposition;

    void Start() override;
    void Update() override;
    /// The children that take cells, in layout order.
    std::vector<Transform*> GetChildList() const;
    /// Places the children now.
    void Reposition();
};

}  // namespace engine
