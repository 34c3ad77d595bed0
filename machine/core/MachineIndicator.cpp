/*
 * Turns a fraction into a number of lit segments and runs the blink that follows a nearly full
 * value. Each reported fraction is cached, then converted to a count; a rising count is tweened
 * through displayValue, from which the segments and decorations are redrawn. While the blink runs,
 * new fractions are only cached, and Update ends the blink on real time and shows the latest one.
 */
#include "machine/core/MachineIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"

void MachineIndicator::UpdateProgressIndicator(float percent) {
    // Stored before the early return, so a fraction that arrives during the blink is not lost.
    cachedPercent = percent;
    if (isPlayingCompleteAnimation)
        return;
    UpdateProgress(percent);
    if (percent >= 0.99f)
        PlayCompleteAnimation();
}

void MachineIndicator::UpdateProgress(float percent) {
    // A fraction that is not a number shows nothing rather than an undefined segment count.
    const float fraction = std::isfinite(percent) ? std::clamp(percent, 0.0f, 1.0f) : 0.0f;
    // With 10 segments, 0.25 gives 2.5 and lights 2; with 6 segments it gives 1.5 and also lights
    // 2.
    SetIndictorProgress(
        static_cast<int>(engine::Mathf::Round(static_cast<float>(SegmentCount()) * fraction)));
}

void MachineIndicator::SetIndictorProgress(int availableAmount) {
    // A running rise would otherwise keep writing its higher values over this one.
    StopTween();
    if (availableAmount < displayValue) {
        displayValue = availableAmount;
        SetIndictor();
        return;
    }
    // The cap shortens the time, not the rise: going from 2 to 10 takes 6 * 0.1 = 0.6 s but still
    // ends at 10.
    const int steps = std::clamp(availableAmount - displayValue, 0, MAX_TWEENED_SEGMENTS);
    if (steps == 0) {
        displayValue = availableAmount;
        SetIndictor();
        return;
    }
    engine::Handle<MachineIndicator> self(this);
    auto tween = engine::Tweens::To<int>([self] { return self.get() ? self.get()->displayValue : 0; },
                                         [self](const int& value) {
                                             if (MachineIndicator* indicator = self.get()) {
                                                 indicator->displayValue = value;
                                                 indicator->SetIndictor();
                                             }
                                         },
                                         availableAmount, static_cast<float>(steps) * SEGMENT_TWEEN_SECONDS);
    tween->SetEase(engine::Ease::Linear);
    tween->SetUpdate(true);
    tween->SetTarget(this);
    m_progress_tween = tween;
}

void MachineIndicator::SetIndictor() {
    for (int i = 0; i < SegmentCount(); ++i) {
        const bool lit = i < displayValue;
        if (engine::Renderer* renderer = progressIndicator[static_cast<size_t>(i)].get())
            renderer->set_sharedMaterial(lit ? activeMaterial : deactiveMaterial);
        // The decoration list may be shorter than the segment list; segments beyond its end have
        // none to switch.
        if (static_cast<size_t>(i) < decoration.size())
            if (engine::GameObject* deco = decoration[static_cast<size_t>(i)].get())
                deco->SetActive(lit);
    }
}

void MachineIndicator::PlayCompleteAnimation() {
    isPlayingCompleteAnimation = true;
    if (lightMaterial) {
        std::shared_ptr<engine::Material> material = lightMaterial;
        auto blink = engine::Tweens::To<engine::Color>(
            [material] { return material->color(); },
            [material](const engine::Color& c) { material->set_color(c); }, engine::Color::black(), 0.25f);
        // The blink does not end by itself; Update or OnDestroy has to kill it.
        blink->SetLoops(-1, engine::LoopType::Restart);
        blink->SetUpdate(true);
        blink->SetTarget(this);
        completeBlink = blink;
    }
    if (Machine* machine = MachineManager::CurrentMachine())
        machine->PlayIndicatorAudio();
    completeAnimationStartTime = engine::Time::realtimeSinceStartup();
}

void MachineIndicator::Update() {
    if (!isPlayingCompleteAnimation ||
        engine::Time::realtimeSinceStartup() - completeAnimationStartTime <= COMPLTE_ANIMATION_DURATION)
        return;
    // The blinking flag is still set here, so a fraction reported during this reset is only cached
    // and then shown by the last line.
    if (indicatorType == IndicatorType::Special)
        if (Machine* machine = MachineManager::CurrentMachine())
            machine->ResetSpecialSpawnIndicator();
    if (completeBlink) {
        completeBlink->Kill(false);
        completeBlink.reset();
    }
    // Killing the blink leaves the colour wherever the fade towards black had got to, so white is
    // restored explicitly.
    if (lightMaterial)
        lightMaterial->set_color(engine::Color::white());
    isPlayingCompleteAnimation = false;
    // Going through UpdateProgressIndicator instead would start the blink again whenever the
    // cached fraction is still 0.99 or more.
    UpdateProgress(cachedPercent);
}

void MachineIndicator::StopTween() {
    if (m_progress_tween) {
        m_progress_tween->Kill(false);
        m_progress_tween.reset();
    }
}

void MachineIndicator::OnDestroy() {
    StopTween();
    if (completeBlink)
        completeBlink->Kill(false);
}
