#pragma once

/// Installs the HUD's collect burst and gain text that the chest dialog shows its gains with.
void InstallChestDialogFlights();
