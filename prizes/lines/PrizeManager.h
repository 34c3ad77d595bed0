#pragma once
#include <string>
#include "app/modules/Module.h"

#include "machine/core/MachineManager.h"

class ItemCollectable;
class Machine;
/// The prize item system.
class PrizeManager : public Module<PrizeManager> {
    DECLARE_COMPONENT(PrizeManager)
public:
    void collect_item(ItemCollectable*) {}
    void gutter_item(ItemCollectable*) {}
    void discard_item(ItemCollectable*) {}
    ItemCollectable* create_item(const std::string&, const std::string&, bool) { return nullptr; }
    bool HasSpawnedBefore() const { return false; }

protected:
    void AttemptToInitialize() override {
        MachineManager::onPostMachineSetEvent.Add(this, &PrizeManager::OnPostMachineSet);
    }

private:
    void OnPostMachineSet(Machine*, std::string) {}
};
