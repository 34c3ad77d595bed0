#pragma once
#include <string>
#include "app/modules/Module.h"

#include "app/startup/AppMain.h"

class ItemCollectable;
/// The mystery-box item system.
class MysteryBoxManager : public Module<MysteryBoxManager> {
    DECLARE_COMPONENT(MysteryBoxManager)
public:
    void collect_item(ItemCollectable*) {}
    void gutter_item(ItemCollectable*) {}
    void discard_item(ItemCollectable*) {}
    ItemCollectable* create_item(const std::string&, const std::string&, bool) { return nullptr; }

protected:
    void AttemptToInitialize() override {
        AppMain::on_before_save_event.Add(this, &MysteryBoxManager::OnBeforeSave);
    }

private:
    void OnBeforeSave() {}
};
