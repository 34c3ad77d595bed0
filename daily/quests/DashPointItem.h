#pragma once
#include <memory>
#include <string>

#include "data/config/TableTypes.h"
#include "data/rows/DashPointData.h"
#include "engine/core/Core.h"

namespace engine {
class UIButton;
}

class Chest;

/// The dash-point track at the top of the daily quest page: today's two stage targets and the chest
/// of each, claimable once the wallet's dash points reach the stage. It owns the two stage chests of
/// the current set (made anew with every new set, restored from the save for a reloaded one).
class DashPointItem : public engine::Component {
    DECLARE_COMPONENT(DashPointItem)
public:
    static constexpr const char* kFirstStageParent = "DashPoint First Stage";
    static constexpr const char* kSecondStageParent = "DashPoint Second Stage";

    /// Raised with the identifier of a claimed stage chest.
    static inline engine::Event<std::string> OnClaimButtonClickEvent;

    // Scene references.
    engine::Handle<engine::UIButton> button_ChestMid, button_ChestEnd;
    engine::Handle<engine::Transform> location_ChestMid, location_ChestEnd;
    engine::Handle<engine::GameObject> claimableFX_Mid, claimableFX_End;

    /// Keeps today's row, tears the old stage chests down and makes the new ones.
    void Initialize(RowPtr<DashPointData> data);
    /// Each stage's button is enabled exactly while the stage is complete and unclaimed.
    void UpdateDisplay();
    /// The first stage's chest while it is claimable, else the second's; null when neither is.
    Chest* GetClaimableChest(bool& isMidChest) const;
    void OnChestButtonFirstStageClick();
    void OnChestButtonSecondStageClick();
    void Deactuate();
    void ResetChestAnimation();

    Chest* ChestMid() const { return chestMid.get(); }
    Chest* ChestEnd() const { return chestEnd.get(); }
    const RowPtr<DashPointData>& Data() const { return dashPointData; }
    bool isFirstStageComplete() const;
    bool isSecondStageComplete() const;
    bool IsFirstStageClaimable() const;
    bool IsSecondStageClaimable() const;

    static void ResetStatics() { OnClaimButtonClickEvent.Clear(); }
    void OnDestroy() override;

private:
    void ClaimStage(bool first);

    RowPtr<DashPointData> dashPointData;
    std::shared_ptr<Chest> chestMid;
    std::shared_ptr<Chest> chestEnd;
};
