#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

/// Lays its children out in `columns` columns (0: one row) sized by their widgets' bounds: each column
/// as wide as its widest cell and each row as tall as its tallest, with `padding` around every cell,
/// rows going down (or up).
class UITable : public Component {
    DECLARE_COMPONENT(UITable)

public:
    enum class Direction { Down, Up };
    enum class Sorting { None, Alphabetic, Custom };

    int columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    Vector2 padding;
    bool hideInactive = true;
    bool repositionNow = false;
    std::function<bool(Transform* a, Transform* b)> onCustomSort;
    Event<> onReposition;

    void Start() override;
    void Update() override;
    std::vector<Transform*> GetChildList() const;
    void Reposition();
};

}  // namespace engine
