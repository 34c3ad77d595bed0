#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

/// One running game: the scene, its clocks, its routines and the systems of the frame loop.
/// Frame order: input, fixed steps (FixedUpdate, physics, fixed-step routines), Update, routines,
/// tweens, LateUpdate, render, end-of-frame routines, deferred destroys.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine the game runs in (the most recently created live one).
    static Engine* Current();

    Scene& scene() { return *m_scene; }
    TimeState& time() { return m_time; }
    RoutineScheduler& routines() { return *m_routines; }

    template <class T, class... A>
    T* AddSystem(A&&... args) {
        auto system = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = system.get();
        m_systems.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : m_systems)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }

    /// Runs one frame that took `real_delta_seconds` of real time.
    void Frame(double real_delta_seconds);
    /// Runs `count` frames of `real_delta_seconds` each (tests and headless runs).
    void RunFrames(int count, double real_delta_seconds);

    /// How far the frame clock has run past the last fixed step, in steps (0..1): what the drawing
    /// interpolates body poses by.
    double fixedStepFraction() const;

    /// Application state changes, delivered to every active component.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    /// Delivers OnApplicationQuit once and asks the main loop to stop.
    void Quit();
    bool quit_requested() const { return m_quit_requested; }
    bool paused() const { return m_paused; }
    /// Asks the main loop to stop after this frame (the application's Quit).
    void RequestQuit() { m_quit_requested = true; }

private:
    void RunFixedSteps();

    TimeState m_time;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<Scene> m_scene;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    double m_fixed_accumulator = 0.0;
    Engine* m_previous = nullptr;
    bool m_quit_requested = false;
    bool m_quit_delivered = false;
    bool m_paused = false;
};

}  // namespace engine
