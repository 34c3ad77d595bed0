/*
 * Holds the current machine and switches between the registered ones. A load checks that the
 * identifier is known, shuts the previous machine down, activates the matching record's instance
 * and then tells the listeners. The static lookups go through the module instance and fall back to
 * null, a fixed identifier or Invalid when there is no current machine.
 */
#include "machine/core/MachineManager.h"

#include "app/framework/resources/ResourceLoader.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"

Machine* MachineManager::CurrentMachine() {
    MachineManager* self = Instance();
    return self ? self->currentMachine.get() : nullptr;
}

std::string MachineManager::CurrentMachineIdentifier() {
    Machine* machine = CurrentMachine();
    return machine ? machine->Identifier() : UNLOADED_IDENTIFIER;
}

MachineNames MachineManager::CurrentMachineNameEnum() {
    Machine* machine = CurrentMachine();
    return machine ? machine->MachineNameEnum() : MachineNames::Invalid;
}

bool MachineManager::OnCreated() {
    // The event is bound only once the base module has accepted this instance.
    if (!Module<MachineManager>::OnCreated())
        return false;
    // Resource loaders that unload on a machine switch listen to this manager's close event.
    ResourceLoader::BindMachineClosedEvent(this, &onMachineCloseEvent);
    return true;
}

void MachineManager::AttemptToInitialize() {
    Module<MachineManager>::AttemptToInitialize();
    LoadMachine(DEFAULT_MACHINE, LOAD_SOURCE);
}

void MachineManager::LoadMachine(const std::string& machineID, const std::string& loadSource) {
    // Shutting the current machine down for an identifier that matches nothing would leave the
    // machine-set listeners re-initialising a machine whose field was already saved and discarded.
    if (!HasRecordFor(machineID)) {
        engine::Log::Error("No machine registered as " + machineID);
        return;
    }
    set_IsMachineLoaded(false);
    Coin::clear_coin_pool();
    // Loading the identifier of the current machine also passes through here: it is shut down
    // first, then the same instance is activated again.
    if (Machine* previous = currentMachine.get())
        previous->Shutdown();
    // Every matching record is activated in order; with several the last one is current.
    for (MachineData& record : machineDatas) {
        const Machine* machine_template = record.template_.get();
        if (!machine_template || machine_template->Identifier() != machineID)
            continue;
        if (Machine* instance = ActivateRecord(record))
            currentMachine = instance;
    }
    // Listeners are called before the loaded flag is set again, so they get the machine as an
    // argument and should not wait for the flag.
    onPostMachineSetEvent.Raise(currentMachine.get(), loadSource);
    set_IsMachineLoaded(HasCurrentMachine());
}

bool MachineManager::HasRecordFor(const std::string& machineID) const {
    for (const MachineData& record : machineDatas)
        if (const Machine* machine_template = record.template_.get();
            machine_template && machine_template->Identifier() == machineID)
            return true;
    return false;
}

Machine* MachineManager::ActivateRecord(MachineData& record) {
    // The instance is created on the first load and kept in its record, so later loads of this
    // machine reuse it.
    if (!record.physicalObject) {
        engine::Scene* scene = gameObject()->scene();
        if (!scene)
            return nullptr;
        record.physicalObject = scene->Instantiate(record.template_.get(), engine::Vector3::zero(),
                                                   engine::Quaternion::identity());
    }
    Machine* instance = record.physicalObject.get();
    if (instance)
        instance->gameObject()->SetActive(true);
    return instance;
}

void MachineManager::CloseMachine() {
    set_IsMachineLoaded(false);
    if (Machine* machine = currentMachine.get())
        machine->Shutdown();
    // Raised after the shutdown, so the loaders that unload on it do so once the machine has saved
    // and cleared its field.
    onMachineCloseEvent.Raise();
}

void MachineManager::ResetStatics() {
    // Static state outlives the manager instance, so a new run in the same process would otherwise
    // start with the old flag and listeners.
    s_is_machine_loaded = false;
    onPostMachineSetEvent.Clear();
    onMachineCloseEvent.Clear();
}
