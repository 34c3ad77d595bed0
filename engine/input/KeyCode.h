#pragma once

namespace engine {

/// Keys the game reads, with the original engine's numbers. Escape is the Android back key.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    BackQuote = 96,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    D = 100,
    H = 104,
    J = 106,
    P = 112,
    S = 115,
    W = 119,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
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
    Menu = 319,
};

/// One past the largest KeyCode value.
constexpr int kKeyCodeCount = 512;

}  // namespace engine
