#pragma once
#include "engine/core/Component.h"

/// Base of a component that an item on the field carries to save state of its own. The field save
/// calls it for every item with the item's identifier.
class Saveable : public engine::Component {
public:
    bool IsDataLoaded() const { return m_is_data_loaded; }

    virtual void save_instance_data(int identifier) = 0;
    virtual void load_instance_data(int identifier) = 0;

protected:
    bool m_is_data_loaded = false;
};
