#pragma once

/// Holds the screen sides a toast can slide in from; it has no behaviour of its own.
class ToastManager {
public:
    enum class Side { Invalid = -1, Left = 0, Right = 1, Bottom = 2 };
};
