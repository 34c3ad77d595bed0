/*
 * Puts one chest reward on the interface and takes it away again. Actuate hides the icon, picks a
 * display by the kind of reward and then sets the text; for a coin, prize or badge, a Show method
 * hangs a model under its anchor with a neutral local pose and moves it to the model layer.
 * Deactuate works back from the handles and saved values those methods leave behind, so the two
 * must alternate. Coins and prizes return to their pools, while a badge is instantiated for the
 * occasion and destroyed.
 */
#include "rewards/chests/RewardItem.h"

#include "app/framework/resources/SpawnPoolManager.h"
#include "app/gui/GUIManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "rewards/delivery/RewardSources.h"

namespace {

// The one id that ShowCoin puts under giantCoinLocation; other ids go under normalCoinLocation.
constexpr const char* kGiantCoinId = "1001";

// Clears the local pose only, so a model takes its place, turn and size from its parent: under an
// anchor scaled 50 it shows at 50 times its own size.
void Reset(engine::Transform* t) {
    t->set_localPosition({0, 0, 0});
    t->set_localRotation(engine::Quaternion::identity());
    t->set_localScale({1, 1, 1});
}

// A shown model stands still and touches nothing: the interface's space is the world's, and a collider
// there could meet the machine's. Returns the colliders it switched off.
std::vector<engine::Handle<engine::Collider>> Hold(engine::GameObject* object) {
    std::vector<engine::Handle<engine::Collider>> held;
    if (!object)
        return held;
    if (auto* body = object->GetComponent<engine::Rigidbody>())
        body->set_isKinematic(true);
    for (engine::Collider* collider : object->GetComponents<engine::Collider>())
        if (collider->enabled()) {
            // Colliders that were already off are left out of the list, so Release does not switch
            // on one that Hold never touched.
            collider->set_enabled(false);
            held.emplace_back(collider);
        }
    return held;
}

// Undoes Hold for a coin that is about to be reused. A collider destroyed in the meantime gives a
// null handle and is skipped.
void Release(engine::GameObject* object, const std::vector<engine::Handle<engine::Collider>>& held) {
    if (auto* body = object ? object->GetComponent<engine::Rigidbody>() : nullptr)
        body->set_isKinematic(false);
    for (const auto& collider : held)
        if (engine::Collider* c = collider.get())
            c->set_enabled(true);
}

}  // namespace

void RewardItem::Actuate(const ChestReward& reward) {
    if (m_actuated)
        return;
    // Set before anything is displayed: a reward whose model or anchor is missing still counts as
    // on show and needs a Deactuate before the next one.
    m_actuated = true;
    m_shown = reward;
    // Hidden for every kind first; the PlayerResource case turns it back on, and only when the
    // reward names an icon.
    if (engine::UISprite* icon = sprite_Icon.get())
        icon->gameObject()->SetActive(false);
    switch (reward.Type()) {
        case ChestRewardType::PlayerResource:
            if (engine::UISprite* icon = sprite_Icon.get(); icon && !reward.Icon().empty()) {
                icon->gameObject()->SetActive(true);
                icon->set_spriteName(reward.Icon());
                icon->MakePixelPerfect();
            }
            break;
        case ChestRewardType::Coin:
            ShowCoin(reward.RewardID());
            break;
        case ChestRewardType::Prize:
            ShowPrize(reward.RewardID());
            break;
        case ChestRewardType::Badge:
            ShowBadge(reward.RewardID());
            break;
        case ChestRewardType::Key:
            break;
    }
    ShowDescription(reward);
}

// The row is drawn into a concrete reward and initialized before it is shown. Actuate is virtual,
// so a RewardItemChest reached through here picks its background too.
void RewardItem::ActuateRow(const RowPtr<ChestRewardData>& row) {
    ChestReward reward = ChestReward::Draw(row);
    reward.Initialize();
    Actuate(reward);
}

// Creates a real coin but lends only its display model to the interface. The coin itself stays
// outside the anchor as the owner to which Deactuate returns the model.
void RewardItem::ShowCoin(const std::string& id) {
    Machine* machine = MachineManager::CurrentMachine();
    const engine::GameObject* coin_template = machine ? machine->GetCoinTemplateByID(id) : nullptr;
    engine::Transform* anchor = (id == kGiantCoinId ? giantCoinLocation : normalCoinLocation).get();
    if (!coin_template || !anchor)
        return;
    Coin* coin = Coin::instantiate_coin(coin_template, anchor->position(), anchor->rotation());
    engine::Transform* model = coin ? coin->DisplayObject() : nullptr;
    if (!model)
        return;
    m_coin_colliders = Hold(coin->gameObject());
    // The model goes under the anchor; the coin keeps still where the interface shows it.
    m_coin = coin->gameObject();
    m_coin_model = model;
    // Saved before SetLayerRecursively and Reset overwrite them. Without these values a pooled
    // coin would come out again with the interface's pose and layer.
    m_coin_model_position = model->localPosition();
    m_coin_model_rotation = model->localRotation();
    m_coin_model_scale = model->localScale();
    m_coin_model_layer = model->gameObject()->layer();
    model->gameObject()->SetLayerRecursively(GUIManager::MODEL_LAYER);
    model->SetParent(anchor, false);
    Reset(model);
}

void RewardItem::ShowPrize(const std::string& id) {
    // The template source is a callback that may be unset. That case, like a missing pool manager
    // or anchor, shows no model and leaves m_prize null.
    engine::GameObject* display =
        RewardSources::prize_display_template ? RewardSources::prize_display_template(id) : nullptr;
    SpawnPoolManager* pools = SpawnPoolManager::Instance();
    engine::Transform* anchor = prizeLocation.get();
    if (!display || !pools || !anchor)
        return;
    engine::GameObject* prize = pools->Spawn(display, true);
    if (!prize)
        return;
    prize->transform()->SetParent(anchor, false);
    Reset(prize->transform());
    prize->SetLayerRecursively(GUIManager::MODEL_LAYER);
    m_prize = prize;
}

void RewardItem::ShowBadge(const std::string& id) {
    engine::GameObject* display =
        RewardSources::badge_display_template ? RewardSources::badge_display_template(id) : nullptr;
    engine::Transform* anchor = badgeLocation.get();
    engine::Engine* engine = engine::Engine::Current();
    if (!display || !anchor || !engine)
        return;
    engine::GameObject* badge = engine->scene().Instantiate(display, anchor);
    if (!badge)
        return;
    // The returned list is not kept: Deactuate destroys the badge instead of reusing it, so
    // nothing has to be switched on again.
    Hold(badge);
    badge->SetLayerRecursively(GUIManager::MODEL_LAYER);
    Reset(badge->transform());
    m_badge = badge;
}

// A single prize shows its model without text. In other cases the label holds the description or,
// with showDetailDescription off, the bare count, so three coins read "3".
void RewardItem::ShowDescription(const ChestReward& reward) {
    engine::UILabel* label = label_Description.get();
    if (!label)
        return;
    if (reward.Type() == ChestRewardType::Prize && reward.SpawnNum() == 1) {
        label->gameObject()->SetActive(false);
        return;
    }
    // Needed because an earlier single prize may have left the label inactive.
    label->gameObject()->SetActive(true);
    label->set_text(showDetailDescription ? reward.Description() : std::to_string(reward.SpawnNum()));
}

// Returns at once when nothing is on show, so OnDestroy can call it after an earlier Deactuate.
// Objects already gone give null handles, and their steps are skipped.
void RewardItem::Deactuate() {
    if (!m_actuated)
        return;
    m_actuated = false;
    if (engine::UISprite* icon = sprite_Icon.get())
        icon->gameObject()->SetActive(false);
    // The coin's model goes back under its coin as it was, and the coin back to its pool.
    if (engine::GameObject* coin = m_coin.get()) {
        if (engine::Transform* model = m_coin_model.get()) {
            // The parent comes first because the saved pose is relative to the coin, not to the
            // anchor.
            model->SetParent(coin->transform(), false);
            model->set_localPosition(m_coin_model_position);
            model->set_localRotation(m_coin_model_rotation);
            model->set_localScale(m_coin_model_scale);
            model->gameObject()->SetLayerRecursively(m_coin_model_layer);
        }
        // Physics is restored before the coin enters the pool, so its next user does not receive a
        // coin with its colliders off.
        Release(coin, m_coin_colliders);
        Coin::send_coin_to_pool(coin);
    }
    m_coin = nullptr;
    m_coin_model = nullptr;
    m_coin_colliders.clear();
    if (engine::GameObject* prize = m_prize.get())
        if (SpawnPoolManager* pools = SpawnPoolManager::Instance())
            pools->Despawn(prize);
    m_prize = nullptr;
    if (engine::GameObject* badge = m_badge.get())
        engine::Object::Destroy(badge);
    m_badge = nullptr;
    m_shown = ChestReward();
}

void RewardItemChest::Actuate(const ChestReward& reward) {
    // Read before the base call, which sets the flag. If a reward was already on show, the base
    // ignored the new one, and the background must keep matching the old one.
    const bool was_actuated = IsActuted();
    RewardItem::Actuate(reward);
    if (was_actuated)
        return;
    if (engine::UISprite* sprite = background.get())
        sprite->set_spriteName(reward.Type() == ChestRewardType::PlayerResource ? spriteFor2D : spriteFor3D);
}
