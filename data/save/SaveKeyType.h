#pragma once

/// Which stored keys a value occupies, for `has_key` and `delete_key` of the save record's store.
enum class SaveKeyType : int {
    Other = 0,      ///< the key itself, in any of the four maps
    BitArray = 1,   ///< key + "len" and one 32-bit part per key + "00", "01", ...
    Vector3 = 2,    ///< key + "X", "Y", "Z"
    Transform = 3,  ///< the Position, Rotation and Scale keys
    Position = 4,   ///< the Vector3 keys of key + "T"
    Rotation = 5,   ///< the Vector3 keys of key + "R"
    Scale = 6,      ///< the Vector3 keys of key + "S"
};
