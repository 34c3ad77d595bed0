#pragma once
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "machine/core/MachineNames.h"

class Machine;

/// The machine registry: instantiates the chosen machine from its template, makes it current and
/// announces it. Start-up loads the machine "Tolvane"; every other system reaches the machine in play
/// through the static accessors.
class MachineManager : public Module<MachineManager> {
    DECLARE_COMPONENT(MachineManager)
public:
    /// One registry record: the machine template a load matches by its identifier, and the
    /// instance made from it, kept for reuse.
    struct MachineData {
        std::string id;  // a label only; loads match the template's identifier
        engine::Handle<Machine> template_;
        engine::Handle<Machine> physicalObject;
    };

    static constexpr const char* DEFAULT_MACHINE = "Tolvane";
    static constexpr const char* LOAD_SOURCE = "Load";
    static constexpr const char* UNLOADED_IDENTIFIER = "Unloaded";

    /// Raised with the current machine and the load source after every load.
    static inline engine::Event<Machine*, std::string> onPostMachineSetEvent;
    /// Raised when the current machine closes.
    static inline engine::Event<> onMachineCloseEvent;

    /// The registry, in the order loads search it.
    std::vector<MachineData> machineDatas;

    /// The machine in play, or null.
    static Machine* CurrentMachine();
    static bool HasCurrentMachine() { return CurrentMachine() != nullptr; }
    /// The current machine's identifier, or "Unloaded" without one.
    static std::string CurrentMachineIdentifier();
    /// The current machine's `MachineNames` value, or Invalid without one.
    static MachineNames CurrentMachineNameEnum();
    /// Set once a load has finished with a current machine; false while the machine-set listeners
    /// run and after a close (the closed machine stays current).
    static bool IsMachineLoaded() { return s_is_machine_loaded; }
    static void set_IsMachineLoaded(bool loaded) { s_is_machine_loaded = loaded; }

    /// Shuts the current machine down, activates the registered machine `machineID` (instantiated
    /// at the world origin the first time) and raises `onPostMachineSetEvent(machine, loadSource)`.
    /// An identifier that no record carries is refused with a logged error and changes nothing.
    void LoadMachine(const std::string& machineID, const std::string& loadSource);
    /// Shuts the current machine down and raises `onMachineCloseEvent`; the machine stays current.
    void CloseMachine();

    /// Clears the flag and every listener (a new run in the same process).
    static void ResetStatics();

protected:
    bool OnCreated() override;
    void AttemptToInitialize() override;

private:
    bool HasRecordFor(const std::string& machineID) const;
    Machine* ActivateRecord(MachineData& record);

    engine::Handle<Machine> currentMachine;
    static inline bool s_is_machine_loaded = false;
};
