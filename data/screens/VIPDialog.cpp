/*
 * Builds one list item per VIP table row at set-up, then on each showing lifts the dialog above
 * the open ones, centres the list on the player's level and fills the header. List position, table
 * row and page dot share one index, which ties the items, the current level and the indicators
 * together. Showing and hiding both animate the scale of the same window, so each kills the
 * running tween before starting its own. The tween callbacks hold a handle to the dialog and do
 * nothing once it is gone.
 */
#include "data/screens/VIPDialog.h"

#include <algorithm>

#include "app/host/Platform.h"
#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/screens/VIPListItem.h"
#include "engine/platform/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

// The list is built before the level event is subscribed, so a showing set off by that event finds
// its items in place.
void VIPDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UICenterOnChild* center = centerOnChild.get())
        center->onCenter.Add(this, &VIPDialog::OnCentered);
    UpdateBody();
    Progression::OnVipLevelChangeEvent.Add(this, &VIPDialog::Show);
}

// Pairs with the subscription made at set-up; without it the event would keep calling into a
// destroyed dialog.
void VIPDialog::OnDestroy() {
    Progression::OnVipLevelChangeEvent.RemoveAll(this);
    GUIPopup::OnDestroy();
}

// Keeps items[i] matched to row i of the VIP table. The template itself serves as item 0, so the
// list holds one item even when the table is empty, and cloning starts at row 1. With three rows
// the objects are named "0", "1" and "2".
void VIPDialog::UpdateBody() {
    items.clear();
    VIPListItem* original = vipItemTemplate.get();
    if (!original) {
        engine::Log::Warning("VIPDialog: no VIP item template; the list stays empty");
        return;
    }
    original->gameObject()->set_name("0");
    items.emplace_back(original);
    const auto& rows = DataManager::vipDataList;
    engine::Scene* scene = gameObject()->scene();
    engine::UIGrid* g = grid.get();
    for (size_t a = 1; a < rows.size() && scene; ++a) {
        // Clones go under the grid, or beside the template when no grid is set.
        VIPListItem* clone =
            scene->Instantiate(original, g ? g->transform() : original->transform()->parent());
        clone->SetDisplay(rows[a]);
        clone->transform()->set_localScale(engine::Vector3::one());
        clone->transform()->set_localPosition(engine::Vector3::zero());
        clone->gameObject()->set_name(std::to_string(a));
        items.emplace_back(clone);
    }
    // The template is filled last, so the clones start without its benefit rows.
    if (!rows.empty())
        original->SetDisplay(rows.front());
    // The grid is laid out once, after the last clone has joined it.
    if (g)
        g->Reposition();
}

// Serves both as the direct call and as the handler of the level event, so it can run while the
// dialog is already on show. The level is read afresh each time and is 0 without a Progression.
void VIPDialog::Show() {
    RiseAboveOpenDialogs();
    ShowInternal(nullptr);
    Platform::ShowAdsBanner();
    const Progression* progression = Progression::Instance();
    currentIdenx = progression ? progression->VipLevel() : 0;
    set_CurrentIndex(currentIdenx);
    if (engine::Transform* w = window.get()) {
        // A scale tween left from an earlier show or hide would fight the new one over the same
        // window.
        engine::Tweens::Kill(w);
        w->set_localScale(engine::Vector3::zero());
        engine::Handle<VIPDialog> self(this);
        engine::Tweens::Scale(w, 1.0f, SHOW_SECONDS)->SetEase(engine::Ease::OutBack).OnComplete([self] {
            if (VIPDialog* dialog = self.get())
                dialog->CenterOnCurrentItem();
        });
    } else {
        // Without a window there is no tween whose end could start the centring.
        CenterOnCurrentItem();
    }
    UpdateTitle();
}

void VIPDialog::RiseAboveOpenDialogs() {
    engine::UIPanel* own = panel.get();
    if (!own)
        return;
    // Taken once, before the first lift changes the depth; later showings measure from this value,
    // so lifts don't add up.
    if (!m_layout_depth)
        m_layout_depth = own->depth;
    // A level rise comes while the dialog that paid the points is open (the shop sits above the
    // layout's depth): the newest dialog on the stack is drawn on top.
    int depth = *m_layout_depth;
    // The dialog skips itself, or each showing would raise it one above its own last depth.
    for (const engine::Handle<GUIPopup>& handle : PopupStack())
        if (const GUIPopup* open = handle.get(); open && open != this)
            if (const engine::UIPanel* other = open->panel.get())
                depth = std::max(depth, other->depth + 1);
    // With a layout depth of 10 and another dialog at 30, depth becomes 31 and the rise 21. A
    // later showing with no other dialog open gives 10 - 31 = -21, which takes the panels back
    // down.
    const int rise = depth - own->depth;
    if (rise == 0)
        return;
    // Adding the same rise to each panel, inactive ones included, keeps their order within the
    // dialog.
    for (engine::UIPanel* p : gameObject()->GetComponentsInChildren<engine::UIPanel>(true))
        p->depth += rise;
}

void VIPDialog::CenterOnCurrentItem() {
    if (currentIdenx >= 0 && currentIdenx < TotalItemCount())
        if (VIPListItem* item = items[static_cast<size_t>(currentIdenx)].get())
            if (engine::UICenterOnChild* center = centerOnChild.get())
                center->CenterOn(item->transform());
    set_CurrentIndex(currentIdenx);
}

// The index is stored unchecked; the code that uses it to reach an item or a dot tests the range
// itself.
void VIPDialog::set_CurrentIndex(int index) {
    currentIdenx = index;
    OnRecenterListener(index);
}

void VIPDialog::OnRecenterListener(int index) {
    if (index < 0 || index >= static_cast<int>(indicators.size()))
        return;
    engine::Transform* dot = indicators[static_cast<size_t>(index)].get();
    // Copying a local position puts the marker on the dot only while both sit under the same
    // parent space.
    if (engine::Transform* current = currentIndicator.get(); current && dot)
        current->set_localPosition(dot->localPosition());
}

// A swipe moves just the page dot; currentIdenx keeps the level set by the last showing or
// set_CurrentIndex call.
void VIPDialog::OnCentered(engine::GameObject* centered) {
    for (size_t i = 0; i < items.size(); ++i)
        if (VIPListItem* item = items[i].get(); item && item->gameObject() == centered)
            OnRecenterListener(static_cast<int>(i));
}

void VIPDialog::UpdateTitle() {
    const Progression* progression = Progression::Instance();
    const RowPtr<VIPData> row = progression ? progression->CurrentVIPData() : nullptr;
    // The row is null whenever there is no Progression, so this one test covers both pointers
    // below.
    if (!row)
        return;
    const int points = progression->CurrentVIPPoints();
    const bool last = progression->IsMaxVipLevel();
    if (engine::UISprite* sprite = sprite_icon.get())
        sprite->set_spriteName(row->icon);
    if (engine::UILabel* label = label_vipName.get())
        label->set_text(row->name);
    // At the last level the points serve as their own target, so 500 points show 500 on both sides
    // of the slash with a full bar. Below it, 150 points towards 600 fill the bar to 0.25.
    const float target = last ? static_cast<float>(points) : static_cast<float>(row->vip_points);
    if (engine::UILabel* label = label_vipPoints.get())
        label->set_text(std::to_string(points) + "/" + engine::NumberFormat::FormatFloat(target));
    // A threshold of 0 below the last level would divide by zero: the bar shows full.
    const float fill = last || row->vip_points <= 0 ? 1.0f : static_cast<float>(points) / row->vip_points;
    if (engine::UIProgressBar* bar = progressBar.get())
        bar->set_value(fill);
}

// Runs in two passes: the first starts the scale-out and returns, and the tween's end calls the
// base completion. It goes straight to the base when there is no window or the dialog isn't
// hiding.
void VIPDialog::GUIHideComplete() {
    engine::Transform* w = window.get();
    if (m_scaling_out || !w || !IsHiding()) {
        // A second completion while scaling out (a show finishing the hide) completes at once.
        if (w)
            engine::Tweens::Kill(w);
        m_scaling_out = false;
        GUIPopup::GUIHideComplete();
        return;
    }
    m_scaling_out = true;
    engine::Tweens::Kill(w);
    engine::Handle<VIPDialog> self(this);
    engine::Tweens::Scale(w, 0.0f, HIDE_SECONDS)->SetEase(engine::Ease::InBack).OnComplete([self] {
        // The flag is tested again so the base completion doesn't run twice when another call has
        // already finished this hide.
        if (VIPDialog* dialog = self.get(); dialog && dialog->m_scaling_out) {
            dialog->m_scaling_out = false;
            // The qualified call bypasses this override, which would otherwise start another pass.
            dialog->GUIPopup::GUIHideComplete();
        }
    });
}
