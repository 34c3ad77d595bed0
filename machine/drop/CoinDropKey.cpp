/*
 * Turns a key press into a simulated tap. The press looks up where the first drop zone of the
 * current machine appears on screen; if there is such a point, a touch begins and ends there in
 * the same update, and the drop itself is left to whatever handles touches.
 */
#include "machine/drop/CoinDropKey.h"

#include "app/framework/input/InputManager.h"
#include "app/gui/GUIManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/drop/CoinDropButton.h"

bool CoinDropKey::DropZoneCentre(engine::Vector2& screen) {
    Machine* machine = MachineManager::CurrentMachine();
    if (!machine || machine->coinDropButtons.empty())
        return false;
    const CoinDropButton* zone = machine->coinDropButtons.front().get();
    const engine::GameObject* front = zone ? zone->m_drop_zone_front.get() : nullptr;
    const engine::GameObject* back = zone ? zone->m_drop_zone_back.get() : nullptr;
    const engine::Camera* camera = GUIManager::MainCamera();
    if (!front || !back || !camera)
        return false;
    const engine::Vector3 middle = (front->transform()->position() + back->transform()->position()) * 0.5f;
    const engine::Vector3 point = camera->WorldToScreenPoint(middle);
    // A point behind the camera can still yield x and y values, so its depth is tested before they
    // are used as pixels.
    if (point.z <= camera->nearClipPlane)
        return false;
    screen = {point.x, point.y};
    return true;
}

void CoinDropKey::Update() {
    if (!engine::Input::GetKeyDown(key))
        return;
    engine::Vector2 screen;
    if (!DropZoneCentre(screen))
        return;
    // Both phases are sent, so the simulated finger does not stay down after the press.
    InputManager::simulate_touch(screen, TouchPhase::Began);
    InputManager::simulate_touch(screen, TouchPhase::Ended);
}
