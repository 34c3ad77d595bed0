#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Core.h"

/// Global host of named routines: each runs under a key (owner identity, name), a second start of a
/// running key is refused, and a key can be stopped by name. Kept across scene loads.
class RoutineManager : public engine::Component {
    DECLARE_COMPONENT(RoutineManager)

public:
    static constexpr const char* ROUTINE_MANAGER_NAME = "GlobalRoutineManager";

    /// Owner compared by identity, name by content.
    struct RoutineInfoKey {
        const void* Owner = nullptr;
        std::string RoutineName;
        bool operator==(const RoutineInfoKey& o) const {
            return Owner == o.Owner && RoutineName == o.RoutineName;
        }
    };
    struct RoutineInfoKeyHash {
        size_t operator()(const RoutineInfoKey& key) const;
    };
    /// The wrapper routine and the caller's routine of one key; `generation` tells a restarted key
    /// from the entry a finishing wrapper belongs to.
    struct RoutineHandles {
        engine::RoutineHandle Outer;
        engine::RoutineHandle Inner;
        uint64_t generation = 0;
    };

    /// The manager, found or created on first use.
    static RoutineManager* Instance();

    /// Starts `routine` under (owner, name); false, and the routine is not started, when that key runs.
    bool start_routine(const void* owner, const std::string& name, engine::Routine routine);
    /// Stops the routine of (owner, name) if it runs; the key is free at once.
    void stop_routine(const void* owner, const std::string& name);
    /// Stops every keyed routine and empties the table.
    void stop_all_routines();

    void log_warning_internal(std::string_view) {}
    void log_error_internal(std::string_view) {}
    void log_debug_internal(std::string_view) {}

private:
    engine::Routine wrapper_routine(RoutineInfoKey key, uint64_t generation, engine::Routine routine);
    RoutineHandles* find_entry(const RoutineInfoKey& key, uint64_t generation);
    void erase_entry(const RoutineInfoKey& key, uint64_t generation);

    std::unordered_map<RoutineInfoKey, RoutineHandles, RoutineInfoKeyHash> m_info_to_routine;
    uint64_t m_next_generation = 1;

    static inline engine::Handle<RoutineManager> s_instance;
};
