#pragma once

/// Installs the HUD's collect burst and gain text that the chest dialog shows its gains with, and the
/// main page's quest button it refreshes when it hides.
void InstallChestDialogFlights();
