#pragma once
#include <functional>
#include <string>

/// What loading the configuration needs from the rest of the game: the host's A/B group and install
/// state, whether the player is new, the save record's configuration version and the once-only analytics
/// event. The start-up wires these to the host bridge, the player state, the save and analytics; an empty
/// function answers as the game does without a host (group 2 = B, no first install, a new player, the
/// version kept by the configuration itself, no analytics).
struct DataManagerServices {
    /// Host call "internalGetABTestType"; 2 means group B.
    std::function<int()> GetABTestType;
    /// Host call "getFirstTimeInstallState".
    std::function<bool()> GetFirstTimeInstallState;
    /// The player state's new-player flag.
    std::function<bool()> IsNewPlayer;
    /// The save record's `version`, read and written.
    std::function<std::string()> GetSavedVersion;
    std::function<void(const std::string&)> SetSavedVersion;
    /// The once-only analytics event of an old player on a first install.
    std::function<void()> LogOldUserVersionB;
};
