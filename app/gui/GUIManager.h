#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/gui/GUIPage.h"
#include "app/gui/GUIPopup.h"
#include "app/modules/Module.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class UICamera;
class UIRoot;
}  // namespace engine

class MainPage;
class ExitDialog;
class ExitDialogWithFreeCoin;
class OptionDialog;
class RateDialog;
class RatePrerequisiteDialog;
class WelcomeBackDialog;
class LoadingCosmetic;
class MessageDialog;
class LevelUpDialog;
class VIPDialog;
class LevelPage;
class FloatingNumbers;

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

/// Registry of the scene's single instance of every page and dialog, the GUI sound clips, the UI root
/// and the cameras; keeps its own screen-lock counter, the escape lock and the GUI mode.
///
/// Screens whose own class is not written yet are held as their base (`GUIPage` or `GUIPopup`); the
/// subsystem that writes the class gives its slot the class type. The game's screens are only
/// declared here: the typed slots' accessors and the shop's tabs are defined with the composition
/// root (root/gui/GUIManagerScreens.cpp), so this registry includes nothing above the framework.
class GUIManager : public Module<GUIManager> {
    DECLARE_COMPONENT(GUIManager)
public:
    /// Render layers the dialogs with `doCullingWhenShowing` switch off on the main camera.
    static constexpr uint32_t EXPENSIVE_RENDER_LAYERS = (1u << 14) | (1u << 15);
    /// The object layer of 3D models shown inside the interface (chests, prizes, badge pieces, coins);
    /// the model camera draws it over the widgets, and widgets move the models they show onto it.
    static constexpr int MODEL_LAYER = 18;
    static constexpr float TALL_SCREEN_ASPECT = 1.9f;
    static constexpr float TALL_SCREEN_FIELD_OF_VIEW = 70.0f;
    static constexpr float FIELD_OF_VIEW = 65.0f;

    // Scene references, set by the scene builder, in the order of the registry.
    engine::Handle<engine::UIRoot> uiRoot;
    engine::Handle<engine::AudioSource> guiAudioSource;
    engine::Handle<engine::UICamera> uiCamera;
    engine::Handle<::LoadingCosmetic> loadingCosmetic;
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Camera> frontCamera;
    engine::Handle<engine::Camera> suitcaseCamera;
    /// Draws `MODEL_LAYER` over the widgets (orthographic, in the UI's space).
    engine::Handle<engine::Camera> modelCamera;
    engine::Handle<::MainPage> mainPage;
    engine::Handle<GUIPage> dailyQuestPage;
    engine::Handle<GUIPage> prizeCollectionPage;
    engine::Handle<GUIPage> slotMachinePage;
    engine::Handle<GUIPage> badgeCollectionPage;
    engine::Handle<GUIPage> machineThemePage;
    engine::Handle<::WelcomeBackDialog> welcomeBackDialog;
    engine::Handle<::OptionDialog> optionDialog;
    engine::Handle<::ExitDialog> exitDialog;
    engine::Handle<::ExitDialogWithFreeCoin> exitDialogWithFreeCoin;
    engine::Handle<GUIPopup> notEnoughCoinDialog;
    engine::Handle<::LevelUpDialog> levelUpDialog;
    engine::Handle<::VIPDialog> vipDialog;
    engine::Handle<GUIPopup> chestRewardDialog;
    engine::Handle<GUIPopup> shopDialog;
    engine::Handle<::LevelPage> levelPage;
    engine::Handle<GUIPopup> piggyBankDialog;
    engine::Handle<GUIPopup> mysteryBoxCollectDialog;
    engine::Handle<::RateDialog> rateDialog;
    engine::Handle<GUIPopup> incentiveRewardDialog;
    engine::Handle<GUIPopup> prizeOfferDialog;
    engine::Handle<::RatePrerequisiteDialog> ratePrerequisiteDialog;
    engine::Handle<GUIPopup> offerPackDialog;
    engine::Handle<GUIPopup> badgeThemeDialog;
    engine::Handle<GUIPopup> badgePurchaseConfirmDialog;
    engine::Handle<::MessageDialog> messageDialog;
    engine::Handle<GUIPopup> notEnoughCashDialog;
    engine::Handle<GUIPopup> updateCompensationDialog;
    engine::Handle<FloatingNumbers> popupNumberManager;
    /// Every page and dialog of the scene that the manager sets up, in set-up order.
    std::vector<engine::Handle<GUIPopup>> allPopups;
    std::shared_ptr<engine::AudioClip> openChestClip, buttonClick, buttonSkillClick, upgradeClip,
        purchaseSuccessClip, levelUpClip, outOfCoinClip, spinWheelClip, bonusQuestClip, smashEggClip,
        specialCollectClip;

    // The registry, read through the instance (null without a manager or a reference).
    static engine::UIRoot* UIRoot();
    static engine::UICamera* UiCamera();
    static ::LoadingCosmetic* LoadingCosmetic();
    static engine::Camera* MainCamera();
    static engine::Camera* ModelCamera();
    static ::MainPage* MainPage();
    static GUIPage* DailyQuestPage();
    static GUIPage* PrizeCollectionPage();
    static GUIPage* SlotMachinePage();
    static GUIPage* BadgeCollectionPage();
    static GUIPage* MachineThemePage();
    static ::WelcomeBackDialog* WelcomeBackDialog();
    static ::OptionDialog* OptionDialog();
    static ::ExitDialog* ExitDialog();
    static ::ExitDialogWithFreeCoin* ExitDialogWithFreeCoin();
    static GUIPopup* NotEnoughCoinDialog();
    static ::LevelUpDialog* LevelUpDialog();
    static ::VIPDialog* VIPDialog();
    static GUIPopup* ChestRewardDialog();
    static GUIPopup* ShopDialog();
    static ::LevelPage* LevelPage();
    static GUIPopup* PiggyBankDialog();
    static GUIPopup* MysteryBoxCollectDialog();
    static ::RateDialog* RateDialog();
    static GUIPopup* IncentiveRewardDialog();
    static GUIPopup* PrizeOfferDialog();
    static ::RatePrerequisiteDialog* RatePrerequisiteDialog();
    static GUIPopup* OfferPackDialog();
    static GUIPopup* BadgeThemeDialog();
    static GUIPopup* BadgePurchaseConfirmDialog();
    static ::MessageDialog* MessageDialog();
    static GUIPopup* NotEnoughCashDialog();
    static GUIPopup* UpdateCompensationDialog();
    /// The floating numbers over the machine, or none.
    static FloatingNumbers* PopupNumberManager();

    using Clip = std::shared_ptr<engine::AudioClip>;
    static Clip OpenChestClip();
    static Clip ButtonClick();
    static Clip ButtonSkillClick();
    static Clip UpgradeClip();
    static Clip PurchaseSuccessClip();
    static Clip LevelUpClip();
    static Clip OutOfCoinClip();
    static Clip SpinWheelClip();
    static Clip BonusQuestClip();
    static Clip SmashEggClip();
    static Clip SpecialCollectClip();

    /// While set the back key is ignored; a plain flag: the last write wins.
    static inline bool LockEscapeButton = false;
    static GUIMode CurrentGUIMode() { return s_current_gui_mode; }
    /// Main while the main page is current, else Invalid.
    static GUIMode DetermineCurrentGUIMode();
    static void UpdateGUIMode();
    /// Kept as the mode table has it; changes nothing.
    static void ApplyGUIMode(GUIMode) {}
    /// Separate from the dialogs' lock: a screen raises it while it needs the main screen kept free.
    static bool IsScreenLocked() { return s_screen_locked_counter > 0; }
    /// True adds one lock; false removes one while any is held.
    static void set_IsScreenLocked(bool locked);

    /// Sets the GUI source's pitch (it stays so) and plays the clip once, silent while sound effects
    /// are off.
    static void PlayGUISound(const Clip& clip, float volume, float pitch);

    /// Opens the shop on its coin tab (`ShopDialog.Show(ShopDataType.Coin)`).
    void OnPrimaryCurrencyClick();
    /// Opens the shop on its premium-currency tab (`ShopDialog.Show(ShopDataType.Cash)`).
    void OnPremiumCurrencyClick();

    /// Switches the expensive render layers off on the main camera while any dialog asks for it.
    void CullingExpensiveRendering();
    /// Switches them on again once no dialog asks for it any more.
    void ResetCulling();
    /// A world position as a position in the GUI manager's own space (z = 0).
    engine::Vector3 WordToUiPosition(const engine::Vector3& world) const;
    engine::Vector3 UiToWorldPosition(const engine::Vector3& ui) const;
    /// 70 degrees on screens taller than 1.9 times their width, else 65, on the three 3D cameras.
    void SetAppropriateCameraFieldOfViewForAspectRatio();

    static void ResetStatics();

protected:
    void AttemptToInitialize() override;
    void AttemptToTeardown() override;
    void AttemptToActuate() override;

private:
    /// The registered instance's slot, or null.
    template <class T>
    static T* Field(engine::Handle<T> GUIManager::*member) {
        GUIManager* self = Instance();
        return self ? (self->*member).get() : nullptr;
    }
    void OnAnyButtonPressDown(engine::UIButton* button);
    engine::Camera* UiCameraView() const;

    int m_culling_requests = 0;

    static inline int s_screen_locked_counter = 0;
    static inline GUIMode s_current_gui_mode = GUIMode::Invalid;
};
