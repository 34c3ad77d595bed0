#pragma once
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

/// One event of the window, in plain values. Pointer positions are screen pixels with origin bottom-left;
/// the mouse is pointer 0, touch fingers are 1 and up.
struct WindowEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        Key,
        FocusGained,
        FocusLost,
        Minimized,
        Restored,
        CloseRequested,
        Resized,
    };
    Type type = Type::PointerMove;
    int pointer_id = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    bool pressed = false;  // Key: down (true) or up
    bool repeat = false;   // Key: auto-repeat
    bool alt = false;      // Key: an Alt key was held
    int width = 0;         // Resized: new drawable size
    int height = 0;
};

}  // namespace engine
