#pragma once
#include "engine/core/Math.h"

namespace engine {

/// The keys the game reacts to; everything else arrives as Unknown.
enum class KeyCode {
    Unknown,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    BackQuote,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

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
    KeyCode key = KeyCode::Unknown;
    bool pressed = false;  // Key: down (true) or up
    bool repeat = false;   // Key: auto-repeat
    int width = 0;         // Resized: new drawable size
    int height = 0;
};

}  // namespace engine
