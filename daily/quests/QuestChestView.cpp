#include "daily/quests/QuestChestView.h"

#include "rewards/chests/Chest.h"
#include "rewards/chests/ChestDisplay.h"

namespace {

/// Object layer of 3D models shown inside the UI.
constexpr int kUiModelLayer = 18;

void Place(ChestDisplay* display, engine::Transform* anchor, ChestState state, bool complete) {
    engine::GameObject* model = display->gameObject();
    if (anchor && model->transform()->parent() != anchor)
        model->transform()->SetParent(anchor, false);
    model->transform()->set_localPosition(engine::Vector3::zero());
    model->transform()->set_localRotation(engine::Quaternion::identity());
    model->transform()->set_localScale(engine::Vector3::one());
    model->SetLayerRecursively(kUiModelLayer);
    model->SetActive(true);
    display->SetChestState(state);
    if (complete)
        display->PlayCompleteChestAnimation();
    else
        display->PlayInProgressChestAnimation();
}

}  // namespace

void QuestChestView::Show(Chest* chest, engine::Transform* anchor, bool open, bool complete) {
    if (ChestDisplay* display = chest ? chest->ChestObject() : nullptr)
        Place(display, anchor, open ? ChestState::ClipOpen : ChestState::ClipClose, complete);
}

void QuestChestView::ShowNormal(Chest* chest, engine::Transform* anchor, bool open, bool complete) {
    if (ChestDisplay* display = chest ? chest->ChestObject() : nullptr)
        Place(display, anchor, open ? ChestState::NormalOpen : ChestState::NormalClose, complete);
}

void QuestChestView::Hide(Chest* chest) {
    if (ChestDisplay* display = chest ? chest->ChestObject() : nullptr)
        display->gameObject()->SetActive(false);
}

void QuestChestView::Reset(Chest* chest) {
    if (ChestDisplay* display = chest ? chest->ChestObject() : nullptr)
        display->Reset();
}

engine::GameObject* QuestChestView::MakeCopy(Chest*, engine::Transform*) {
    // The pop-out shows its chest picture: a live copy of a display model would bring the model's
    // colliders into the physics world beside the machine while it stays on the HUD.
    return nullptr;
}
