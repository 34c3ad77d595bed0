#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "engine/core/Core.h"

class ItemCollectable;

/// The items on the pusher field, in order of arrival: counts and lookups over them, the coin count,
/// discarding, freezing and waking them all, and the field save per machine that restores the board
/// after a restart.
class ItemStorage : public Module<ItemStorage> {
    DECLARE_COMPONENT(ItemStorage)
public:
    static constexpr int MAX_NUM_EXPECTED_ITEM_COUNT = 1000;
    static constexpr const char* NUM_COLLECTABLES_KEY = "ItemStorage.NumCollectables.";
    static constexpr const char* LEGACY_COINS_LOADED_KEY = "ItemStorage.LoadedTolvaneLegacyCoins";
    static constexpr const char* LEGACY_MACHINE = "Tolvane";

    /// Raised with the new coin count every time it is set.
    static inline engine::Event<int> on_num_coins_set_event;
    /// Raised at the end of every field load.
    static inline engine::Event<> on_collectables_on_field_loaded_event;

    // ---- the list ----
    /// Lists an item (once) under the storage's transform.
    void add_item_collectable(ItemCollectable* item);
    void remove_item_collectable(ItemCollectable* item);
    /// Delists the item of `object`, announces its deletion and destroys the object unless `skip_destroy`.
    void destroy_item(engine::GameObject* object, bool skip_destroy);
    /// The listed items that are still alive, in list order.
    std::vector<ItemCollectable*> CollectablesOnField() const;
    bool IsListed(const ItemCollectable* item) const;

    // ---- counts and lookups (an empty group or item matches any) ----
    int count_items(const std::string& system, const std::string& group = {},
                    const std::string& item = {}) const;
    int count_special_coins() const;
    int get_total_rare_prizes_on_field() const;
    ItemCollectable* get_item_by_index(int n, const std::string& system, const std::string& group = {},
                                       const std::string& item = {}) const;
    ItemCollectable* get_next_item(const ItemCollectable* after, const std::string& system,
                                   const std::string& group = {}, const std::string& item = {}) const;

    // ---- every item, the last listed first ----
    void discard_all_items();
    void freeze_all_items(bool freeze);
    void wake_all_items();
    /// Calls `action` with every item of `system` (every item for an empty system).
    void map_function_to_all_collectables(const std::string& system,
                                          const std::function<void(ItemCollectable*)>& action);
    void collect_all_items_of_type_debug(const std::string&) {}
    void gutter_all_items_of_type_debug(const std::string&) {}
    void discard_all_items_of_type_debug(const std::string&) {}

    // ---- field save ----
    void save_collectables_on_field();
    void load_collectables_on_field();
    bool IsFieldLoaded() const { return m_collectables_loaded; }

    /// The number of coins listed; never negative.
    int NumCoinsOnBoard() const { return m_num_coins; }
    bool IsRidePieceOnBoard() const { return m_is_ride_piece_on_board; }
    void set_IsRidePieceOnBoard(bool on_board) { m_is_ride_piece_on_board = on_board; }
    /// The field box (world space); items restored outside it are discarded.
    const engine::Bounds& ItemBounds() const { return m_item_bounds; }
    bool ItemBoundsInitialized() const { return m_item_bounds_initialized; }

    void OnApplicationQuit() override { m_application_is_quitting = true; }

protected:
    void AttemptToInitialize() override;

private:
    struct ListedItem {
        ItemCollectable* item;
        engine::Handle<ItemCollectable> handle;
    };
    bool Matches(const ItemCollectable* item, const std::string& system, const std::string& group,
                 const std::string& item_id) const;
    /// The live items, last listed first: walks over it stay safe when handlers change the list.
    std::vector<ItemCollectable*> ReversedSnapshot() const;
    /// Sets the coin count from the list, so it can neither drift nor go negative.
    void RecountCoins();
    void set_NumCoinsOnBoard(int count);
    void on_item_destroyed(ItemCollectable* item);
    void LoadIndex(const std::string& machine, int index, bool legacy);
    void DiscardIfOutOfBounds(ItemCollectable* item);

    bool m_collectables_loaded = false;
    engine::Bounds m_item_bounds;
    bool m_item_bounds_initialized = false;
    bool m_application_is_quitting = false;
    int m_num_coins = 0;
    std::vector<ListedItem> m_collectables_on_field;
    bool m_is_ride_piece_on_board = false;
};
