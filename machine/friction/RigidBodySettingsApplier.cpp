/*
 * Changes bodies through RigidBodySetting, either for good or for a set time. A timed change runs
 * as a coroutine on the current applier: BeginTemporary notes the old value and applies the new
 * one, and after the wait EndTemporary uses the id from the start to take its entry out and choose
 * what the body gets next. m_records carries this state between the two, and
 * end_temporary_settings can clear a body's records early.
 */
#include "machine/friction/RigidBodySettingsApplier.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"

void RigidBodySettingsApplier::Awake() {
    s_instance = this;
}

// A refused entry does not stop the ones after it. These changes are not recorded, so a temporary
// setting of the same type that is still running overwrites them when it ends.
void RigidBodySettingsApplier::apply(engine::Rigidbody* body, const std::vector<RigidBodySetting>& settings) {
    if (!body)
        return;
    for (const RigidBodySetting& setting : settings)
        RigidBodySetting::set_setting(body, setting);
}

void RigidBodySettingsApplier::apply_temporary_setting(engine::Rigidbody* body,
                                                       const RigidBodySetting& setting, float duration) {
    if (!body)
        return;
    RigidBodySettingsApplier* applier = Instance();
    if (!applier) {
        engine::Log::Warning("No rigid body settings applier: temporary setting not applied");
        return;
    }
    applier->StartCoroutine(applier->apply_setting_temporarily_routine(body, setting, duration));
}

void RigidBodySettingsApplier::end_temporary_settings(engine::Rigidbody* body) {
    RigidBodySettingsApplier* applier = Instance();
    if (!body || !applier)
        return;
    auto& records = applier->m_records;
    for (const Record& record : records)
        if (record.body.get() == body && record.original)
            RigidBodySetting::set_setting(body, *record.original);
    // The routines still waiting find no record when they end, so they change nothing.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [body](const Record& r) { return !r.body || r.body.get() == body; }),
                  records.end());
}

// Parameters are taken by value because the coroutine outlives the caller's arguments; the body is
// a handle, so it can be found gone after the wait.
engine::Routine RigidBodySettingsApplier::apply_setting_temporarily_routine(
    engine::Handle<engine::Rigidbody> body, RigidBodySetting setting, float duration) {
    const int id = BeginTemporary(body.get(), setting);
    co_await engine::WaitForSeconds{duration};
    EndTemporary(body.get(), setting.Type(), id);
}

int RigidBodySettingsApplier::BeginTemporary(engine::Rigidbody* body, const RigidBodySetting& setting) {
    DropRecordsOfGoneBodies();
    if (!body)
        return 0;
    std::optional<RigidBodySetting> before = RigidBodySetting::get_setting(body, setting.Type());
    if (!RigidBodySetting::set_setting(body, setting))
        return 0;  // nothing changed, so there is nothing to put back
    // An existing record keeps its own original and `before` is dropped: with mass 1 and temporary
    // masses 5 and then 8, the second read gives 5, but 1 is what must come back in the end.
    Record* record = FindRecord(body, setting.Type());
    if (!record) {
        m_records.push_back({body, setting.Type(), std::move(before), {}});
        record = &m_records.back();
    }
    // Ids count up from 1, which leaves 0 to mean that nothing began.
    const int id = m_next_id++;
    record->running.push_back({id, setting.Value()});
    return id;
}

void RigidBodySettingsApplier::EndTemporary(engine::Rigidbody* body, RigidBodySetting::SettingType type,
                                            int id) {
    DropRecordsOfGoneBodies();  // a body that is gone is left alone
    Record* record = body && id != 0 ? FindRecord(body, type) : nullptr;
    if (!record)
        return;
    auto& running = record->running;
    running.erase(
        std::remove_if(running.begin(), running.end(), [id](const Running& r) { return r.id == id; }),
        running.end());
    // With 5 and then 8 running, the end of 8 puts 5 back, while the end of 5 sets 8 again.
    if (!running.empty()) {
        RigidBodySetting::set_setting(body, RigidBodySetting(type, running.back().value));
        return;
    }
    if (record->original)
        RigidBodySetting::set_setting(body, *record->original);
    // The original lives inside the record, so erasing comes after restoring; `record` must not be
    // used once the erase has run.
    const auto index = record - m_records.data();
    m_records.erase(m_records.begin() + index);
}

RigidBodySettingsApplier::Record* RigidBodySettingsApplier::FindRecord(const engine::Rigidbody* body,
                                                                       RigidBodySetting::SettingType type) {
    for (Record& record : m_records)
        if (record.type == type && record.body.get() == body)
            return &record;
    return nullptr;
}

void RigidBodySettingsApplier::DropRecordsOfGoneBodies() {
    m_records.erase(
        std::remove_if(m_records.begin(), m_records.end(), [](const Record& r) { return !r.body; }),
        m_records.end());
}

// Records of gone bodies can linger until a later call drops them, so they are skipped in the
// count.
int RigidBodySettingsApplier::RunningTemporarySettings() const {
    int count = 0;
    for (const Record& record : m_records)
        if (record.body)
            count += static_cast<int>(record.running.size());
    return count;
}
