#pragma once

/// The game's static state in one place, so that a new run in the same process (the game harness,
/// tests) starts exactly as a fresh launch does.
class GameStatics {
public:
    static void ResetForNewRun();
};
