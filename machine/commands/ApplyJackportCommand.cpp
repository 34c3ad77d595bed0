#include "machine/commands/ApplyJackportCommand.h"

#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/themes/MachineThemeController.h"

void ApplyJackportCommand::OnBoostStarted() {
    if (MachineThemeController* themes = MachineThemeController::OfMachine(MachineManager::CurrentMachine()))
        themes->ShowJackportEffect();
}
