#pragma once
#include <string>

#include "app/Module.h"

class Machine;

/// The machine registry: loads the machine "Tolvane" at start-up and announces it.
class MachineManager : public Module<MachineManager> {
    DECLARE_COMPONENT(MachineManager)
public:
    static constexpr const char* DEFAULT_MACHINE = "Tolvane";
    static constexpr const char* LOAD_SOURCE = "Load";

    /// Raised with the machine and the load source when a machine becomes current.
    static inline engine::Event<Machine*, std::string> onPostMachineSetEvent;

    static Machine* CurrentMachine();
    static bool HasCurrentMachine() { return CurrentMachine() != nullptr; }

    void LoadMachine(const std::string& name, const std::string& load_source);

protected:
    void AttemptToInitialize() override { LoadMachine(DEFAULT_MACHINE, LOAD_SOURCE); }

private:
    engine::Handle<Machine> m_current_machine;
};
