#pragma once
#include <string>

#include <vector>
#include "data/screens/RewardDisplayView.h"

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "rewards/chests/ChestReward.h"

/// Shows one chest reward: a resource's icon, or the 3D model of a coin, a prize or a badge piece on
/// the interface's model layer under the anchor of its kind, with the reward's description or count.
class RewardItem : public RewardDisplayView {
    DECLARE_COMPONENT(RewardItem)
public:
    engine::Handle<engine::UISprite> sprite_Icon;
    engine::Handle<engine::UILabel> label_Description;
    /// Anchors of the models: their scale and turn are how a model shows in the interface.
    engine::Handle<engine::Transform> normalCoinLocation, giantCoinLocation, prizeLocation, keyLocation,
        badgeLocation;
    bool showDetailDescription = true;

    /// Shows the reward; nothing while one is on show.
    virtual void Actuate(const ChestReward& reward);
    void ActuateRow(const RowPtr<ChestRewardData>& row) override;
    void Deactuate() override;
    bool IsActuted() const override { return m_actuated; }

    /// The shown models (null when none).
    engine::GameObject* CoinObject() const { return m_coin.get(); }
    engine::GameObject* PrizeObject() const { return m_prize.get(); }
    engine::GameObject* BadgeObject() const { return m_badge.get(); }
    const ChestReward& Shown() const { return m_shown; }

    void OnDestroy() override { Deactuate(); }

private:
    void ShowCoin(const std::string& id);
    void ShowPrize(const std::string& id);
    void ShowBadge(const std::string& id);
    void ShowDescription(const ChestReward& reward);

    ChestReward m_shown;
    engine::Handle<engine::GameObject> m_coin;  // the coin whose model is on show
    engine::Handle<engine::Transform> m_coin_model;
    engine::Vector3 m_coin_model_position, m_coin_model_scale{1, 1, 1};
    engine::Quaternion m_coin_model_rotation;
    int m_coin_model_layer = 0;
    std::vector<engine::Handle<engine::Collider>> m_coin_colliders;
    engine::Handle<engine::GameObject> m_prize, m_badge;
    bool m_actuated = false;
};

/// A reward item with a background: one sprite behind a resource's icon, another behind a 3D model.
class RewardItemChest : public RewardItem {
    DECLARE_COMPONENT(RewardItemChest)
public:
    engine::Handle<engine::UISprite> background;
    std::string spriteFor2D, spriteFor3D;
    void Actuate(const ChestReward& reward) override;
};
