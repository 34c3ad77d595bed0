#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/gui/GUIPopup.h"
#include "app/widgets/IPagedList.h"

namespace engine {
class UICenterOnChild;
class UIGrid;
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace engine

class VIPListItem;

/// The swipeable list of every VIP level and its benefits, centred on the player's VIP level, with the
/// current VIP points. Opens from the main page and by itself on every VIP level rise, over whatever
/// dialog is open then (a purchase in the shop, a piggy bank break). The list is built once, at set-up,
/// from the VIP table.
class VIPDialog : public GUIPopup, public IPagedList {
    DECLARE_COMPONENT(VIPDialog)
public:
    static constexpr float SHOW_SECONDS = 0.4f;
    static constexpr float HIDE_SECONDS = 0.3f;

    // Scene references.
    engine::Handle<engine::Transform> window;
    engine::Handle<engine::UISprite> sprite_icon;
    engine::Handle<engine::UILabel> label_vipName;
    engine::Handle<engine::UIProgressBar> progressBar;
    engine::Handle<engine::UILabel> label_vipPoints;
    engine::Handle<VIPListItem> vipItemTemplate;
    engine::Handle<engine::UIGrid> grid;
    engine::Handle<engine::UICenterOnChild> centerOnChild;
    /// One page dot per VIP level.
    std::vector<engine::Handle<engine::Transform>> indicators;
    engine::Handle<engine::Transform> currentIndicator;

    void Show();
    int CurrentIndex() const override { return currentIdenx; }
    /// Moves the page dot.
    void set_CurrentIndex(int index) override;
    int TotalItemCount() const override { return static_cast<int>(items.size()); }
    /// Moves the page dot to the dot of `index`; out-of-range indices are ignored.
    void OnRecenterListener(int index);
    /// Fills the header from the current VIP row.
    void UpdateTitle();
    /// The list items, index = VIP level index.
    const std::vector<engine::Handle<VIPListItem>>& Items() const { return items; }

    /// The window scales out first; the base completion runs when it is done.
    void GUIHideComplete() override;
    void OnDestroy() override;

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void UpdateBody();
    void OnCentered(engine::GameObject* centered);
    void CenterOnCurrentItem();
    /// Lifts the dialog's panels (its own and the list's clip panel, in step) above every other open
    /// dialog, or back to the layout's depth when none is higher.
    void RiseAboveOpenDialogs();

    std::vector<engine::Handle<VIPListItem>> items;
    int currentIdenx = 0;
    bool m_scaling_out = false;
    /// The panel depth the layout gave, taken at the first showing.
    std::optional<int> m_layout_depth;
};
