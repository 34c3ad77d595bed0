/*
 * Opens the dialog first, then asks for the banner ad.
 */
#include "hud/ExitDialog.h"

#include "app/Platform.h"

void ExitDialog::Show() {
    ShowInternal(nullptr);
    Platform::ShowAdsBanner();
}
