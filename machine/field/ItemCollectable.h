#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/Rarity.h"
#include "engine/core/Core.h"
#include "machine/activators/Active.h"
#include "machine/field/ItemCollectableID.h"

/// Base of every item on the pusher field (coins, prizes, badge pieces, mystery boxes). Its three ids
/// route it to its item system and pick its template there; it saves and restores itself in the
/// field save at an index of a machine.
class ItemCollectable : public engine::Component {
    DECLARE_COMPONENT(ItemCollectable)
public:
    // ---- identity (the template sets the defaults) ----
    virtual const std::string& SystemId() const { return m_system_id; }
    virtual const std::string& GroupId() const { return m_group_id; }
    virtual void set_GroupId(const std::string& group_id) { m_group_id = group_id; }
    virtual const std::string& ItemId() const { return m_item_id; }
    virtual void set_ItemId(const std::string& item_id) { m_item_id = item_id; }
    /// The metrics id in force; the first read of an unset one adopts the template's default.
    virtual const std::string& MetricsId();
    virtual void set_MetricsId(const std::string& metrics_id) { m_current_metrics_id = metrics_id; }
    /// The per-machine name of the current machine when the template has one, else the display name.
    virtual const std::string& DisplayName() const;
    virtual void set_DisplayName(const std::string& name) { m_display_name = name; }
    virtual ::Rarity Rarity() const { return m_rarity; }
    virtual bool IsAffectedByShake() const { return m_is_affected_by_shake; }
    virtual bool DisplayNameOverrideOptionsEnabled() const { return false; }
    virtual bool TextureOverrideOptionsEnabled() const { return false; }
    /// Runs once, when the component is created: gathers the activators on the item's own object.
    /// Subclasses extend it and call it.
    virtual void Initialize();
    /// The activators gathered by `Initialize`, in component order (those destroyed since are left out).
    std::vector<Active*> Actives() const;

    const std::string& DataID() const { return m_data_id; }
    int FTUEIndex() const { return m_ftue_index; }
    void set_FTUEIndex(int index) { m_ftue_index = index; }
    int InstanceID() const { return m_instance_id; }
    void set_InstanceID(int id) { m_instance_id = id; }
    bool IsInitialized() const { return m_is_initialized; }
    ItemCollectableID GetItemCollectableID() const { return {SystemId(), GroupId(), ItemId()}; }
    void SetItemCollectableID(const ItemCollectableID& id);

    /// Announces that the item is about to be deleted or returned to a pool.
    void prepare_for_deletion() { on_delete_event.Raise(this); }
    /// Layout-tool hook: sets the data, group and item ids.
    void SetIDFromAutomatedGenerate(const std::string& data_id, const std::string& group_id,
                                    const std::string& item_id);

    // ---- template authoring (scene data the game only reads) ----
    void set_DataID(const std::string& data_id) { m_data_id = data_id; }
    void set_DefaultMetricsId(const std::string& metrics_id) { m_metrics_id = metrics_id; }
    void set_Rarity(::Rarity rarity) { m_rarity = rarity; }
    void set_IsAffectedByShake(bool affected) { m_is_affected_by_shake = affected; }
    /// Display name used while the machine with this identifier is current.
    void SetMachineDisplayNameOverride(const std::string& machine_identifier, const std::string& name) {
        m_machine_display_name_overrides[machine_identifier] = name;
    }

    // ---- field save keys, by machine identifier and index ----
    /// machine + ".Item[" + index with at least two digits + "]"; empty for an empty machine.
    static std::string get_save_key_base(const std::string& machine, int index);
    static std::string get_system_id_save_key(const std::string& machine, int index);
    static std::string get_group_id_save_key(const std::string& machine, int index);
    static std::string get_item_id_save_key(const std::string& machine, int index);
    static std::string get_metrics_id_save_key(const std::string& machine, int index);
    static std::string get_ftue_index_save_key(const std::string& machine, int index);
    /// The saved identity of an index; none when its system or group text is empty.
    static std::optional<ItemCollectableID> get_item_collectable_id_from_save_key(const std::string& machine,
                                                                                  int index);
    /// Clears the keys of an index; false (and nothing deleted) when none of its id keys existed.
    static bool delete_from_index(const std::string& machine, int index);

    void save_from_index(const std::string& machine, int index, bool save_transform);
    /// Applies the stored pose, metrics id and sequence place. With `handle_legacy_coin_transform` a
    /// coin keeps its template scale and is turned a further 90 degrees about its local x axis.
    void load_from_index(const std::string& machine, int index, bool handle_legacy_coin_transform);

    /// Raised when the item's scene object is destroyed.
    engine::Event<ItemCollectable*> on_destroy_event;
    /// Raised by `prepare_for_deletion`.
    engine::Event<ItemCollectable*> on_delete_event;

    void Awake() override { Initialize(); }
    void OnDestroy() override { on_destroy_event.Raise(this); }

private:
    std::string m_data_id;
    std::string m_system_id;
    std::string m_group_id;
    std::string m_item_id;
    std::string m_metrics_id;
    std::string m_display_name;
    ::Rarity m_rarity = ::Rarity::Common;
    bool m_is_affected_by_shake = true;
    std::map<std::string, std::string> m_machine_display_name_overrides;
    /// Absent until read or set: a save then writes the default as the item's own metrics id.
    std::optional<std::string> m_current_metrics_id;
    std::vector<engine::Handle<Active>> m_actives;
    int m_ftue_index = -1;
    int m_instance_id = 0;
    bool m_is_initialized = false;
};
