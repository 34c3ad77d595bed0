#pragma once
#include <memory>

#include "app/modules/Module.h"
#include "machine/commands/SequenceCommandInvoker.h"

/// The celebration-command service: owns the queue and runs its step every frame.
class ServiceLocator : public Module<ServiceLocator> {
    DECLARE_COMPONENT(ServiceLocator)
public:
    /// The invoker, or null while no service exists.
    static ::SequenceCommandInvoker* SequenceCommandInvoker() {
        ServiceLocator* self = Instance();
        return self ? self->m_invoker.get() : nullptr;
    }

    void Update() override {
        if (m_invoker)
            m_invoker->Update();
    }

protected:
    void AttemptToInitialize() override {
        m_invoker = std::make_shared<::SequenceCommandInvoker>();
        m_invoker->Initialize();
    }

private:
    std::shared_ptr<::SequenceCommandInvoker> m_invoker;
};
