#pragma once
#include "app/modules/MSingletonComponent.h"

/// Base of every manager: set-up and tear-down hooks that run at most once each. The flag is set after
/// the hook returns, so a throwing hook leaves the module uninitialised and a later call retries.
template <class T>
class Module : public MSingletonComponent<T> {
public:
    bool IsInitialized() const { return m_is_initialized; }
    bool IsActuated() const { return m_is_actuated; }

    void Initialize() {
        if (m_is_initialized)
            return;
        AttemptToInitialize();
        m_is_initialized = true;
    }
    void Teardown() {
        if (!m_is_initialized)
            return;
        AttemptToTeardown();
        m_is_initialized = false;
    }
    void Actuate() {
        if (m_is_actuated)
            return;
        AttemptToActuate();
        m_is_actuated = true;
    }
    void Deactuate() {
        if (!m_is_actuated)
            return;
        AttemptToDeactuate();
        m_is_actuated = false;
    }

protected:
    virtual void AttemptToInitialize() {}
    virtual void AttemptToTeardown() {}
    virtual void AttemptToActuate() {}
    virtual void AttemptToDeactuate() {}

private:
    bool m_is_initialized = false;
    bool m_is_actuated = false;
};
