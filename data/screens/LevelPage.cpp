/*
 * Fills the level page from the progression and keeps it up to date while it is shown. `Show`
 * pushes the title, VIP icon, progress and next theme once and then subscribes to progress
 * changes; hiding or destroying the page unsubscribes. Level and VIP changes are listened to from
 * initialization until destruction. The currency widgets start when the show completes and stop
 * when a hide begins, while the back button grows from scale zero after the show and returns to it
 * after the hide.
 */
#include "data/screens/LevelPage.h"

#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/platform/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

namespace {

/// Gap between the level icon and the title, and between the title and the level number.
constexpr float kTitleGap = 10.0f;

// A label counts with the size of its printed text, which changes with the digits, and other
// widgets with their set width. A missing widget counts as 0, so the title can still be centred
// without it.
float WidgetWidth(engine::UIWidget* widget) {
    if (auto* label = dynamic_cast<engine::UILabel*>(widget))
        return label->printedSize().x;
    return widget ? static_cast<float>(widget->width()) : 0.0f;
}

void SetLocalX(engine::UIWidget* widget, float x) {
    if (!widget)
        return;
    engine::Vector3 p = widget->transform()->localPosition();
    p.x = x;
    widget->transform()->set_localPosition(p);
}

void ScaleBackButton(engine::UIButton* button, float scale) {
    if (button)
        button->transform()->set_localScale(engine::Vector3::one() * scale);
}

}  // namespace

void LevelPage::AttemptInitializeGUIPopup() {
    GUIPage::AttemptInitializeGUIPopup();
    Progression::on_level_change_event.Add(this, &LevelPage::OnLevelChangeListener);
    Progression::OnVipLevelChangeEvent.Add(this, &LevelPage::UpdateVipIcon);
    // The coin and cash counters open the shop on their tab.
    if (engine::UIButton* coins = button_PrimaryCurrency.get())
        coins->onClick.Add(this, [] {
            if (GUIManager* gui = GUIManager::Instance())
                gui->OnPrimaryCurrencyClick();
        });
    if (engine::UIButton* cash = button_PremiumCurrency.get())
        cash->onClick.Add(this, [] {
            if (GUIManager* gui = GUIManager::Instance())
                gui->OnPremiumCurrencyClick();
        });
    // Scale zero keeps the button out of sight until `GUIShowComplete` lets it grow.
    ScaleBackButton(backButton.get(), 0.0f);
}

void LevelPage::OnDestroy() {
    Progression::on_level_change_event.RemoveAll(this);
    Progression::OnVipLevelChangeEvent.RemoveAll(this);
    FollowProgress(false);
    GUIPage::OnDestroy();
}

void LevelPage::Show(Callback onHide) {
    Platform::ShowAdsBanner();
    ShowInternal(std::move(onHide));
    if (engine::UIPanel* p = panel.get())
        p->alpha = 1.0f;
    UpdateTitle();
    UpdateVipIcon();
    // The event reports later changes, so the present value is pushed by hand before subscribing.
    if (const Progression* progression = Progression::Instance())
        OnLevelProgressChangeListener(progression->LevelProgress());
    FollowProgress(true);
    ShowNextTheme();
}

void LevelPage::ShowNextTheme() {
    const int level = Progression::CurrentPlayerLevel();
    m_theme_id = 0;
    for (const auto& theme : DataManager::machineThemeDataList) {
        // The first match in table order wins. At level 7, rows unlocking at 5, 7 and 12 give the
        // 12, because 7 is already unlocked. The result is the nearest unlock as long as the table
        // is ordered by unlock level.
        if (theme && theme->unlock_level > level) {
            m_theme_id = theme->id;
            ShowThemeOnDisplay(machineThemeDisplay, machineThemeDisplayFactory, themeDisplayObject.get(),
                               *theme, true);
            break;
        }
    }
    // Id 0 stands for no theme, so it hides the display and also picks the reward position.
    if (engine::GameObject* display = themeDisplayObject.get())
        display->SetActive(m_theme_id != 0);
    if (engine::Transform* container = rewardContainer.get())
        container->set_localPosition(m_theme_id != 0 ? rewardPositionHasNewMachine
                                                     : rewardPositionNoNewMachine);
}

void LevelPage::GUIShowComplete() {
    GUIPage::GUIShowComplete();
    if (WidgetPlayerResource* widget = widgetCoin.get())
        widget->Actuate();
    if (WidgetPlayerResource* widget = widgetCash.get())
        widget->Actuate();
    // Runs with or without a show animation, so the back button never stays at scale zero.
    if (engine::UIButton* button = backButton.get()) {
        engine::Transform* t = button->transform();
        // An earlier scale tween is stopped first, or it would go on changing the scale that is
        // reset here.
        engine::Tweens::Kill(t);
        t->set_localScale(engine::Vector3::zero());
        engine::Tweens::Scale(t, 1.0f, BACK_BUTTON_SECONDS)->SetEase(engine::Ease::OutBounce);
    }
}

void LevelPage::HideGUIPopup(Callback onHideComplete) {
    if (!enabled())
        return;
    GUIPage::HideGUIPopup(std::move(onHideComplete));
    if (WidgetPlayerResource* widget = widgetCoin.get())
        widget->Deactuate();
    if (WidgetPlayerResource* widget = widgetCash.get())
        widget->Deactuate();
    FollowProgress(false);
}

void LevelPage::GUIHideComplete() {
    // Read before the base call, which may end the hiding state. `enabled()` is checked after it,
    // so a page that is enabled by then keeps its button.
    const bool hiding = IsHiding();
    GUIPage::GUIHideComplete();
    if (!hiding || enabled())
        return;
    if (engine::UIButton* button = backButton.get()) {
        engine::Tweens::Kill(button->transform());
        ScaleBackButton(button, 0.0f);
    }
}

void LevelPage::FollowProgress(bool follow) {
    Progression* progression = Progression::Instance();
    // The flag makes repeated calls do nothing: a second `Show` does not add the listener twice,
    // and `OnDestroy` after a hide has nothing left to remove.
    if (!progression || follow == m_following_progress)
        return;
    m_following_progress = follow;
    if (follow)
        progression->onLevelProgressChangeEvent.Add(this, &LevelPage::OnLevelProgressChangeListener);
    else
        progression->onLevelProgressChangeEvent.RemoveAll(this);
}

void LevelPage::OnLevelChangeListener(int, int) {
    // An inactive page can skip the change because `Show` rebuilds the title.
    if (gameObject()->activeInHierarchy())
        UpdateTitle();
}

// The argument sets just the bar. The label reads its XP numbers from the progression, so without
// one the text stays while the bar still moves.
void LevelPage::OnLevelProgressChangeListener(float progress) {
    const Progression* progression = Progression::Instance();
    if (engine::UILabel* label = label_NextLevelXP.get(); label && progression) {
        std::string text = " ";
        text += engine::NumberFormat::FormatN0(progression->CurrentXP());
        text += '/';
        text += engine::NumberFormat::FormatN0(progression->NextLevelXPRequirement());
        label->set_text(text);
    }
    if (engine::UIProgressBar* bar = levelProgress.get())
        bar->set_value(progress);
}

void LevelPage::UpdateVipIcon() {
    const Progression* progression = Progression::Instance();
    const RowPtr<VIPData> row = progression ? progression->CurrentVIPData() : nullptr;
    if (engine::UISprite* sprite = sprite_vipIcon.get(); sprite && row)
        sprite->set_spriteName(row->icon);
}

void LevelPage::UpdateTitle() {
    const Progression* progression = Progression::Instance();
    if (engine::UILabel* label = label_Level.get())
        label->set_text(std::to_string(Progression::CurrentPlayerLevel()));
    // Must follow the new level text, since the centring measures its printed width.
    CentreTitle();
    const RowPtr<LevelData> row = progression ? progression->CurrentLevelData() : nullptr;
    // Without a level row the reward entries keep their last state. A row also implies a
    // progression, which is why it is used below without another check.
    if (!row)
        return;
    const int vip = progression->VipLevel();
    // The plain rewards and the VIP-dependent extras are laid out as two separate rows. The order
    // of the calls is the order from left to right.
    std::vector<engine::Transform*> first_row;
    CheckDisplayState(label_CoinAmount.get(), row->reward_gold, first_row);
    CheckDisplayState(label_Cash.get(), row->reward_cash, first_row);
    CheckDisplayState(label_VipPointAmount.get(), row->reward_vippoint, first_row);
    SortHorizontalList(first_row);
    std::vector<engine::Transform*> second_row;
    CheckDisplayState(label_ExtraCoinAmount.get(), row->ExtraCoin(vip), second_row);
    CheckDisplayState(label_ExtraCash.get(), row->ExtraCash(vip), second_row);
    SortHorizontalList(second_row);
}

void LevelPage::CentreTitle() {
    engine::UIWidget* icon = sprite_IconLevel.get();
    engine::UIWidget* title = sprite_TitleLevel.get();
    engine::UIWidget* level = label_Level.get();
    const float w1 = WidgetWidth(icon);
    const float w2 = WidgetWidth(title);
    const float w3 = WidgetWidth(level);
    // Widths 40, 100 and 30 give left = -85 and centres at -75, 5 and 80. The icon then spans -95
    // to -55, the title -45 to 55 and the number 65 to 95: gaps of 10, and the whole still centred
    // on 0. This assumes widgets positioned by their centres.
    const float left = -(w1 + w2 + w3) / 2.0f;
    SetLocalX(icon, left + w1 / 2.0f - kTitleGap);
    SetLocalX(title, left + w1 + w2 / 2.0f);
    SetLocalX(level, left + w1 + w2 + w3 / 2.0f + kTitleGap);
}

void LevelPage::CheckDisplayState(engine::UILabel* label, int amount, std::vector<engine::Transform*>& list) {
    if (!label)
        return;
    label->set_text(std::to_string(amount));
    // The parent is the whole entry, so hiding it takes everything beside the number with it. A
    // label without a parent gets its text but takes no part in the layout.
    engine::Transform* parent = label->transform()->parent();
    if (!parent)
        return;
    parent->gameObject()->SetActive(amount > 0);
    if (amount > 0)
        list.push_back(parent);
}

void LevelPage::SortHorizontalList(const std::vector<engine::Transform*>& list) {
    const float n = static_cast<float>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        engine::Vector3 p = list[i]->localPosition();
        // With a spacing of 138, three entries land at -138, 0 and 138, two at -69 and 69, and a
        // single one at 0. Only x changes.
        p.x = (1.0f - n) * (REWARD_SPACING / 2.0f) + static_cast<float>(i) * REWARD_SPACING;
        list[i]->set_localPosition(p);
    }
}
