/*
 * Places a chest's 3D model under a UI anchor and switches it between normal and clipping
 * materials. Show and ShowNormal both work through Place and differ in the chest states and the
 * clip flag they pass; Hide and Unclip switch the materials back. The class has no state of its
 * own: the material pairs live on the model, in the ClipController that ClipOf fills on first use.
 */
#include "daily/quests/QuestChestView.h"

#include <map>
#include <memory>

#include "app/gui/ClipController.h"
#include "engine/render/ClipRange.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "rewards/chests/Chest.h"
#include "rewards/chests/ChestDisplay.h"

namespace {

void Place(ChestDisplay* display, engine::Transform* anchor, ChestState state, bool complete, bool clipped) {
    engine::GameObject* model = display->gameObject();
    // A model already under the anchor is not parented again. With a null anchor it stays under
    // its present parent, but its local transform is still reset.
    if (anchor && model->transform()->parent() != anchor)
        model->transform()->SetParent(anchor, false);
    model->transform()->set_localPosition(engine::Vector3::zero());
    model->transform()->set_localRotation(engine::Quaternion::identity());
    model->transform()->set_localScale(engine::Vector3::one());
    model->SetLayerRecursively(QuestChestView::kUiModelLayer);
    if (ClipController* clip = QuestChestView::ClipOf(*display))
        clip->SetState(clipped);
    model->SetActive(true);
    display->SetChestState(state);
    if (complete)
        display->PlayCompleteChestAnimation();
    else
        display->PlayInProgressChestAnimation();
}

/// The normal materials back (a model that never clipped has no controller to switch).
void UseNormalMaterials(engine::GameObject* model) {
    if (ClipController* clip = model ? model->GetComponent<ClipController>() : nullptr)
        clip->SetState(false);
}

}  // namespace

ClipController* QuestChestView::ClipOf(ChestDisplay& display) {
    engine::GameObject* model = display.gameObject();
    ClipController* clip = model->GetComponent<ClipController>();
    if (!clip)
        clip = model->AddComponent<ClipController>();
    // Filled states are reused, since a second pass would list the renderers twice. A model
    // without any material keeps an empty list and is searched again on the next call.
    if (!clip->meshStates.empty())
        return clip;
    // One clipping copy per material of the model, shared by the renderers that share the material
    // (every variant, shown or not: the state decides which is active).
    std::map<const engine::Material*, std::shared_ptr<engine::Material>> copies;
    for (engine::MeshRenderer* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        std::shared_ptr<engine::Material> normal = renderer->sharedMaterial();
        if (!normal)
            continue;
        // Indexing the map creates an empty entry for a material seen for the first time, so a
        // null here means no copy yet. Three renderers sharing one material and a fourth with its
        // own give four meshStates entries but two copies.
        std::shared_ptr<engine::Material>& copy = copies[normal.get()];
        if (!copy) {
            copy = std::make_shared<engine::Material>(*normal);
            // Clipping is turned on in the copy alone; the shared original stays as it is for
            // whatever else draws with it.
            engine::ClipRange::SetClips(*copy, true);
        }
        clip->meshStates.push_back({renderer, normal, copy});
    }
    return clip;
}

void QuestChestView::Show(Chest* chest, engine::Transform* anchor, bool open, bool complete, bool clipped) {
    if (ChestDisplay* display = chest ? chest->ChestObject() : nullptr)
        Place(display, anchor, open ? ChestState::ClipOpen : ChestState::ClipClose, complete, clipped);
}

// Passing false for the clip flag also brings back the normal materials of a model that was last
// shown clipped in a row.
void QuestChestView::ShowNormal(Chest* chest, engine::Transform* anchor, bool open, bool complete) {
    if (ChestDisplay* display = chest ? chest->ChestObject() : nullptr)
        Place(display, anchor, open ? ChestState::NormalOpen : ChestState::NormalClose, complete, false);
}

void QuestChestView::Hide(Chest* chest) {
    if (ChestDisplay* display = chest ? chest->ChestObject() : nullptr) {
        UseNormalMaterials(display->gameObject());
        display->gameObject()->SetActive(false);
    }
}

void QuestChestView::Unclip(Chest* chest) {
    if (ChestDisplay* display = chest ? chest->ChestObject() : nullptr)
        UseNormalMaterials(display->gameObject());
}

void QuestChestView::Reset(Chest* chest) {
    if (ChestDisplay* display = chest ? chest->ChestObject() : nullptr)
        display->Reset();
}

engine::GameObject* QuestChestView::MakeCopy(Chest* chest, engine::Transform* anchor, int layer) {
    ChestDisplay* display = chest ? chest->ChestObject() : nullptr;
    engine::Scene* scene = display ? display->gameObject()->scene() : nullptr;
    // Callers must expect null when the chest has no model, the model is in no scene or there is
    // no anchor. No pointer to the copy is kept here, so the caller needs the result to remove it
    // later.
    if (!scene || !anchor)
        return nullptr;
    engine::GameObject* copy = scene->Instantiate(display->gameObject(), anchor);
    if (!copy)
        return nullptr;
    // The original may be cut to the quest list right now; the copy stands on the HUD, uncut.
    UseNormalMaterials(copy);
    copy->transform()->set_localPosition(engine::Vector3::zero());
    copy->transform()->set_localRotation(engine::Quaternion::identity());
    copy->transform()->set_localScale(engine::Vector3::one());
    copy->SetLayerRecursively(layer);
    // The original may have been hidden by Hide; the copy has to show regardless.
    copy->SetActive(true);
    if (ChestDisplay* shown = copy->GetComponent<ChestDisplay>()) {
        shown->SetChestState(ChestState::NormalClose);
        shown->PlayCompleteChestAnimation();
    }
    return copy;
}
