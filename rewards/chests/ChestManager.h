#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "rewards/chests/Chest.h"

#include "rewards/chests/ChestDisplay.h"

/// Makes chests and holds the chest display templates the scene supplies.
class ChestManager : public Module<ChestManager> {
    DECLARE_COMPONENT(ChestManager)
public:
    /// Shows the chest reward dialog for an opened chest (chest, on-hide action, whether the dialog
    /// delivers the pending rewards when it hides); installed by that dialog. Unset, an opened chest's
    /// rewards are delivered at once and the on-hide action runs.
    using RewardDialog = std::function<void(const std::shared_ptr<Chest>&, std::function<void()>, bool)>;
    static inline RewardDialog showRewardDialog;

    /// Chest display templates, each carrying its `ChestDisplay` and display id.
    std::vector<engine::Handle<ChestDisplay>> chestDisplayTemplates;

    /// A chest of the `ChestData` row `chestId` under `parentId`; null (logged) for an unknown id.
    static std::shared_ptr<Chest> GenerateChest(const std::string& chestId, const std::string& parentId);
    /// The first template with that display id, else null.
    static ChestDisplay* GetChestDisplayTemplateByID(int displayId);

    /// Chests opened this run (`ShowRewardChest` calls) and chests whose rewards were rolled anew.
    static inline int s_chests_opened = 0;
    static inline int s_chests_rolled = 0;
    static void ResetStatics() {
        s_chests_opened = 0;
        s_chests_rolled = 0;
        showRewardDialog = nullptr;
        ChestReward::ResetStream();
    }

protected:
    void AttemptToInitialize() override {}
};
