#include "machine/commands/ApplyJackportCommand.h"

void ApplyJackportCommand::OnBoostStarted() {}
