#pragma once
#include <string>
#include <vector>

#include "app/GUIPopup.h"
#include "app/Module.h"

class MainPage;
class ExitDialog;
class ExitDialogWithFreeCoin;
class WelcomeBackDialog;
class LoadingCosmetic;

/// The GUI modes; only Invalid and Main are produced.
enum class GUIMode {
    Invalid = 0,
    Main = 1,
    Puzzle = 2,
    Prize = 3,
    Welcome = 4,
    NewPrizeScreen = 5,
    Quit = 8
};

/// Registry of the scene's pages and dialogs, the escape lock, its own screen lock and the GUI mode.
class GUIManager : public Module<GUIManager> {
    DECLARE_COMPONENT(GUIManager)
public:
    // Scene references, set by the scene builder.
    engine::Handle<::MainPage> mainPage;
    engine::Handle<::ExitDialog> exitDialog;
    engine::Handle<::ExitDialogWithFreeCoin> exitDialogWithFreeCoin;
    engine::Handle<::WelcomeBackDialog> welcomeBackDialog;
    engine::Handle<::LoadingCosmetic> loadingCosmetic;
    std::vector<engine::Handle<GUIPopup>> allPopups;
    std::string purchaseSuccessClip = "PurchaseSuccess";

    static ::MainPage* MainPage();
    static ::ExitDialog* ExitDialog();
    static ::ExitDialogWithFreeCoin* ExitDialogWithFreeCoin();
    static ::WelcomeBackDialog* WelcomeBackDialog();
    static ::LoadingCosmetic* LoadingCosmetic();
    static std::string PurchaseSuccessClip();

    /// While set the back key is ignored; the last write wins.
    static inline bool LockEscapeButton = false;
    static GUIMode CurrentGUIMode() { return s_current_gui_mode; }
    static GUIMode DetermineCurrentGUIMode();
    static void UpdateGUIMode();
    static bool IsScreenLocked() { return s_screen_locked_counter > 0; }
    static void set_IsScreenLocked(bool locked);

    /// Plays a GUI sound clip; the game has no GUI audio source yet, so this only remembers the clip.
    static void PlayGUISound(const std::string& clip, float volume, float pitch);
    static const std::string& LastPlayedGUISound() { return s_last_gui_sound; }

    static void ResetStatics();

protected:
    void AttemptToInitialize() override;

private:
    static inline int s_screen_locked_counter = 0;
    static inline GUIMode s_current_gui_mode = GUIMode::Invalid;
    static inline std::string s_last_gui_sound;
};
