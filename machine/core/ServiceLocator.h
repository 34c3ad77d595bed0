#pragma once
#include <memory>

#include "app/modules/Module.h"
#include "machine/commands/SequenceCommandInvoker.h"

/// The celebration-command service.
class ServiceLocator : public Module<ServiceLocator> {
    DECLARE_COMPONENT(ServiceLocator)
public:
    /// The invoker, or null while no service exists.
    static ::SequenceCommandInvoker* SequenceCommandInvoker() {
        ServiceLocator* self = Instance();
        return self ? self->m_invoker.get() : nullptr;
    }

protected:
    void AttemptToInitialize() override { m_invoker = std::make_shared<::SequenceCommandInvoker>(); }

private:
    std::shared_ptr<::SequenceCommandInvoker> m_invoker;
};
