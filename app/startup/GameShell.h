#pragma once
#include "engine/core/Event.h"

/// What the floors below the composition root ask of the running game: the save sequence, whether the
/// player may be interrupted now, how far start-up got, the developer settings, the music switch and
/// the player's state, with the game-wide events they listen to. The composition root installs the
/// accessor when its root module is created (`SetSource`, as the save layer does for `SaveCounters`);
/// without one, or while no game runs, `Current` is null and callers skip what needs the game.
class GameShell {
public:
    using Source = GameShell* (*)();

    virtual ~GameShell() = default;

    /// Writes progression and the field into the save record, raises `on_before_save_event`, then
    /// writes the save file.
    virtual void SaveGame() = 0;
    /// No dialog, the main page current, no tutorial prompt and no celebration command running.
    virtual bool IsReadyToExcuteInterrupt() const = 0;
    /// Whether the guarded start-up got through its whole list.
    virtual bool IsStartupComplete() const = 0;
    /// Developer setting: videos count as ready and complete at once.
    virtual bool IsTestMode() const = 0;
    /// Developer setting: the performance counters count.
    virtual bool IsStatisticOn() const = 0;
    /// On: plays the background music unless it already plays; off: stops it.
    virtual void SetBGMState(bool on) = 0;
    /// The save held no log-off date when the game started, and no new session has begun since.
    virtual bool IsNewPlayer() const = 0;
    /// New, or under 24 hours since the first start-up.
    virtual bool IsFirstDay() const = 0;

    /// Raised inside `SaveGame` after progression and the field were written into the save record.
    static inline engine::Event<> on_before_save_event;
    /// Raised once near the end of the start-up list.
    static inline engine::Event<> onPlayerLogInEvent;
    /// Raised about once per game second.
    static inline engine::Event<> OnTimeChangeEvent;
    /// Raised when the back key goes down while the escape lock is off, before the key is handled.
    static inline engine::Event<> on_hardware_button_pressed_event;
    /// Raised when the loading cover has finished and hidden itself.
    static inline engine::Event<> on_loading_complete_event;

    /// The running game, or null when no source is installed or no game runs.
    static GameShell* Current();
    /// Installed by the composition root; a null source unbinds.
    static void SetSource(Source source);
    /// Forgets the events' listeners (the start of a new run in the same process).
    static void ResetStatics();
};
