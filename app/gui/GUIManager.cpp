/*
 * Gives the rest of the game static access to the scene's screens, cameras and sounds through the
 * one registered instance, and runs the GUI's shared state. Set-up subscribes to page changes and
 * button presses, then prepares the popups, the floating numbers and the cameras; teardown drops
 * both subscriptions. Page changes drive the GUI mode, and button presses drive the click sounds.
 * The screen lock and the culling requests are both counted, so overlapping users must each
 * release what they took. The lock, the mode and the escape flag are static and outlive an
 * instance until ResetStatics clears them.
 */
#include "app/gui/GUIManager.h"

#include "app/framework/save/SaveCounters.h"
#include "app/gui/FloatingNumbers.h"
#include "app/gui/MessageDialog.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"

namespace {

// Clips are shared pointers rather than handles, so Field cannot read them. The caller gets its
// own share of the clip, or null without a manager.
GUIManager::Clip ClipField(GUIManager::Clip GUIManager::*member) {
    GUIManager* self = GUIManager::Instance();
    return self ? self->*member : nullptr;
}

// Sound counts as on while no save is available, so early clicks are still heard.
bool SoundEffectsOn() {
    const SaveCounters* save = SaveCounters::Current();
    return save ? save->sound_effects_on() : true;
}

}  // namespace

// clang-format off
engine::UIRoot* GUIManager::UIRoot() { return Field(&GUIManager::uiRoot); }
engine::UICamera* GUIManager::UiCamera() { return Field(&GUIManager::uiCamera); }
engine::Camera* GUIManager::MainCamera() { return Field(&GUIManager::mainCamera); }
engine::Camera* GUIManager::ModelCamera() { return Field(&GUIManager::modelCamera); }
GUIPage* GUIManager::DailyQuestPage() { return Field(&GUIManager::dailyQuestPage); }
GUIPage* GUIManager::PrizeCollectionPage() { return Field(&GUIManager::prizeCollectionPage); }
GUIPage* GUIManager::SlotMachinePage() { return Field(&GUIManager::slotMachinePage); }
GUIPage* GUIManager::BadgeCollectionPage() { return Field(&GUIManager::badgeCollectionPage); }
GUIPage* GUIManager::MachineThemePage() { return Field(&GUIManager::machineThemePage); }
GUIPopup* GUIManager::NotEnoughCoinDialog() { return Field(&GUIManager::notEnoughCoinDialog); }
GUIPopup* GUIManager::ChestRewardDialog() { return Field(&GUIManager::chestRewardDialog); }
GUIPopup* GUIManager::ShopDialog() { return Field(&GUIManager::shopDialog); }
GUIPopup* GUIManager::PiggyBankDialog() { return Field(&GUIManager::piggyBankDialog); }
GUIPopup* GUIManager::MysteryBoxCollectDialog() { return Field(&GUIManager::mysteryBoxCollectDialog); }
GUIPopup* GUIManager::IncentiveRewardDialog() { return Field(&GUIManager::incentiveRewardDialog); }
GUIPopup* GUIManager::PrizeOfferDialog() { return Field(&GUIManager::prizeOfferDialog); }
GUIPopup* GUIManager::OfferPackDialog() { return Field(&GUIManager::offerPackDialog); }
GUIPopup* GUIManager::BadgeThemeDialog() { return Field(&GUIManager::badgeThemeDialog); }
GUIPopup* GUIManager::BadgePurchaseConfirmDialog() { return Field(&GUIManager::badgePurchaseConfirmDialog); }
MessageDialog* GUIManager::MessageDialog() { return Field(&GUIManager::messageDialog); }
GUIPopup* GUIManager::NotEnoughCashDialog() { return Field(&GUIManager::notEnoughCashDialog); }
GUIPopup* GUIManager::UpdateCompensationDialog() { return Field(&GUIManager::updateCompensationDialog); }
FloatingNumbers* GUIManager::PopupNumberManager() { return Field(&GUIManager::popupNumberManager); }

GUIManager::Clip GUIManager::OpenChestClip() { return ClipField(&GUIManager::openChestClip); }
GUIManager::Clip GUIManager::ButtonClick() { return ClipField(&GUIManager::buttonClick); }
GUIManager::Clip GUIManager::ButtonSkillClick() { return ClipField(&GUIManager::buttonSkillClick); }
GUIManager::Clip GUIManager::UpgradeClip() { return ClipField(&GUIManager::upgradeClip); }
GUIManager::Clip GUIManager::PurchaseSuccessClip() { return ClipField(&GUIManager::purchaseSuccessClip); }
GUIManager::Clip GUIManager::LevelUpClip() { return ClipField(&GUIManager::levelUpClip); }
GUIManager::Clip GUIManager::OutOfCoinClip() { return ClipField(&GUIManager::outOfCoinClip); }
GUIManager::Clip GUIManager::SpinWheelClip() { return ClipField(&GUIManager::spinWheelClip); }
GUIManager::Clip GUIManager::BonusQuestClip() { return ClipField(&GUIManager::bonusQuestClip); }
GUIManager::Clip GUIManager::SmashEggClip() { return ClipField(&GUIManager::smashEggClip); }
GUIManager::Clip GUIManager::SpecialCollectClip() { return ClipField(&GUIManager::specialCollectClip); }
// clang-format on

GUIMode GUIManager::DetermineCurrentGUIMode() {
    // No current page gives Invalid, the same as a page other than the main one.
    GUIPage* page = GUIPage::CurrentPage();
    return page && page->IsMainPage() ? GUIMode::Main : GUIMode::Invalid;
}

void GUIManager::UpdateGUIMode() {
    const GUIMode mode = DetermineCurrentGUIMode();
    if (mode != s_current_gui_mode)
        s_current_gui_mode = mode;
}

// Locks nest: two calls with true need two with false before the screen is free. An extra false at
// zero is ignored, so the count never goes negative and a later lock still takes effect.
void GUIManager::set_IsScreenLocked(bool locked) {
    if (locked)
        ++s_screen_locked_counter;
    else if (s_screen_locked_counter > 0)
        --s_screen_locked_counter;
}

void GUIManager::PlayGUISound(const Clip& clip, float volume, float pitch) {
    GUIManager* self = Instance();
    engine::AudioSource* source = self ? self->guiAudioSource.get() : nullptr;
    if (!source)
        return;
    // The pitch is written before the clip is checked, so even a null clip changes it for whatever
    // the source plays next.
    source->pitch = pitch;
    // Muting plays the clip at volume 0 instead of skipping it: a volume of 0.8 becomes 0.8 * 0 =
    // 0.
    if (clip)
        source->PlayOneShot(clip, volume * (SoundEffectsOn() ? 1.0f : 0.0f));
}

void GUIManager::CullingExpensiveRendering() {
    // The request is counted even without a main camera, so the matching ResetCulling stays
    // balanced.
    ++m_culling_requests;
    if (engine::Camera* camera = mainCamera.get())
        camera->cullingMask &= ~EXPENSIVE_RENDER_LAYERS;
}

void GUIManager::ResetCulling() {
    if (m_culling_requests > 0)
        --m_culling_requests;
    // With two dialogs open the first reset takes the count from 2 to 1 and stops here; the second
    // reaches 0 and gives the layers back.
    if (m_culling_requests > 0)
        return;
    if (engine::Camera* camera = mainCamera.get())
        camera->cullingMask |= EXPENSIVE_RENDER_LAYERS;
}

engine::Camera* GUIManager::UiCameraView() const {
    engine::UICamera* ui = uiCamera.get();
    return ui ? ui->GetComponent<engine::Camera>() : nullptr;
}

// Goes from the world to the main camera's viewport, from there to a point in front of the UI
// camera, and then into this object's local space. The viewport is the common ground, as both
// cameras see it in the same coordinates. If either camera is missing the result is a default
// vector.
engine::Vector3 GUIManager::WordToUiPosition(const engine::Vector3& world) const {
    engine::Camera* main = mainCamera.get();
    engine::Camera* ui = UiCameraView();
    if (!main || !ui)
        return {};
    const engine::Vector3 viewport = main->WorldToViewportPoint(world);
    engine::Vector3 local = transform()->InverseTransformPoint(ui->ViewportToWorldPoint(viewport));
    local.z = 0.0f;
    return local;
}

// Runs the viewport step the other way, from the UI camera to the main one. The input's z is
// ignored and replaced by 0 before projecting.
engine::Vector3 GUIManager::UiToWorldPosition(const engine::Vector3& ui_position) const {
    engine::Camera* main = mainCamera.get();
    engine::Camera* ui = UiCameraView();
    if (!main || !ui)
        return {};
    const engine::Vector3 viewport = ui->WorldToViewportPoint({ui_position.x, ui_position.y, 0.0f});
    return main->ViewportToWorldPoint(viewport);
}

void GUIManager::SetAppropriateCameraFieldOfViewForAspectRatio() {
    engine::Camera* main = mainCamera.get();
    if (!main)
        return;
    const engine::Rect pixels = main->pixelRect();
    // A camera without width would make the ratio below divide by zero; the fields of view are
    // then left alone.
    if (pixels.width <= 0.0f)
        return;
    // Height over width: 1080 x 2340 gives about 2.17, above 1.9, so 70 degrees; 1080 x 1920 gives
    // about 1.78, so 65.
    const float ratio = pixels.height / pixels.width;
    const float fov = ratio > TALL_SCREEN_ASPECT ? TALL_SCREEN_FIELD_OF_VIEW : FIELD_OF_VIEW;
    for (engine::Camera* camera : {main, frontCamera.get(), suitcaseCamera.get()})
        if (camera)
            camera->fieldOfView = fov;
}

void GUIManager::OnAnyButtonPressDown(engine::UIButton* button) {
    // A null button gets the ordinary click.
    PlayGUISound(button && button->isSkillButton ? buttonSkillClick : buttonClick, 1.0f, 1.0f);
}

void GUIManager::ResetStatics() {
    LockEscapeButton = false;
    s_screen_locked_counter = 0;
    s_current_gui_mode = GUIMode::Invalid;
}

void GUIManager::AttemptToInitialize() {
    Module<GUIManager>::AttemptToInitialize();
    // The handler needs no instance, but it is registered under this object so that teardown can
    // remove it with RemoveAll.
    GUIPage::OnPageChangeEvent.Add(this, [] { UpdateGUIMode(); });
    engine::UIButton::onAnyPressDown().Add(this, &GUIManager::OnAnyButtonPressDown);
    // A popup shown before this point has already set itself up and is skipped. Initializing
    // deactivates a popup, so repeating it would close an open one.
    for (auto& popup : allPopups)
        if (GUIPopup* p = popup.get(); p && !p->IsInitialized())
            p->InitializeGUIPopup();
    if (FloatingNumbers* numbers = popupNumberManager.get())
        numbers->Initialize();
    SetAppropriateCameraFieldOfViewForAspectRatio();
}

void GUIManager::AttemptToTeardown() {
    Module<GUIManager>::AttemptToTeardown();
    GUIPage::OnPageChangeEvent.RemoveAll(this);
    engine::UIButton::onAnyPressDown().RemoveAll(this);
}

void GUIManager::AttemptToActuate() {
    Module<GUIManager>::AttemptToActuate();
    // Takes in a page that became current before the subscription existed, whose event this
    // manager did not receive.
    UpdateGUIMode();
}
