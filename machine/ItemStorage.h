#pragma once
#include "app/Module.h"

class ItemCollectable;

/// The field save: the items on the field are written into and restored from the save record.
class ItemStorage : public Module<ItemStorage> {
    DECLARE_COMPONENT(ItemStorage)
public:
    void save_collectables_on_field() {}
    void load_collectables_on_field() {}
    void remove_item_collectable(ItemCollectable*) {}
};
