/*
 * Replaces a basic coin on the field with one spawned from a template. The public entry points
 * pick a coin, at random or by distance to a point, and pass it to convert_coin_to_special, which
 * spawns the new coin, removes the old one through the item storage and raises the event.
 * Listeners may convert again from inside that event, so a shared counter limits the depth.
 * Choosing a coin relies on the ItemStorage instance and finds nothing without it.
 */
#include "machine/converter/CoinConverter.h"

#include <cmath>

#include "data/config/ABVariables.h"
#include "data/progression/PlayerStats.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "hud/page/EffectManager.h"
#include "machine/coins/Coin.h"
#include "machine/field/ItemStorage.h"

namespace {
constexpr const char* kCoinSystem = "Coin";
constexpr const char* kBasicGroup = "Basic";
// Upper limit of the nearest-coin search: a coin at this distance or beyond is not chosen.
constexpr float kStartDistance = 10000.0f;

bool is_on_edge(const Coin* coin) {
    // Both sides count: x of 0.8 or -0.8 is on the edge, while exactly 0.75 is not.
    return std::fabs(coin->transform()->position().x) > CoinConverter::COIN_ON_EDGE_TX_THRESHOLD;
}

Coin* basic_coin_at(const ItemStorage& storage, int index) {
    return dynamic_cast<Coin*>(storage.get_item_by_index(index, kCoinSystem, kBasicGroup));
}
}  // namespace

Coin* CoinConverter::convert_random_coin_to_specific_special(const engine::GameObject* coin_template,
                                                             CoinSpawnType spawn_type) {
    Coin* chosen = get_random_coin_to_convert();
    return chosen ? convert_coin_to_special(chosen, coin_template, spawn_type, -1) : nullptr;
}

Coin* CoinConverter::convert_closest_coin_to_specific_special(const engine::Vector3& point,
                                                              const engine::GameObject* coin_template,
                                                              CoinSpawnType spawn_type, int ftue_index) {
    Coin* chosen = get_closest_coin_to_point(point);
    return chosen ? convert_coin_to_special(chosen, coin_template, spawn_type, ftue_index) : nullptr;
}

Coin* CoinConverter::convert_coin_to_special(Coin* coin_to_convert, const engine::GameObject* coin_template,
                                             CoinSpawnType spawn_type, int ftue_index) {
    if (!coin_to_convert)
        return nullptr;
    if (!coin_template)
        return coin_to_convert;
    // The outermost conversion counts as the first level, so with a limit of 8 a ninth one inside
    // the others is refused. Without the limit, a listener that converts on every event would
    // recurse until the stack ran out.
    if (s_nesting >= MAX_NESTED_CONVERSIONS) {
        engine::Log::Error("CoinConverter: conversions nested too deeply; " + coin_to_convert->object_name() +
                           " is left as it is");
        return nullptr;
    }
    engine::Transform* old_transform = coin_to_convert->transform();
    // Pose and motion are read before the spawn and the removal, while the old coin is still
    // untouched.
    const engine::Vector3 position = old_transform->position();
    const engine::Quaternion rotation = old_transform->rotation();
    engine::Vector3 velocity, angular_velocity;
    if (const engine::Rigidbody* body = coin_to_convert->Body()) {
        velocity = body->velocity();
        angular_velocity = body->angularVelocity();
    }

    // Spawn first: when no coin comes of the template, the old coin stays where it is.
    Coin* spawned =
        Coin::spawn(coin_template, position, rotation, spawn_type, true, std::nullopt, ftue_index, false);
    if (!spawned) {
        engine::Log::Warning("CoinConverter: no coin from template " + coin_template->name() + "; " +
                             coin_to_convert->object_name() + " is left as it is");
        return nullptr;
    }
    if (engine::Rigidbody* body = spawned->Body()) {
        body->set_velocity(velocity);
        body->set_angularVelocity(angular_velocity);
    }
    // The old body leaves the physics world at once, so the two never push each other apart.
    engine::GameObject* old_object = coin_to_convert->gameObject();
    old_object->SetActive(false);
    if (ItemStorage* storage = ItemStorage::Instance())
        storage->destroy_item(old_object, false);
    else
        engine::Object::Destroy(old_object);

    // The conversion effect is left out for a new coin with this id.
    if (spawned->DataID() != "1010")
        if (EffectManager* effects = EffectManager::Instance())
            effects->PlayCoinConvertFX(position);

    // A listener may convert or remove the new coin during the event. The handle then gives null
    // instead of a dangling pointer, and the caller gets no coin even though the conversion took
    // place.
    engine::Handle<Coin> result(spawned);
    const std::string kind = spawned->CoinType();
    const std::string group = spawned->GroupId();
    ++s_nesting;
    try {
        on_special_coin_spawned_event.Raise(kind, group, spawn_type);
    } catch (...) {
        // The counter is restored on an exception as well; otherwise each throwing listener would
        // use up one level for good.
        --s_nesting;
        throw;
    }
    --s_nesting;
    return result.get();
}

Coin* CoinConverter::get_random_coin_to_convert() {
    const ItemStorage* storage = ItemStorage::Instance();
    if (!storage)
        return nullptr;
    const int n = storage->count_items(kCoinSystem, kBasicGroup);
    if (n <= 0)
        return nullptr;
    engine::Random& random = engine::Random::Default();
    // Below the threshold the pick is by index among the basic coins; from the threshold on it is
    // by place on the field.
    if (PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency) <
        ABVariables::get_int("GameBalance.CoinThreshold", 1000000)) {
        const int index = random.Range(0, n);
        Coin* coin = basic_coin_at(*storage, index);
        if (!coin)
            return nullptr;
        return is_on_edge(coin) ? find_coin_not_on_edge(index, n) : coin;
    }
    // The x range is the centre band and z runs from the configured lower bound, -2 by default, to
    // 0. The point only steers the search: the coin nearest to it may itself lie outside the band.
    const float x = random.Range(-COIN_ON_EDGE_TX_THRESHOLD, COIN_ON_EDGE_TX_THRESHOLD);
    const float z = random.Range(ABVariables::get_float("GameBalance.CoinTransformZLowerBound", -2.0f), 0.0f);
    return get_closest_coin_to_point({x, 0.0f, z});
}

Coin* CoinConverter::find_coin_not_on_edge(int original_index, int num_coins) {
    const ItemStorage* storage = ItemStorage::Instance();
    if (!storage || num_coins <= 0)
        return nullptr;
    int index = original_index;
    for (int tries = 0; tries < COIN_SEARCH_MAX_LOOP_FAILSAFE; ++tries) {
        // With 6 coins and a start of 4 the walk visits 5, 0, 1, 2 and 3, then meets 4 again and
        // gives up. On larger fields it ends after 20 tries, even if a later coin would qualify.
        index = (index + 1) % num_coins;
        if (index == original_index)
            return nullptr;
        Coin* coin = basic_coin_at(*storage, index);
        if (coin && !is_on_edge(coin))
            return coin;
    }
    return nullptr;
}

Coin* CoinConverter::get_closest_coin_to_point(const engine::Vector3& point) {
    const ItemStorage* storage = ItemStorage::Instance();
    if (!storage)
        return nullptr;
    Coin* best = nullptr;
    float best_distance = kStartDistance;
    for (ItemCollectable* item : storage->CollectablesOnField()) {
        if (item->SystemId() != kCoinSystem || item->GroupId() != kBasicGroup)
            continue;
        auto* coin = dynamic_cast<Coin*>(item);
        if (!coin)
            continue;
        const float distance = engine::Vector3::Distance(coin->transform()->position(), point);
        // The strict comparison keeps the earlier coin on a tie.
        if (distance < best_distance) {
            best_distance = distance;
            best = coin;
        }
    }
    return best;
}
