#include "content/screens/TutorialPrompts.h"

#include <memory>
#include <string>
#include <vector>

#include "app/framework/resources/ResourceRegistry.h"
#include "app/tutorials/CoinAttackTutorial.h"
#include "app/tutorials/DailyQuestTutorial.h"
#include "app/tutorials/NotEnoughCoinTutorial.h"
#include "app/tutorials/PiggyBankTutorial.h"
#include "app/tutorials/ShakeSystemTutorial.h"
#include "app/tutorials/SkillVideoTutorial.h"
#include "app/tutorials/SlotSpinTutorial.h"
#include "app/tutorials/SlotSpinVideoTutorial.h"
#include "app/tutorials/TutorialAnchor.h"
#include "app/tutorials/TutorialManager.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/Core.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "hud/page/MainPage.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// Bigger than any screen the UI root can show, so the button and the mask cover every aspect.
constexpr int kCoverSize = 4000;
constexpr int kSpeechWidth = 440;
constexpr int kSpeechHeight = 150;
constexpr int kPromptButtonSize = 120;

// Every object here goes on the interface layer itself: the prompts are templates made outside the UI
// root, and nothing passes a layer down to children.
GameObject* Child(GameObject* parent, const std::string& name, Vector3 position = {}) {
    GameObject* go = screenkit::Child(parent, name, position);
    go->set_layer(engine::UIRoot::kLayer);
    return go;
}

engine::UISprite* Sprite(GameObject* parent, const std::string& name, const std::string& sprite,
                         Vector3 position, int width, int height, int depth) {
    engine::UISprite* s = screenkit::Sprite(parent, name, sprite, position, width, height, depth);
    s->gameObject()->set_layer(engine::UIRoot::kLayer);
    return s;
}

/// The places on the main page that prompts point at. Each stands on its HUD button and follows it (the
/// left column moves its buttons as features unlock); one whose button the HUD does not have yet keeps
/// its place in this layout.
struct Anchors {
    GameObject* coins = nullptr;
    GameObject* special_light = nullptr;
    GameObject* giant_coin = nullptr;
    GameObject* wall = nullptr;
    GameObject* shower = nullptr;
    GameObject* shake = nullptr;
    GameObject* daily_quest = nullptr;
    GameObject* piggy_bank = nullptr;
    GameObject* slot_spin = nullptr;
};

GameObject* Anchor(GameObject* root, const std::string& name, Vector3 place, engine::Transform* follow) {
    GameObject* anchor = Child(root, name, place);
    auto* keeper = anchor->AddComponent<TutorialAnchor>();
    keeper->follow = follow;
    keeper->Snap();
    return anchor;
}

engine::Transform* ButtonTransform(const engine::Handle<engine::UIButton>& button) {
    const engine::UIButton* b = button.get();
    return b ? b->gameObject()->transform() : nullptr;
}

// The page's own anchors that no HUD button stands for yet take the layout's places.
void FillMissingPageAnchors(MainPage& page, const Anchors& a) {
    const auto fill = [](engine::Handle<engine::Transform>& anchor, GameObject* place) {
        if (!anchor.get())
            anchor = place->transform();
    };
    fill(page.giantCoinButtonLocation, a.giant_coin);
    fill(page.coinWallButtonLocation, a.wall);
    fill(page.coinShowerButtonLocation, a.shower);
}

Anchors BuildAnchors(GameObject* parent, MainPage* page) {
    GameObject* root = Child(parent, "TutorialAnchors");
    const auto on = [page](engine::Handle<engine::Transform> MainPage::*anchor) -> engine::Transform* {
        return page ? (page->*anchor).get() : nullptr;
    };
    Anchors a;
    a.coins = Anchor(root, "CoinCounter", {-230, 520, 0}, on(&MainPage::primaryCurrencyLocation));
    a.special_light = Child(root, "SpecialCoinLight", {0, 280, 0});
    a.giant_coin = Anchor(root, "GiantCoinButton", {290, -60, 0}, on(&MainPage::giantCoinButtonLocation));
    a.wall = Anchor(root, "CoinWallButton", {290, -190, 0}, on(&MainPage::coinWallButtonLocation));
    a.shower = Anchor(root, "CoinShowerButton", {290, -320, 0}, on(&MainPage::coinShowerButtonLocation));
    a.shake = Anchor(root, "ShakeButton", {290, -470, 0}, on(&MainPage::shakeButtonLocation));
    a.daily_quest = Anchor(root, "DailyQuestButton", {-290, 330, 0}, on(&MainPage::dailyQuestButtonLocation));
    a.piggy_bank = Anchor(root, "PiggyBankButton", {-290, 200, 0}, on(&MainPage::piggyBankButtonLocation));
    a.slot_spin =
        Anchor(root, "SlotSpinButton", {0, -380, 0}, page ? ButtonTransform(page->button_Slot) : nullptr);
    if (page)
        FillMissingPageAnchors(*page, a);
    return a;
}

/// A soft warm light: what the mask lays over the rectangle around a prompt's target.
std::shared_ptr<engine::Texture> HighlightTexture() {
    constexpr int kSize = 8;
    std::vector<uint8_t> rgba;
    for (int i = 0; i < kSize * kSize; ++i)
        rgba.insert(rgba.end(), {255, 226, 120, 56});
    return engine::Texture::Create(kSize, kSize, std::move(rgba), "tutorial:highlight");
}

struct PromptText {
    const char* name;
    const char* text;
};

template <class Prompt>
Prompt* MakeTemplate(const PromptText& info, GameObject* target, bool main_screen_only,
                     const std::shared_ptr<engine::Texture>& mask) {
    auto object = GameObject::CreateTemplate(info.name);
    object->set_layer(engine::UIRoot::kLayer);
    Prompt* prompt = object->AddComponent<Prompt>();
    prompt->SaveKey = std::string("TutorialManager.") + info.name;
    prompt->MainScreenNoDialogsOnly = main_screen_only;
    prompt->ShowAfterMainPageAnimationDone = main_screen_only;
    prompt->texture_Mask = mask;
    prompt->target = target;
    // The speech window beside the target, with the prompt's words.
    GameObject* dialog = Child(object.get(), "Dialog", {0, -130, 0});
    Sprite(dialog, "Background", "panel_speech", {}, kSpeechWidth, kSpeechHeight, 1);
    auto* label = Child(dialog, "Text")->AddComponent<engine::UILabel>();
    label->set_fontSize(28);
    label->color = engine::Color{0.16f, 0.10f, 0.22f, 1.0f};
    label->SetDimensions(kSpeechWidth - 40, kSpeechHeight - 30);
    label->set_depth(2);
    label->set_text(info.text);
    prompt->dialog = dialog->transform();
    if constexpr (std::is_base_of_v<PointingButtonPrompt, Prompt>) {
        // The prompt's own button lies over its target: tapping it presses the target.
        GameObject* button = Child(object.get(), "Button");
        auto* look = button->AddComponent<engine::UISprite>();
        look->set_spriteName("panel_mask");
        look->SetDimensions(kPromptButtonSize, kPromptButtonSize);
        look->color.a = 0.0f;
        button->AddComponent<engine::UICollider>();
        prompt->button = button->AddComponent<engine::UIButton>();
    }
    Prompt* result = prompt;
    ResourceRegistry::RegisterTemplate(std::string("Tutorials/") + info.name, std::move(object));
    return result;
}

}  // namespace

void BuildTutorials(TutorialManager& manager, GameObject* uiRoot, MainPage* mainPage) {
    if (!uiRoot)
        return;
    GameObject* layer = manager.gameObject();
    layer->transform()->SetParent(uiRoot->transform(), false);
    layer->set_layer(engine::UIRoot::kLayer);
    manager.tutorialPanel = layer->AddComponent<engine::UIPanel>();

    // The full-screen button: the tap that dismisses a prompt. Clear, so it only catches taps.
    GameObject* screen = Child(layer, "ButtonScreen");
    auto* cover = screen->AddComponent<engine::UISprite>();
    cover->set_spriteName("panel_mask");
    cover->SetDimensions(kCoverSize, kCoverSize);
    cover->color.a = 0.0f;
    screen->AddComponent<engine::UICollider>();
    manager.button_Screen = screen->AddComponent<engine::UIButton>();

    // The mask: its panel clips a light laid over the screen to the rectangle around the target.
    GameObject* mask = Child(layer, "Mask");
    auto* mask_panel = mask->AddComponent<engine::UIPanel>();
    mask_panel->clipping = engine::UIClipping::SoftClip;
    mask->AddComponent<engine::UITexture>()->SetDimensions(kCoverSize, kCoverSize);
    manager.mask = mask_panel;

    const Anchors at = BuildAnchors(mainPage ? mainPage->gameObject() : uiRoot, mainPage);
    const auto light = HighlightTexture();
    auto* no_coins = MakeTemplate<NotEnoughCoinTutorial>(
        {"NotEnoughCoinTutorial", "Out of coins! They come back with time, or top up right here."}, at.coins,
        false, light);
    // The coin counter sits near the left edge: its speech window leans right, onto the screen.
    no_coins->dialog.get()->set_localPosition({150, -130, 0});
    manager.notEnoughCoinTutorial = no_coins;
    auto* coin_attack = MakeTemplate<CoinAttackTutorial>(
        {"CoinAttackTutorial", "Coins that fall together light up this meter. Fill it for a special coin!"},
        at.special_light, true, light);
    coin_attack->IndicatorBackground =
        Sprite(coin_attack->gameObject(), "IndicatorBackground", "panel_speech", {0, 0, 0}, 260, 90, 0)
            ->gameObject();
    coin_attack->upperArrow =
        Sprite(coin_attack->gameObject(), "upperArrow", "icon_xp", {0, -70, 0}, 40, 40, 1)->gameObject();
    manager.coinAttackTutorial = coin_attack;
    manager.giantCoinVideoTutorial = MakeTemplate<SkillVideoTutorial>(
        {"GiantCoinVideoTutorial", "Watch a video for a free Giant Coin!"}, at.giant_coin, true, light);
    manager.coinWallVideoTutorial = MakeTemplate<SkillVideoTutorial>(
        {"CoinWallVideoTutorial", "Watch a video to raise the walls for free!"}, at.wall, true, light);
    manager.coinShowerVideoTutorial = MakeTemplate<SkillVideoTutorial>(
        {"CoinShowerVideoTutorial", "Watch a video for a free Coin Shower!"}, at.shower, true, light);
    manager.shakeSystemTutorial = MakeTemplate<ShakeSystemTutorial>(
        {"ShakeSystemTutorial", "The meter is full: tap to shake the machine!"}, at.shake, true, light);
    manager.dailyQuestTutorial = MakeTemplate<DailyQuestTutorial>(
        {"DailyQuestTutorial", "Daily quests are open! Finish them for rewards."}, at.daily_quest, true,
        light);
    manager.spinWheelSpinTutorial = MakeTemplate<SlotSpinTutorial>(
        {"SpinWheelSpinTutorial", "Spin the slots and win prizes!"}, at.slot_spin, false, light);
    manager.spinWheelVideoTutorial = MakeTemplate<SlotSpinVideoTutorial>(
        {"SpinWheelVideoTutorial", "Watch a video for a free spin!"}, at.slot_spin, false, light);
    manager.piggyBankTutorial = MakeTemplate<PiggyBankTutorial>(
        {"PiggyBankTutorial", "Coins lost in the gutters fill your piggy bank."}, at.piggy_bank, true, light);
}

}  // namespace content
