#include "hud/dialogs/ExitDialog.h"

#include "app/host/Platform.h"

void ExitDialog::Show() {
    ShowInternal(nullptr);
    Platform::ShowAdsBanner();
}
