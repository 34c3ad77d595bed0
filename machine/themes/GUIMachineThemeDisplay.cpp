/*
 * Finds the widgets of a theme panel by child name and fills them with a theme's drawing, required
 * level and lock state. Initialize has to run before UpdateDisplay, which skips each widget that
 * was not bound.
 */
#include "machine/themes/GUIMachineThemeDisplay.h"

#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/themes/MachineThemeController.h"

void GUIMachineThemeDisplay::Initialize(engine::GameObject* target) {
    if (!target)
        return;
    if (engine::Transform* t = target->transform()->Find("drawing"))
        m_Tex_Theme = t->gameObject()->GetComponent<engine::UITexture>();
    m_Trans_Lock = target->transform()->Find("lock");
    if (engine::Transform* t = target->transform()->Find("unlockLevel"))
        m_Label_UnlockLevel = t->gameObject()->GetComponent<engine::UILabel>();
}

void GUIMachineThemeDisplay::UpdateDisplay(const MachineThemeData& machineTheme, bool isLocked) {
    // The drawing comes from the current machine's theme controller; without one the picture keeps
    // its previous texture.
    if (engine::UITexture* picture = m_Tex_Theme.get())
        if (MachineThemeController* themes =
                MachineThemeController::OfMachine(MachineManager::CurrentMachine()))
            picture->set_mainTexture(themes->GetThemeDrawing(machineTheme.id));
    if (engine::UILabel* label = m_Label_UnlockLevel.get())
        label->set_text("Required level " + std::to_string(machineTheme.unlock_level));
    // The whole lock object is switched, including its children.
    if (engine::Transform* lock = m_Trans_Lock.get())
        lock->gameObject()->SetActive(isLocked);
}
