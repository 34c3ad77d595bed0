/*
 * Moves the reward box between interface anchors and flies prize models into and out of its slots.
 * The two Prepare methods move the box at once, while the two Back methods re-parent it and finish
 * from a timer in m_delayed_move, which all four cancel before starting their own move. A Back
 * method changes currentState only when its timer fires. prizeDic holds handles to the displayed
 * models by prize id: AddPrizeToDisplay appends to it and RemovePrize takes from the front.
 */
#include "rewards/delivery/RewardBoxManager.h"

#include <stdexcept>

#include "app/framework/resources/SpawnPoolManager.h"
#include "app/gui/GUIManager.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"

namespace {

using engine::Ease;
using engine::Tweens;

// Sizes are relative to a slot's: a prize flies in at twice its slot size and shrinks into it.
constexpr float kDisplayScale = 2.0f;
constexpr float kFlySeconds = 0.8f;
constexpr float kRemoveSeconds = 0.5f;
// In front of the interface's plane, within the model camera's reach, while a prize flies.
constexpr float kFlyDepth = -90.0f;
constexpr float kRemoveDepth = -90.0f;

/// The uniform scale under `parent` that makes a model as large as it is under `slot`.
float SlotScale(const engine::Transform* slot, const engine::Transform* parent) {
    // A ratio of world x scales: a slot at 0.5 under a parent at 2 gives 0.25. A parent scale of 0
    // is replaced by 1 to avoid dividing by zero.
    const float own = parent ? parent->lossyScale().x : 1.0f;
    return slot->lossyScale().x / (own != 0.0f ? own : 1.0f);
}

void ResetLocals(engine::Transform* t) {
    t->set_localPosition({0, 0, 0});
    t->set_localRotation(engine::Quaternion::identity());
    t->set_localScale({1, 1, 1});
}

/// A jump: the local position moves to `to` along an arc `height` above the straight line.
void Jump(engine::Transform* t, const engine::Vector3& to, float height, float seconds,
          std::function<void()> done) {
    const engine::Vector3 from = t->localPosition();
    engine::Handle<engine::Transform> handle(t);
    auto tween = Tweens::To<float>(
        [] { return 0.0f; },
        [handle, from, to, height](float k) {
            // The term 4k(1 - k) is 0 at both ends and 1 halfway. With height 200 the model is 150
            // above the straight line at k = 0.25 and 200 at k = 0.5.
            if (engine::Transform* live = handle.get())
                live->set_localPosition(from + (to - from) * k +
                                        engine::Vector3{0, height * 4.0f * k * (1.0f - k), 0});
        },
        1.0f, seconds);
    // The tween itself knows only two callbacks; this ties it to the transform they move.
    tween->SetTarget(t);
    if (done)
        tween->OnComplete(std::move(done));
}

}  // namespace

void RewardBoxManager::AttemptToInitialize() {
    Machine* machine = MachineManager::CurrentMachine();
    // The spawn anchor is placed from the machine's reward-box point, so initialization without a
    // machine is an error and not a skipped step.
    if (!machine)
        throw std::logic_error("RewardBoxManager needs a current machine");
    currentState = RewardBoxState::None;
    m_spawn_point = machine->RewardBoxPosition();
    if (RewardBoxBehaviour* box = rewardBox.get(); box && defaultLocation.get()) {
        box->transform()->SetParent(defaultLocation.get(), false);
        ResetLocals(box->transform());
    }
    // The spawn anchor hangs over the machine's reward-box point, seen through the two cameras.
    GUIManager* gui = GUIManager::Instance();
    engine::Transform* spawn = spawnLocation.get();
    if (gui && spawn && spawn->parent()) {
        // The interface position is treated as local to the GUI manager, and TransformPoint turns
        // it into a world position. Moving the anchor's parent leaves the anchor's own local
        // offset as it is.
        engine::Vector3 ui = gui->WordToUiPosition(m_spawn_point);
        spawn->parent()->set_position(gui->transform()->TransformPoint(ui));
    }
}

void RewardBoxManager::MoveTo(engine::Transform* anchor, Ease ease) {
    RewardBoxBehaviour* box = rewardBox.get();
    if (!box || !anchor)
        return;
    engine::Transform* t = box->transform();
    // Re-parented keeping its pose, the box then travels onto its new anchor.
    t->SetParent(anchor, true);
    // Re-parenting with the pose kept can leave a local scale other than 1; this gives the box its
    // anchor's size at once, while position and turn are tweened.
    t->set_localScale({1, 1, 1});
    // Without this, an earlier journey would go on writing the pose against the new one. Both
    // tweens then end at local zero, exactly on the anchor.
    Tweens::Kill(t);
    Tweens::LocalMove(t, {0, 0, 0}, kMoveSeconds)->SetEase(ease);
    Tweens::LocalRotate(t, {0, 0, 0}, kMoveSeconds);
}

int RewardBoxManager::DisplayedCount(const std::string& prizeID) const {
    const auto it = prizeDic.find(prizeID);
    return it == prizeDic.end() ? 0 : static_cast<int>(it->second.size());
}

void RewardBoxManager::PrepareToCollect() {
    // A return still under way would undo this move half a second later.
    m_delayed_move.Cancel();
    RewardBoxBehaviour* box = rewardBox.get();
    // Only from None does the box enter from one unit above the collect anchor; from other states
    // it travels from where it is. The test has to come before currentState is overwritten.
    if (box && currentState == RewardBoxState::None && collectLocation.get())
        box->transform()->set_position(collectLocation->position() + engine::Vector3{0, 1, 0});
    currentState = RewardBoxState::CollectReward;
    MoveTo(collectLocation.get(), Ease::OutBack);
    if (box)
        box->PlayOpenForSpawn();
}

// Works in two steps: the box joins the hanging anchor now without visibly moving, and the actual
// journey and the closing of the lid begin kMoveSeconds later.
void RewardBoxManager::BackToHanging() {
    m_delayed_move.Cancel();
    RewardBoxBehaviour* box = rewardBox.get();
    if (box && hangingLocation.get())
        box->transform()->SetParent(hangingLocation.get(), true);
    m_delayed_move.Reset(GameTimers::After(this, kMoveSeconds, [this] {
        MoveTo(hangingLocation.get(), Ease::InBack);
        if (RewardBoxBehaviour* live = rewardBox.get())
            live->PlayCloseForSpawn();
        // Set as the journey starts, not as it ends: the tweens begun by MoveTo still need
        // kMoveSeconds to bring the box to its anchor.
        currentState = RewardBoxState::Hang;
    }));
}

void RewardBoxManager::PrepareToSpawn() {
    if (currentState == RewardBoxState::SpawnReward)
        return;
    m_delayed_move.Cancel();
    RewardBoxBehaviour* box = rewardBox.get();
    // From None the box also starts above the collect anchor here, although it then travels to the
    // spawn anchor.
    if (box && currentState == RewardBoxState::None && collectLocation.get())
        box->transform()->set_position(collectLocation->position() + engine::Vector3{0, 1, 0});
    currentState = RewardBoxState::SpawnReward;
    MoveTo(spawnLocation.get(), Ease::OutBounce);
    if (box)
        box->PlayOpenForSpawn();
}

void RewardBoxManager::BackToDefault() {
    m_delayed_move.Cancel();
    RewardBoxBehaviour* box = rewardBox.get();
    if (box && defaultLocation.get())
        box->transform()->SetParent(defaultLocation.get(), true);
    m_delayed_move.Reset(GameTimers::After(this, kMoveSeconds, [this] {
        MoveTo(defaultLocation.get(), Ease::InBack);
        if (RewardBoxBehaviour* live = rewardBox.get()) {
            live->PlayCloseForSpawn();
            live->transform()->set_localScale({1, 1, 1});
        }
        // Back in None, the next Prepare call makes the box enter from above the collect anchor
        // again.
        currentState = RewardBoxState::None;
    }));
}

void RewardBoxManager::AddPrizeToDisplay(const std::string& prizeID,
                                         const engine::GameObject* displayTemplate,
                                         const engine::Vector3& startPosition, int slotIndex,
                                         bool skipAnimation) {
    RewardBoxBehaviour* box = rewardBox.get();
    SpawnPoolManager* pools = SpawnPoolManager::Instance();
    if (!box || !pools || !displayTemplate)
        return;
    const auto& slots = box->EnterPosition();
    // The range is tested before the element is read, so four slots allow 0 to 3; a slot whose
    // transform is gone is refused too. No model has been spawned at this point, so returning
    // leaves nothing behind.
    if (slotIndex < 0 || slotIndex >= static_cast<int>(slots.size()) ||
        !slots[static_cast<size_t>(slotIndex)].get()) {
        engine::Log::Error("RewardBoxManager: the box has no slot " + std::to_string(slotIndex));
        return;
    }
    engine::Transform* slot = slots[static_cast<size_t>(slotIndex)].get();
    engine::GameObject* model = pools->Spawn(displayTemplate, true);
    if (!model)
        return;
    // A running clip could write the same transform that the tweens below drive.
    if (auto* animation = model->GetComponent<engine::Animation>())
        animation->set_enabled(false);
    model->SetLayerRecursively(GUIManager::MODEL_LAYER);
    engine::Transform* t = model->transform();
    t->SetParent(transform(), false);
    t->set_localEulerAngles({0, 180, 0});
    // During the flight the model hangs under this manager, so its slot size is converted to that
    // parent. A slot at 0.5 with the manager at 1 gives size 0.5 and a starting scale of 1.
    const float size = SlotScale(slot, transform());
    t->set_localScale(engine::Vector3{1, 1, 1} * (size * kDisplayScale));
    if (skipAnimation) {
        t->SetParent(slot, false);
        // Once under the slot, the slot's own scale applies, so a local scale of 1 is the same
        // size the flight ends with.
        t->set_localPosition({0, 0, 0});
        t->set_localScale({1, 1, 1});
    } else {
        t->set_localPosition({startPosition.x, startPosition.y, kFlyDepth});
        // Jump moves the local position, so the slot's world position is brought into this
        // manager's space first.
        const engine::Vector3 target = transform()->InverseTransformPoint(slot->position());
        Jump(t, target, 200.0f, kFlySeconds, nullptr);
        engine::Handle<engine::Transform> model_handle(t), slot_handle(slot);
        // The scale and the jump both last kFlySeconds, so the end of the scaling serves as the
        // landing. The handles cover a model or slot destroyed during the flight.
        Tweens::Scale(t, size, kFlySeconds)->OnComplete([model_handle, slot_handle] {
            engine::Transform* live = model_handle.get();
            engine::Transform* into = slot_handle.get();
            if (live && into) {
                live->SetParent(into, false);
                live->set_localPosition({0, 0, 0});
                live->set_localScale({1, 1, 1});
            }
        });
    }
    // Recorded at once, so DisplayedCount includes models that are still flying in.
    prizeDic[prizeID].emplace_back(model);
}

// Sends away the model displayed longest for this id. True means that one has left the box,
// although it reaches the pool only after its flight; false means that none was alive.
bool RewardBoxManager::RemovePrize(const std::string& prizeID, const engine::Vector3& worldTarget) {
    auto it = prizeDic.find(prizeID);
    if (it == prizeDic.end())
        return false;
    // Models destroyed with the scene meanwhile are skipped.
    std::erase_if(it->second, [](const engine::Handle<engine::GameObject>& m) { return !m.get(); });
    if (it->second.empty()) {
        prizeDic.erase(it);
        return false;
    }
    // Taken before the handle leaves the list. Erasing an emptied entry keeps the map to ids with
    // at least one stored model, and `it` may not be used after that.
    engine::GameObject* model = it->second.front().get();
    it->second.erase(it->second.begin());
    if (it->second.empty())
        prizeDic.erase(it);
    engine::Transform* t = model->transform();
    // Read before the re-parenting below, because the size is relative to the slot the model is
    // leaving.
    const engine::Transform* slot = t->parent();
    const float size = slot ? SlotScale(slot, transform()) : 1.0f;
    t->SetParent(transform(), true);
    t->set_localPosition({t->localPosition().x, t->localPosition().y, kRemoveDepth});
    Tweens::Scale(t, size * kDisplayScale, kRemoveSeconds);
    GUIManager* gui = GUIManager::Instance();
    // The result is used as a local position under this manager; without a GUI manager the given
    // point is used unconverted.
    engine::Vector3 target = gui ? gui->WordToUiPosition(worldTarget) : worldTarget;
    target.z = kRemoveDepth;
    engine::Handle<engine::GameObject> handle(model);
    // The model is despawned at the end of the arc, not at the start, so it stays visible on the
    // way. Both it and the pool manager are checked because either may be gone by then.
    Jump(t, target, 150.0f, kRemoveSeconds, [handle] {
        engine::GameObject* live = handle.get();
        if (SpawnPoolManager* pools = SpawnPoolManager::Instance(); live && pools)
            pools->Despawn(live);
    });
    return true;
}
