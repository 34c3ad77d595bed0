/*
 * Copies the followed transform's world position, so the two may have different parents.
 */
#include "app/tutorials/TutorialAnchor.h"

void TutorialAnchor::Snap() {
    if (const engine::Transform* target = follow.get())
        transform()->set_position(target->position());
}
