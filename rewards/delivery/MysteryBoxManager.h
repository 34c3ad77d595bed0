#pragma once
#include <string>
#include "app/modules/Module.h"

#include "app/startup/GameShell.h"
#include "machine/activators/Active.h"
#include "machine/field/ItemCollectable.h"

class ItemCollectable;
/// The mystery-box item system.
class MysteryBoxManager : public Module<MysteryBoxManager> {
    DECLARE_COMPONENT(MysteryBoxManager)
public:
    /// Runs the box's collection activators and takes it off the field (its reward comes with the box's
    /// reward rows).
    void collect_item(ItemCollectable* item) {
        if (!item)
            return;
        Active::activate_all_activators(item, Active::TriggerType::OnCollection);
        engine::Object::Destroy(item->gameObject());
    }
    /// Runs the box's gutter activators and takes it off the field.
    void gutter_item(ItemCollectable* item) {
        if (!item)
            return;
        Active::activate_all_activators(item, Active::TriggerType::OnGutter);
        engine::Object::Destroy(item->gameObject());
    }
    void discard_item(ItemCollectable* item) {
        if (item)
            engine::Object::Destroy(item->gameObject());
    }
    ItemCollectable* create_item(const std::string&, const std::string&, bool) { return nullptr; }

protected:
    void AttemptToInitialize() override {
        GameShell::on_before_save_event.Add(this, &MysteryBoxManager::OnBeforeSave);
    }

private:
    void OnBeforeSave() {}
};
