#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "machine/coins/Coin.h"
#include "machine/core/MachineIndicator.h"
#include "machine/core/MachineNames.h"
#include "machine/drop/CoinDropButton.h"
#include "machine/drop/TapHereIndicator.h"
#include "machine/effects/CoinWaveLandingTrigger.h"
#include "machine/field/ItemCollectableSaveData.h"
#include "machine/friction/CoinFriction.h"
#include "machine/friction/FloorFriction.h"
#include "machine/plow/Plow.h"
#include "machine/special/WeightedRandomSelector.h"
#include "machine/tower/CoinTowerDoor.h"
#include "machine/walls/CoinWall.h"

class ItemCollectable;

/// One pusher machine: its parts (plow, side walls, drop zones, progress lights, friction, sounds,
/// marker points) and the services the game asks of it: the pause counter that holds the plow and the
/// wall timers while something covers the field, the drop relay, the named markers, the coin
/// templates, item creation for the coin system, the starting board of a new save, the premium-coin
/// cooldown with its light, the silver-on-landing and box-collider chances, the machine sounds, the
/// jackpot effect and the level-up effect. The special-coin operations are its concrete machine's.
class Machine : public engine::Component {
public:
    /// Raised for every touch on a drop zone, with the touched point.
    static inline engine::Event<engine::Vector3> on_drop_coin_button_event;
    /// Raised after the walls were raised.
    static inline engine::Event<> OnRaiseWallEvent;

    // ---- scene data ----
    engine::Handle<engine::Transform> m_Trans_WallLeft, m_Trans_WallRight, m_Trans_Plow, m_Trans_Body,
        m_Trans_JackportEffectLocation;
    /// The machine's identifier, the name of one `MachineNames` value; the registry matches it.
    std::string identifier;
    /// Element 0 is the coin the player drops.
    std::vector<engine::Handle<Coin>> m_default_coin_template;
    /// The items every starting board holds.
    std::vector<ItemCollectableSaveData> m_basic_coin_layout_data;
    /// Alternative extra layouts; one is added to a starting board.
    std::vector<ItemCollectableSaveDataCollection> m_variable_layout_data_sets;
    bool m_has_shake_meter = true;
    engine::Handle<::Plow> plow;
    /// The volume that marks a coin wave's coins landed; active only while a wave falls.
    engine::Handle<::CoinWaveLandingTrigger> coinWaveLandingTrigger;
    std::vector<engine::Handle<CoinDropButton>> coinDropButtons;
    /// The two side walls; empty entries are skipped.
    std::vector<engine::Handle<CoinWall>> walls;
    engine::Handle<FloorFriction> m_floor_friction;
    engine::Handle<CoinFriction> m_coin_friction;
    /// Special coin templates whose groups the rubber-banded choice enables.
    std::vector<engine::Handle<Coin>> m_special_coin_types;
    engine::Handle<MachineIndicator> premiumIndicator, mysteryBoxIndicator, specialCoinIndicator;
    engine::Handle<TapHereIndicator> tapHereIndicator;
    engine::Handle<engine::Transform> indicatorTutorialLocation_TopRight,
        indicatorTutorialLocation_BottomLeft;
    std::shared_ptr<engine::Material> machineLightIndicatorMaterial;
    /// Effect spawned where a level-up reward coin drops.
    engine::Handle<engine::GameObject> levelUpFX;
    engine::Handle<engine::AudioSource> coinAudioSource, raiseWallAudioSource, indicatorAudioSource;
    engine::Handle<engine::Transform> rewardBoxLcoations;
    /// The door in the floor the coin tower rises through.
    engine::Handle<CoinTowerDoor> coinTowerDoor;
    /// The jackpot animation `ShowJackportEffect` plays on a machine without themes; a machine with a
    /// `MachineThemeController` plays the worn theme's instead.
    engine::Handle<engine::Animation> jackportEffectAnimation;
    float jackportEffectDuration = 10.0f;

    virtual ~Machine() = default;

    // ---- the special-coin operations of the concrete machine ----
    virtual Coin* get_random_special_coin_template(bool update_weights) = 0;
    virtual Coin* get_coin_template_from_type(const std::string& group_id, const std::string& item_id) = 0;
    virtual void spawn_special() = 0;
    /// The coin on the field after a plain coin's first landing (the landed one, or what replaced it).
    virtual Coin* handle_basic_coin_landing_conversion(Coin* landed_coin) = 0;

    /// Percentage 0..100 by the coins on the field: 30 below 50, 60 from 50, 80 from 55, 100 from 60.
    virtual float BoxColliderDropChance() const;
    /// Sets the machine up, once, right after it became current (the sixteen steps of its start).
    virtual void Init(float barrier_duration);
    virtual void init_default_rubber_banding_coin_weights() {}
    /// Runs when the machine manager replaces or closes this machine: saves and clears the field and
    /// ends every subscription.
    virtual void Shutdown();
    /// Nested pause requests. `pause(true, false)` adds one (holding the plow and walls at the first);
    /// `pause(false, false)` removes one and releases once none is left; `pause(false, true)` drops them
    /// all and releases; `pause(true, true)` only resets the count.
    virtual void pause(bool paused, bool clear_prior_pauses);
    virtual void on_after_screen_change_listener();
    virtual void on_special_coin_spawned_listener(const std::string& coin_type, const std::string& coin_group,
                                                  CoinSpawnType spawn_type) {}
    virtual void save_machine_info();
    /// Passes the coin count to both friction components.
    virtual void on_num_coins_set_listener(int total_coins);
    virtual void on_spawn_special_listener() {}
    virtual void on_silver_bonus_listener() {}
    virtual void UpdateSpecialSpawnDisplay(ItemCollectable* item) {}
    virtual void ResetSpecialSpawnIndicator() {}

    // ---- properties ----
    const std::string& Identifier() const { return identifier; }
    /// `identifier` as a `MachineNames` value; Invalid (with a logged warning) for any other text.
    MachineNames MachineNameEnum() const;
    ::Plow* Plow() const { return plow.get(); }
    ::CoinWaveLandingTrigger* CoinWaveLandingTrigger() const { return coinWaveLandingTrigger.get(); }
    bool IsFirstInit() const { return m_is_first_init; }
    void set_IsFirstInit(bool value) { m_is_first_init = value; }
    engine::Vector3 IndicatorTutorialPostionTopRight() const;
    engine::Vector3 IndicatorTutorialPostionBottomLeft() const;
    engine::Vector3 RewardBoxPosition() const;
    bool SpecialCoinRubberBandingEnabled() const { return m_special_coin_rubber_banding_enabled; }
    /// The rubber-banded special-coin choice; none while rubber banding is off.
    WeightedRandomSelector* RandomCoinSelector() const { return m_random_coin_selector.get(); }
    void set_SpecialCoinRubberBandingEnabled(bool enabled);
    bool HasShakeMeter() const { return m_has_shake_meter; }
    /// True when the premium cooldown reached max(1, the `PremiumCoinAppearMoreOften` value truncated).
    bool CanSpawnPremiumCurrencyCoin() const;
    int PremiumCoinCooldown() const { return s_premium_coin_cooldown; }
    /// Stores the cooldown and shows it on the premium light.
    void set_PremiumCoinCooldown(int value);
    MachineIndicator* PremiumIndicator() const { return premiumIndicator.get(); }
    MachineIndicator* MysteryBoxIndicator() const { return mysteryBoxIndicator.get(); }
    MachineIndicator* SpecialCoinIndicator() const { return specialCoinIndicator.get(); }
    bool TapHereHidden() const;
    void set_TapHereHidden(bool hidden);
    ::CoinTowerDoor* CurrentCoinTowerDoor() const { return coinTowerDoor.get(); }
    const std::vector<ItemCollectableSaveData>& StartingBasicCoinLayoutData() const {
        return m_basic_coin_layout_data;
    }
    const std::vector<ItemCollectableSaveDataCollection>& VariableLayoutDataSets() const {
        return m_variable_layout_data_sets;
    }
    bool IsPaused() const { return m_is_paused; }
    void set_IsPaused(bool paused) { m_is_paused = paused; }
    int PauseCount() const { return m_pause_counter; }
    bool IsInitialized() const { return m_is_initialized; }
    float BarrierDuration() const { return m_barrier_duration; }
    /// The jackpot effect shows (the worn theme's when the machine wears themes).
    bool IsShowingJackportEffect() const;
    /// Every coin template of the machine, in lookup order (filled by the concrete machine's Init).
    const std::vector<engine::Handle<Coin>>& CoinList() const { return m_coin_list; }

    // ---- walls ----
    void raise_walls();
    void activate_flush_surface(bool on_off);
    CoinWall::WallState get_coin_wall_status() const;
    float get_coin_wall_remaining_time() const;
    bool get_coin_wall_paused_timer() const;
    /// Holds or releases the plow and the walls' timers.
    void PausePlowAndWalls(bool paused);
    /// Plays the walls' raise sound after `delay` seconds of game time, when sound is on and the
    /// source is not already playing.
    void PlayRaiseWallSound(float delay);

    // ---- starting board and items ----
    /// Lays out the starting board once per save.
    void first_time_init();
    void setup_game_board(bool spawn_only_basic_coins, int index);
    /// The coin system's create function: a coin of (group, item) from the machine's templates, not yet
    /// in play; "Box" names the basic coin with its box collider. Display only: the template's item.
    ItemCollectable* CreateItem(const std::string& group_id, const std::string& item_id, bool display_only,
                                bool isCoinWave);
    engine::GameObject* get_coin_template(const ItemCollectableID& id) const;
    engine::GameObject* GetCoinTemplateByID(const std::string& id) const;
    /// The coin the player drops; none (logged) when the machine has no default template.
    engine::GameObject* get_default_coin_template() const;
    static Coin* get_random_coin_from_list(const std::vector<Coin*>& list);

    // ---- markers ----
    /// The marker's transform, or (with a warning) the machine's own transform for an unknown name.
    engine::Transform* get_named_transform(const std::string& transform_name) const;
    /// A random one of the named markers (unknown names dropped), or of the random-marker list when no
    /// names are given; none when nothing is left.
    engine::Transform* get_random_transform(const std::vector<std::string>& transform_names) const;
    void cache_named_transforms();
    static std::string get_save_key(const std::string& machine_identifier, const std::string& suffix);
    std::string build_save_key(const std::string& suffix) const { return get_save_key(identifier, suffix); }

    // ---- chances, sounds and effects ----
    bool can_change_basic_to_silver_on_landing() const;
    void PlayCoinSound(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    void PlayIndicatorAudio();
    void ShowJackportEffect();
    void ExecuteLevelUpRewardFX(const engine::Vector3& position);
    void on_drop_coin_button_listener(const engine::Vector3& point);
    void on_dialog_change_listener();
    void on_boost_active_changed_listener(bool) {}
    void init_random_coin_rubber_banding_selector();

    /// Clears the static events (a new run in the same process).
    static void ResetStatics();

    void Update() override;
    void OnDestroy() override;

protected:
    /// Every coin template, in lookup order; the concrete machine fills it in its Init.
    std::vector<engine::Handle<Coin>> m_coin_list;
    bool m_special_coin_rubber_banding_enabled = false;
    /// Made once per machine set-up (shared so that the component stays copyable as a template).
    std::shared_ptr<WeightedRandomSelector> m_random_coin_selector;

private:
    void SetHeld(bool held);
    engine::Routine PlayRaiseWallSoundAfter(float delay);
    static bool SoundOn();
    void LayOut(const std::vector<ItemCollectableSaveData>& items, bool only_basic_coins);
    void Unsubscribe();

    int s_premium_coin_cooldown = 0;
    std::map<std::string, engine::Handle<engine::Transform>> m_named_transforms;
    std::vector<engine::Handle<engine::Transform>> m_random_transform_list;
    bool m_is_first_init = false;
    int m_pause_counter = 0;
    bool m_is_paused = false;
    bool isShowingJackportEffect = false;
    float jackportFXStratTime = 0.0f;
    float m_barrier_duration = 0.0f;
    bool m_is_initialized = false;
    std::vector<engine::ListenerKey> m_subscriptions;
};
