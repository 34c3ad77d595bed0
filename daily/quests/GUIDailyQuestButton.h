#pragma once
#include <string>

#include "app/framework/time/GameTimers.h"
#include "data/progression/PlayerResourceChangeType.h"
#include "data/progression/PlayerResourceType.h"
#include "engine/core/Core.h"

namespace engine {
class UIButton;
class UISprite;
}  // namespace engine

class Chest;
class QuestBase;

/// The pop-out chest beside the main page's quest button: it offers one claimable quest or dash-stage
/// chest without opening the quest page. It slides out when a chest is offered and slides back after
/// `chestDiaplayDuration` seconds while the player holds more than 5 coins (with fewer it stays, so a
/// player out of coins sees a way to more); a claim of its chest anywhere and a new set hide it.
class GUIDailyQuestButton : public engine::Component {
    DECLARE_COMPONENT(GUIDailyQuestButton)
public:
    enum class DummyChestType { Quest = 0, DashFirst = 1, DashSecond = 2 };

    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kShownX = 93.0f;
    static constexpr float kHiddenX = -7.0f;
    static constexpr int kShownBackgroundWidth = 160;
    /// The pop-out stays while the player holds this many coins or fewer.
    static constexpr int kFewCoins = 5;

    // Scene references and settings.
    engine::Handle<engine::GameObject> claimableFX;
    engine::Handle<engine::Transform> chestLocation;
    engine::Handle<engine::UIButton> button_Chest;
    engine::Handle<engine::GameObject> chestButtonObject;
    engine::Handle<engine::UISprite> sprite_ChestBackground;
    /// Shown in place of the model for a chest that has none.
    engine::Handle<engine::GameObject> chestPicture;
    float chestDiaplayDuration = 10.0f;

    /// The main page's pop-out (null until one initialises).
    static GUIDailyQuestButton* Current() { return s_current.get(); }

    void Initialize();
    /// Offers a chest: with `random` the first claimable quest, else a claimable dash stage; without it
    /// the given quest's chest, or the dash stage `firstStageDash` names while it is claimable. Dropped
    /// while a chest is offered or the chest dialog is open.
    void ShowAvailableChest(bool random, QuestBase* specificQuest, bool firstStageDash);
    void HideChest();
    /// The main page became active (inactive): the chest copy moves to the UI's model layer (back to
    /// the parked layer, which no camera draws). A dialog over the main page parks it too, since the
    /// models draw over every widget.
    void OnActivate();
    void OnDeactivate();
    /// The layer the copy stands on now.
    int CopyLayer() const;
    /// The pop-out's own copy of the offered chest's display model (null while none shows).
    engine::GameObject* ChestDisplayCopy() const { return chestDisplay.get(); }
    bool IsShowingChestEntry() const { return m_showing; }
    DummyChestType ChestType() const { return chestType; }
    Chest* OfferedChest() const { return chest; }
    void OnClick();

    void OnDestroy() override;

private:
    void Offer(Chest* offered, DummyChestType type, QuestBase* quest);
    void OnClaimListener(std::string id);
    void OnWalletListener(PlayerResourceType type, int delta, PlayerResourceChangeType reason);
    void DelayedHide();
    void SlideTo(float x, int width, bool unscaled);
    void ApplyCopyLayer();

    Chest* chest = nullptr;
    /// The offered chest's identifier, kept at the offer (the claim listener compares it).
    std::string m_chest_id;
    engine::Handle<engine::GameObject> chestDisplay;
    QuestBase* currentQuest = nullptr;
    DummyChestType chestType = DummyChestType::Quest;
    bool m_showing = false;
    /// The main page is active: a copy made now goes straight to the models' layer.
    bool m_page_active = false;
    /// Counts offers, so that a hide's slide-back finishing after a newer offer leaves that offer be.
    int m_offer_generation = 0;
    /// The game-time timer of the delayed hide.
    GameTimers::Id m_hide_timer = GameTimers::None;

    static inline engine::Handle<GUIDailyQuestButton> s_current;
};
