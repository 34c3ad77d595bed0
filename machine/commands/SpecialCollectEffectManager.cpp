/*
 * Keeps one celebration overlay on screen at a time and runs the callers' hide actions when it
 * closes. Show obtains the overlay from a cache by path, raises the input block and the dimmed
 * background, and stamps the real time. Update and the block's click both close through
 * OnInputBlockClick, which compares that stamp with the tap delay. Initialization must come first,
 * since it hooks up the click and sets the parent for new overlays.
 */
#include "machine/commands/SpecialCollectEffectManager.h"

#include "app/framework/resources/ResourceRegistry.h"
#include "app/gui/GUIManager.h"
#include "engine/input/Input.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "machine/commands/ApplyCoinTowerCommand.h"
#include "machine/commands/ApplyGiantCoinShowerCommand.h"
#include "machine/commands/ApplyJackportCommand.h"
#include "machine/commands/ApplyMegaPushCommand.h"
#include "machine/commands/SpecialCollectEffect.h"

void SpecialCollectEffectManager::AttemptToInitialize() {
    cachedEffect.clear();
    if (!effectContiner.get())
        effectContiner = gameObject();
    if (engine::UIButton* block = inputBlock.get()) {
        block->gameObject()->SetActive(false);
        block->onClick.Add(this, &SpecialCollectEffectManager::OnInputBlockClick);
    }
}

bool SpecialCollectEffectManager::Show(const std::string& path, Callback onHide) {
    // The load comes before any change to the screen, so a missing resource leaves neither a
    // raised input block nor a stored action behind.
    SpecialCollectEffect* effect = LoadEffect(path);
    if (!effect)
        return false;
    if (engine::UIButton* block = inputBlock.get())
        block->gameObject()->SetActive(true);
    if (engine::TweenAlpha* fade = backgroundAlphaFade.get()) {
        fade->gameObject()->SetActive(true);
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    if (onHide)
        onHideAction.push_back(std::move(onHide));
    // Showing the overlay that is already up restarts it without hiding it first.
    if (SpecialCollectEffect* previous = currentShowedEffect.get(); previous && previous != effect)
        previous->Hide();
    GUIManager::PlayGUISound(GUIManager::SpecialCollectClip(), 1.0f, 1.0f);
    effect->Show();
    currentShowedEffect = effect;
    timeOfLastShow = engine::Time::realtimeSinceStartup();
    return true;
}

SpecialCollectEffect* SpecialCollectEffectManager::LoadEffect(const std::string& path) {
    // A cached handle may have lost its object; the lookup then falls through and a fresh copy
    // replaces the entry.
    if (auto cached = cachedEffect.find(path); cached != cachedEffect.end())
        if (SpecialCollectEffect* effect = cached->second.get())
            return effect;
    if (prepareResources) {
        // The function is moved out and the member cleared before the call, so a load started from
        // inside it does not run it again.
        auto prepare = std::move(prepareResources);
        prepareResources = nullptr;
        prepare();
    }
    const engine::GameObject* original = ResourceRegistry::FindTemplate(path);
    const SpecialCollectEffect* effect_template =
        original ? original->GetComponent<SpecialCollectEffect>() : nullptr;
    engine::GameObject* parent = effectContiner.get();
    if (!effect_template || !parent || !parent->scene()) {
        engine::Log::Warning("Special collect effect is missing: " + path);
        return nullptr;
    }
    engine::GameObject* created = parent->scene()->Instantiate(original, parent->transform());
    created->SetLayerRecursively(parent->layer());
    SpecialCollectEffect* effect = created->GetComponent<SpecialCollectEffect>();
    cachedEffect[path] = effect;
    return effect;
}

bool SpecialCollectEffectManager::IsShowing() const {
    const SpecialCollectEffect* effect = currentShowedEffect.get();
    return effect && effect->IsShowing();
}

void SpecialCollectEffectManager::OnInputBlockClick() {
    SpecialCollectEffect* effect = currentShowedEffect.get();
    // With the default delay of 2, a tap 1.5 seconds after the show is ignored and one at 2.1
    // closes. The automatic close passes the same test, so a delay above 3 seconds postpones it
    // too.
    if (!effect || engine::Time::realtimeSinceStartup() - timeOfLastShow <= buttonAvailableDelay)
        return;
    if (engine::UIButton* block = inputBlock.get())
        block->gameObject()->SetActive(false);
    if (engine::TweenAlpha* fade = backgroundAlphaFade.get())
        fade->PlayReverse();
    effect->Hide();
    currentShowedEffect = nullptr;
    // The list is emptied before the actions run, so an action that shows another overlay stores
    // its hide action for that overlay's close.
    std::vector<Callback> actions;
    actions.swap(onHideAction);
    for (Callback& action : actions)
        action();
}

void SpecialCollectEffectManager::Update() {
    if (IsShowing() && engine::Time::realtimeSinceStartup() - timeOfLastShow >= AUTO_CLOSE_SECONDS)
        OnInputBlockClick();
    if (developerShortcuts)
        HandleDeveloperKeys();
}

void SpecialCollectEffectManager::HandleDeveloperKeys() {
    using engine::KeyCode;
    if (engine::Input::GetKeyDown(KeyCode::Alpha1))
        Show(ApplyCoinTowerCommand::COIN_TOWER_PATH, nullptr);
    else if (engine::Input::GetKeyDown(KeyCode::Alpha2))
        Show(ApplyGiantCoinShowerCommand::GIANT_COIN_SHOWER_PATH, nullptr);
    else if (engine::Input::GetKeyDown(KeyCode::Alpha3))
        Show(ApplyJackportCommand::JACKPORT_PATH, nullptr);
    else if (engine::Input::GetKeyDown(KeyCode::Alpha4))
        Show(ApplyMegaPushCommand::MEGA_PUSHER_PATH, nullptr);
}
