#pragma once
#include <array>
#include <functional>
#include <string>

#include "app/gui/GUIPage.h"
#include "app/gui/ModelClip.h"
#include "daily/quests/DashPointItem.h"
#include "daily/quests/QuestItem.h"
#include "data/progression/WidgetPlayerResource.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UIScrollView;
}  // namespace engine

class QuestBase;

/// The daily quest page: the ten quest rows (claimable first, claimed last), the dash-point track at
/// the top, the time left of the set and the resource counters. The quest manager opens it and pushes
/// every change of a quest to its row.
class DailyQuestPage : public GUIPage {
    DECLARE_COMPONENT(DailyQuestPage)
public:
    static constexpr int kRows = 10;
    static constexpr float kBackButtonSeconds = 0.5f;

    // Scene references and settings.
    engine::Handle<engine::UILabel> label_CountDown;
    engine::Handle<engine::UIButton> button_PrimaryCurrency, button_PremiumCurrency;
    engine::Handle<WidgetPlayerResource> widgetPrimary, widgetPremium, widgetGiantCoin, widgetCoinWall,
        widgetCoinShower, widgetDashPoint;
    engine::Handle<engine::UIScrollView> scrollView;
    engine::Handle<engine::UIGrid> grid;
    /// The first row; the other nine are copies of it.
    engine::Handle<QuestItem> questItemTemplate;
    engine::Handle<::DashPointItem> dashPointItem;
    /// Cuts the rows' chest models to the scrolling list (its target panel is the list's).
    engine::Handle<ModelClip> modleClip;
    int debugDashPointAmount = 50;

    /// Opens the page (the quest manager only).
    void Show(Callback onHide);
    void UpdateTimeRemaining(const std::string& text);
    void UpdateQuest(int index, QuestBase* quest);
    void UpdateChestAnimation(int index, QuestBase* quest);
    void ShowQuestUpgradeEffect(int index, std::function<void()> onComplete);
    ::DashPointItem* DashPointItem() const { return dashPointItem.get(); }
    QuestItem* Row(int index) const;
    /// Adds the extra coins of a quest chest (the `DailyQuestExtraCoin` upgrade value).
    static void GiveExtraReward();
    void DebugAddDashPoint();

    void GUIShowComplete_ForAnimation() { GUIShowComplete(); }
    void GUIHideComplete_ForAnimation() { GUIHideComplete(); }

    void HideGUIPopup(Callback onHideComplete) override;
    void GUIShowComplete() override;
    void GUIHideComplete() override;

    /// Publishes the list's rectangle as the clip of the rows' chest models.
    void ClipModels();
    /// A change of the screen's size while the page shows clips again once the UI has followed it.
    void Update() override;
    void LateUpdate() override;

protected:
    void AttemptInitializeGUIPopup() override;

private:
    std::array<WidgetPlayerResource*, 6> Counters() const;
    void ResortRows();

    std::array<engine::Handle<QuestItem>, kRows> questItems;
    /// The models are clipped (from a frame after the page opens until it has hidden), for the
    /// screen size the clip was taken at.
    bool m_clipped = false;
    bool m_reclip = false;
    int m_clip_width = 0, m_clip_height = 0;
};
