/*
 * Owns the scene, the routines and the systems, and drives them through one frame in a fixed
 * order: clocks, fixed steps, updates, late updates, rendering, then queued destruction. Scaled
 * time feeds the fixed-step accumulator, whose remainder carries over to the next frame. Engines
 * can nest: the newest becomes current and hands back to the previous one when it ends.
 */
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine()
    : m_routines(std::make_unique<RoutineScheduler>()), m_scene(std::make_unique<Scene>(m_routines.get())) {
    m_previous = g_current;
    g_current = this;
    Time::Bind(&m_time);
}

Engine::~Engine() {
    // Cleared while the routines and systems still exist, because component teardown stops its
    // coroutines through the scene and its hooks may look up a system.
    m_scene->Clear();
    m_routines->StopAll();
    m_systems.clear();
    m_scene.reset();
    m_routines.reset();
    if (g_current == this) {
        g_current = m_previous;
        Time::Bind(m_previous ? &m_previous->m_time : nullptr);
    }
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::Frame(double real_delta_seconds) {
    if (real_delta_seconds < 0.0)
        real_delta_seconds = 0.0;
    TimeState& t = m_time;
    t.frame_count += 1;
    t.unscaled_delta_time = static_cast<float>(real_delta_seconds);
    t.unscaled_time += real_delta_seconds;
    t.realtime += real_delta_seconds;
    // The cap limits game time only: with a maximum of 0.1 and a scale of 0.5, a 0.4 s frame adds
    // 0.05 to time but 0.4 to unscaled time.
    const double capped = std::min(real_delta_seconds, static_cast<double>(t.maximum_delta_time));
    const double scaled = capped * t.time_scale;
    t.delta_time = static_cast<float>(scaled);
    t.time += scaled;

    for (auto& s : m_systems)
        s->BeginFrame();
    m_scene->RunStarts();
    m_fixed_accumulator += scaled;
    RunFixedSteps();
    // Run again so that components queued during the fixed steps get Start before their first
    // Update.
    m_scene->RunStarts();
    m_scene->RunUpdate();
    m_routines->ResumeFramePhase();
    for (auto& s : m_systems)
        s->AfterUpdate();
    m_scene->RunLateUpdate();
    for (auto& s : m_systems)
        s->Render();
    m_routines->ResumeEndOfFramePhase();
    for (auto& s : m_systems)
        s->EndFrame();
    m_scene->ProcessDestroys();
}

void Engine::RunFixedSteps() {
    TimeState& t = m_time;
    const double step = t.fixed_delta_time;
    // A tiny tolerance keeps float accumulation from dropping a step at exact multiples.
    while (m_fixed_accumulator + 1e-9 >= step) {
        // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for the next
        // frame.
        m_fixed_accumulator -= step;
        t.fixed_time += step;
        t.in_fixed_step = true;
        m_scene->RunFixedUpdate();
        for (auto& s : m_systems)
            s->FixedStep(static_cast<float>(step));
        m_routines->ResumeFixedPhase();
        t.in_fixed_step = false;
    }
    // The tolerance can let a step overdraw the accumulator by a hair.
    if (m_fixed_accumulator < 0.0)
        m_fixed_accumulator = 0.0;
}

double Engine::fixedStepFraction() const {
    const double step = m_time.fixed_delta_time;
    if (step <= 0.0)
        return 1.0;
    // For instance, 0.01 left over from a 0.02 step gives 0.5.
    return std::clamp(m_fixed_accumulator / step, 0.0, 1.0);
}

void Engine::RunFrames(int count, double real_delta_seconds) {
    for (int i = 0; i < count && !m_quit_requested; ++i)
        Frame(real_delta_seconds);
}

void Engine::SetPaused(bool paused) {
    if (m_paused == paused)
        return;
    m_paused = paused;
    m_scene->BroadcastApplicationPause(paused);
}

void Engine::SetFocused(bool focused) {
    m_scene->BroadcastApplicationFocus(focused);
}

void Engine::Quit() {
    m_quit_requested = true;
    if (m_quit_delivered)
        return;
    // Set before the broadcast, so a quit hook that calls Quit again does not recurse.
    m_quit_delivered = true;
    m_scene->BroadcastApplicationQuit();
}

}  // namespace engine
