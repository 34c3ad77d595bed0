/*
 * Shows one of a chest's four variants and animates the model with tweens chosen by state name.
 * The play methods go through PlayNormal or PlayClip, which record the name and pass it to
 * Animate; that stops the root's running tweens and sets a starting pose before adding new ones.
 * The recorded name is how PlayOpen notices that the same opening is asked for twice in a row.
 */
#include "rewards/chests/ChestDisplay.h"

#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

constexpr float kLidSwingSeconds = 0.5f;
constexpr float kAppearSeconds = 0.45f;
constexpr float kOpenSeconds = 0.6f;
constexpr float kIdleSwaySeconds = 0.8f;

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get())
        go->SetActive(active);
}

bool IsActive(const engine::Handle<engine::Transform>& root) {
    const engine::Transform* t = root.get();
    // A root whose parent is switched off counts as inactive too.
    return t && t->gameObject()->activeInHierarchy();
}

}  // namespace

void ChestDisplay::SetChestState(ChestState state) {
    m_state = state;
    SetActive(clipClose, state == ChestState::ClipClose);
    SetActive(clipOpen, state == ChestState::ClipOpen);
    SetActive(normalClose, state == ChestState::NormalClose);
    SetActive(normalOpen, state == ChestState::NormalOpen);
    if (state != ChestState::ClipOpen)
        return;
    // The lid is put back to closed first, so setting ClipOpen twice swings it again from the
    // start, with the default angles from 0 to 80 degrees.
    if (engine::Transform* lid = clipOpenChestTop.get()) {
        Tweens::Kill(lid);
        lid->set_localEulerAngles(closeState);
        Tweens::LocalRotate(lid, openState, kLidSwingSeconds)->SetEase(Ease::OutBounce);
    }
}

void ChestDisplay::PlayChestAppearAnimation() {
    PlayNormal("Appear");
}

void ChestDisplay::PlayOpenChestAnimation_Normal() {
    PlayOpen("Open_01", true);
}

void ChestDisplay::PlayOpenChestAnimation_Special() {
    PlayOpen("Open_02", false);
}

void ChestDisplay::PlayOpen(const char* state, bool showDecoration) {
    // The normal opening shows the decoration and the special one hides it; a suitcase leaves it
    // as it is.
    if (!isSuitCase)
        SetActive(decoration_NC, showDecoration);
    if (m_normal_state != state) {
        PlayNormal(state);
        return;
    }
    // Already in that state: go through the idle state and open again one frame later, so the
    // animation restarts instead of being ignored.
    PlayNormal("Idle_DoNothing");
    // Drops a restart still waiting from an earlier call, so two quick calls end in one opening.
    m_restart.Stop();
    const std::string open = state;
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine, while captures would be gone with the temporary lambda when it resumes.
    m_restart = StartCoroutine([](ChestDisplay* self, std::string name) -> engine::Routine {
        co_await engine::NextFrame{};
        self->PlayNormal(name);
    }(this, open));
}

void ChestDisplay::PlayCompleteChestAnimation() {
    // The clip chest takes precedence when both roots are active. With neither active nothing
    // plays, and the recorded names stay as they were.
    if (IsActive(animatorClipChest))
        PlayClip("Idle_Complete");
    else if (IsActive(animatorNormalChest))
        PlayNormal("Idle_Complete");
}

void ChestDisplay::PlayInProgressChestAnimation() {
    if (IsActive(animatorClipChest))
        PlayClip("Idle_InProgress");
    else if (IsActive(animatorNormalChest))
        PlayNormal("Idle_InProgress");
}

void ChestDisplay::Reset() {
    if (!isSuitCase)
        SetActive(decoration_NC, true);
    for (engine::Transform* root : {animatorNormalChest.get(), animatorClipChest.get()}) {
        if (!root)
            continue;
        // The tween is stopped first, as it would otherwise overwrite the rotation on its next
        // step. The recorded state names are kept, so repeating the last opening after Reset takes
        // the restart path in PlayOpen.
        Tweens::Kill(root);
        root->set_localEulerAngles({0.0f, -180.0f, 0.0f});
    }
    if (engine::Transform* lid = normalCloseChestTop.get()) {
        Tweens::Kill(lid);
        lid->set_localEulerAngles(closeState);
    }
}

void ChestDisplay::ResetAnimation() {
    // The complete idle jumps to its end at once, then the in-progress idle plays.
    if (engine::Transform* root = animatorClipChest.get())
        Tweens::Kill(root);
    m_clip_state = "Idle_Complete";
    PlayClip("Idle_InProgress");
}

void ChestDisplay::PlayScratchOffAnimation(const std::string& state) {
    PlayNormal(state);
}

void ChestDisplay::ResetScratchOffAnimation() {
    if (m_normal_state.empty())
        return;
    if (engine::Transform* root = animatorNormalChest.get())
        Tweens::Kill(root);
    // With the name cleared, the next opening plays directly instead of passing through the idle
    // state.
    m_normal_state.clear();
}

void ChestDisplay::PrepareSuitcaseForPerspectiveDisplay() {
    if (isSuitCase)
        ScaleVariants(kSuitcasePerspectiveScale);
}

void ChestDisplay::ResetSuitcaseProperty() {
    if (isSuitCase)
        ScaleVariants(kSuitcaseScale);
}

void ChestDisplay::ScaleVariants(float scale) {
    for (const auto* variant : {&clipClose, &clipOpen, &normalClose, &normalOpen})
        if (engine::GameObject* go = variant->get())
            go->transform()->set_localScale({scale, scale, scale});
}

void ChestDisplay::PlayNormal(const std::string& state) {
    m_normal_state = state;
    Animate(animatorNormalChest.get(), state, VariantScale());
    // A prefix test: any name starting with "Open_" swings the lid, while Animate knows only
    // Open_01 and Open_02 and lets the root rest for others. Other states do not touch the lid, so
    // it stays open until Reset or the next opening.
    if (engine::Transform* lid = normalCloseChestTop.get(); lid && state.rfind("Open_", 0) == 0) {
        Tweens::Kill(lid);
        lid->set_localEulerAngles(closeState);
        Tweens::LocalRotate(lid, openState, kOpenSeconds)->SetEase(Ease::OutBounce);
    }
}

void ChestDisplay::PlayClip(const std::string& state) {
    m_clip_state = state;
    Animate(animatorClipChest.get(), state, VariantScale());
}

float ChestDisplay::VariantScale() const {
    // One variant stands for all four, since ScaleVariants gives them the same scale; without it
    // the unit is 1.
    const engine::GameObject* variant = normalClose.get();
    return variant ? variant->transform()->localScale().x : 1.0f;
}

void ChestDisplay::Animate(engine::Transform* root, const std::string& state, float unit) {
    if (!root)
        return;
    Tweens::Kill(root);
    const Vector3 rest{0.0f, -180.0f, 0.0f};
    root->set_localEulerAngles(rest);
    // A hop cut short would otherwise leave the root above its place.
    root->set_localPosition({0.0f, 0.0f, 0.0f});
    if (state == "Appear") {
        root->set_localScale({0.01f, 0.01f, 0.01f});
        Tweens::Scale(root, 1.0f, kAppearSeconds)->SetEase(Ease::OutBack);
    } else if (state == "Open_01" || state == "Open_02") {
        // An appearance cut short leaves the root smaller than 1, so the other states set the full
        // scale themselves.
        root->set_localScale({1.0f, 1.0f, 1.0f});
        // A hop while the lid swings (in chest units: a fraction of the chest's own size); the special
        // opening also spins once.
        const float hop = (state == "Open_02" ? 0.35f : 0.2f) * unit;
        // At suitcase scale 220 the normal hop is 44 units and the special one 77. Two yoyo loops
        // of 0.3 seconds go up and back down, ending together with the lid's 0.6 seconds.
        Tweens::LocalMoveY(root, hop, kOpenSeconds * 0.5f)
            ->SetEase(Ease::OutQuad)
            .SetLoops(2, engine::LoopType::Yoyo);
        // Turns from -180 to 180 degrees about y, a full circle that ends facing the same way.
        if (state == "Open_02")
            Tweens::LocalRotate(root, rest + Vector3{0.0f, 360.0f, 0.0f}, kOpenSeconds)
                ->SetEase(Ease::OutCubic);
    } else if (state == "Idle_Complete") {
        // Ready to claim: a steady sway.
        root->set_localScale({1.0f, 1.0f, 1.0f});
        // Starting at one end lets the yoyo swing evenly between -6 and 6 degrees. It loops
        // without end, so it runs until something kills the root's tweens.
        root->set_localEulerAngles(rest + Vector3{0.0f, 0.0f, -6.0f});
        Tweens::LocalRotate(root, rest + Vector3{0.0f, 0.0f, 6.0f}, kIdleSwaySeconds)
            ->SetEase(Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        // "Idle_InProgress", "Idle_DoNothing" and any other state rest.
        root->set_localScale({1.0f, 1.0f, 1.0f});
    }
}

void ChestDisplay::OnDestroy() {
    // The waiting routine holds a plain pointer to this display and must not resume once it is
    // gone.
    m_restart.Stop();
}
