#pragma once

/// Physics layers of field items.
struct ItemLayers {
    /// Items on the field.
    static constexpr int Field = 9;
    /// Items the rising coin tower moved off its door: collected (and put back on Field), never guttered.
    static constexpr int TowerOverlap = 26;
};
