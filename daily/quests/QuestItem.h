#pragma once
#include <functional>
#include <string>

#include "engine/core/Core.h"

namespace engine {
class Animation;
class ParticleSystem;
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace engine

class QuestBase;

/// One row of the daily quest page: the quest of its slot with its icon, title, progress bar and
/// chest. Row i always shows slot i; the grid orders the rows by `SortPriority` (claimable first,
/// claimed last). The chest button claims a complete quest.
class QuestItem : public engine::Component {
    DECLARE_COMPONENT(QuestItem)
public:
    static constexpr float kUpgradeEffectSeconds = 1.1f;

    // Scene references and settings.
    engine::Handle<engine::UISprite> normalQuestBG, advanceQuestBG;
    engine::Handle<engine::UISprite> sprite_QuestIcon, sprite_VipIcon;
    engine::Handle<engine::UILabel> label_Description, label_QuestProgress;
    engine::Handle<engine::UISprite> sprite_QuestProgress;
    engine::Handle<engine::UIProgressBar> questProgress;
    engine::Handle<engine::Transform> chestPoint_01, chestPoint_02;
    engine::Handle<engine::UIButton> button_Chest;
    engine::Handle<engine::UISprite> sprite_Mask;
    engine::Handle<engine::GameObject> sceneObject_AvdanceDecoration;
    engine::Handle<engine::Transform> p_xp_bar_container;
    engine::Handle<engine::ParticleSystem> p_xp_bar;
    engine::Handle<engine::Transform> chestBackground;
    engine::Color normalQuestTitleColor = engine::Color::white();
    engine::Color advanceQuestTitleColor{1.0f, 0.78f, 0.2f, 1.0f};
    /// The effect spawned when the quest turns into its advance form (a template).
    engine::Handle<engine::GameObject> fx_QuestUpgrade;
    engine::Handle<engine::Animation> anim_QuestUpgrade;
    engine::Handle<engine::GameObject> claimableFX;

    /// Binds the chest button and follows the VIP level (the log-in quest shows the VIP icon).
    void Initialize();
    void UpdateDisplay(QuestBase* quest);
    /// The bar's fill, its particle container and emission follow `fraction` (0 .. 1).
    void UpdateQuestProgress(float fraction);
    void UpdateChestAnimation(QuestBase* quest);
    /// Plays the turn into the advance form; `onComplete` runs when the effect appears.
    void ShowQuestUpgradeEffect(std::function<void()> onComplete);
    /// The page hides: effects stop, chest models hide.
    void Deactuate();
    void OnChestButtonClick();
    void OnVipLevelChangeEvent();
    void DebugExcute() { ShowQuestUpgradeEffect(nullptr); }

    int SortPriority() const { return m_sort_priority; }
    bool ChestButtonAvailable() const { return chestButtonAvailable; }
    QuestBase* CurrentQuest() const { return currentQuest; }

    /// The row's icon for a quest type: sprite name, scale and local position.
    struct Icon {
        const char* sprite;
        float scale;
        float x, y;
    };
    static Icon IconFor(int questType);
    /// The on-row progress text: "{0}/{1} min" for minutes played, else "{0}/{1}".
    static std::string ProgressText(const QuestBase& quest);
    /// Claimed 4; else complete advance 0, complete normal 1, incomplete advance 2, incomplete normal 3.
    static int SortPriorityOf(const QuestBase& quest);
    /// Where the normal target sits along an advance bar: target / advance target, clamped to 0 .. 1.
    static float NormalTargetFraction(const QuestBase& quest);

    void OnDestroy() override;

private:
    void ShowChests(QuestBase* quest);
    void HideChests();

    bool chestButtonAvailable = false;
    QuestBase* currentQuest = nullptr;
    int m_sort_priority = 3;
    engine::RoutineHandle delayUpgrade;
    engine::Handle<engine::GameObject> tempUpgradeFX;
};
