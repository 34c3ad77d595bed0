/*
 * Keeps one hub per item system, shared with whoever registered it.
 */
#pragma once
#include <map>
#include <memory>

#include "app/MSingletonNormal.h"
#include "machine/ItemInterface.h"
#include "machine/SystemType.h"

/// Routes collected, guttered and discarded items to the hub of their item system.
class ItemCollector {
public:
    static ItemCollector* Instance() { return MSingletonNormal<ItemCollector>::Instance(); }

    // Registering a type again replaces its hub, which may destroy the old one.
    void add_interface(SystemType type, std::shared_ptr<ItemInterface> hub) {
        m_interfaces[type] = std::move(hub);
    }
    // Null for an unregistered type; the caller gets no ownership.
    ItemInterface* get_interface(SystemType type) const {
        auto it = m_interfaces.find(type);
        return it == m_interfaces.end() ? nullptr : it->second.get();
    }
    size_t interface_count() const { return m_interfaces.size(); }

private:
    std::map<SystemType, std::shared_ptr<ItemInterface>> m_interfaces;
};
