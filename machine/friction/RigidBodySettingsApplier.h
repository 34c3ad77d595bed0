#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "machine/friction/RigidBodySetting.h"

namespace engine {
class Rigidbody;
}

/// Applies rigid-body settings to bodies, at once or for a while. The applier created last hosts the
/// timed settings as routines, which stop when its object goes away.
///
/// Temporary settings of one type on one body share one record: the value the body had before the
/// first of them is kept, and when one ends the body takes the value of the latest one still running,
/// or the kept value once none is left. Overlapping settings therefore never leave a temporary value
/// behind, whatever order they end in.
class RigidBodySettingsApplier : public engine::Component {
    DECLARE_COMPONENT(RigidBodySettingsApplier)
public:
    /// `set_setting` for every entry in order; nothing without a body.
    static void apply(engine::Rigidbody* body, const std::vector<RigidBodySetting>& settings);
    /// Applies `setting` now and puts the previous value back after `duration` seconds of game time.
    /// Nothing without a body or without an applier instance (logged).
    static void apply_temporary_setting(engine::Rigidbody* body, const RigidBodySetting& setting,
                                        float duration);

    /// Ends every temporary setting running on `body` at once: each type gets back the value it had
    /// before its first temporary setting (a body returned to a pool must not keep one).
    static void end_temporary_settings(engine::Rigidbody* body);

    /// The applier created last, or null.
    static RigidBodySettingsApplier* Instance() { return s_instance.get(); }
    /// Number of temporary settings still running (all bodies).
    int RunningTemporarySettings() const;

    void Awake() override;

private:
    struct Running {
        int id;
        std::string value;
    };
    /// The temporary settings of one type on one body, in the order they started.
    struct Record {
        engine::Handle<engine::Rigidbody> body;
        RigidBodySetting::SettingType type;
        std::optional<RigidBodySetting> original;
        std::vector<Running> running;
    };

    engine::Routine apply_setting_temporarily_routine(engine::Handle<engine::Rigidbody> body,
                                                      RigidBodySetting setting, float duration);
    int BeginTemporary(engine::Rigidbody* body, const RigidBodySetting& setting);
    void EndTemporary(engine::Rigidbody* body, RigidBodySetting::SettingType type, int id);
    Record* FindRecord(const engine::Rigidbody* body, RigidBodySetting::SettingType type);
    void DropRecordsOfGoneBodies();

    static inline engine::Handle<RigidBodySettingsApplier> s_instance;
    std::vector<Record> m_records;
    int m_next_id = 1;
};
