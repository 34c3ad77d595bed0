#pragma once
#include <string>
#include "app/modules/Module.h"

#include "machine/core/MachineManager.h"
#include "machine/field/ItemCollectable.h"

class ItemCollectable;
class Machine;
/// The prize item system.
class PrizeManager : public Module<PrizeManager> {
    DECLARE_COMPONENT(PrizeManager)
public:
    // Until the prize lines exist, a prize the collector has delisted leaves the field at once, so no
    // untracked body stays behind on the board.
    void collect_item(ItemCollectable* item) { RemoveFromField(item); }
    void gutter_item(ItemCollectable* item) { RemoveFromField(item); }
    void discard_item(ItemCollectable* item) { RemoveFromField(item); }
    ItemCollectable* create_item(const std::string&, const std::string&, bool) { return nullptr; }
    bool HasSpawnedBefore() const { return false; }

protected:
    void AttemptToInitialize() override {
        MachineManager::onPostMachineSetEvent.Add(this, &PrizeManager::OnPostMachineSet);
    }

private:
    void OnPostMachineSet(Machine*, std::string) {}
    static void RemoveFromField(ItemCollectable* item) {
        if (item)
            engine::Object::Destroy(item->gameObject());
    }
};
