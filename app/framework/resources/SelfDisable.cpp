/*
 * Tracks an object's lifetime from Start and deactivates it once CheckTimeDead finds the time is
 * up, keeping the in-use flag in step with the active state.
 */
#include "app/framework/resources/SelfDisable.h"

#include "app/framework/helpers/GameHelper.h"

void SelfDisable::Start() {
    startTime = engine::Time::time();
}

void SelfDisable::CheckTimeDead() {
    // Strictly greater: started at 10 with a limit of 2, it survives at 12.
    if (engine::Time::time() - startTime > destoryTime)
        SetDead();
}

void SelfDisable::ResetPosition(const engine::Vector3& position) {
    transform()->set_position(position);
}

void SelfDisable::Initialize(const engine::Vector3&, float, float) {}

void SelfDisable::SetDead() {
    isUsing = false;
    GameHelper::SetActive(gameObject(), false);
}

void SelfDisable::SetActive() {
    isUsing = true;
    GameHelper::SetActive(gameObject(), true);
}
