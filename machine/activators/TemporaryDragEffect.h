#pragma once
#include "engine/core/Core.h"

namespace engine {
class Rigidbody;
}

/// Added at run time by `ActiveDrag`: sets the body's drag for a while, then puts the drag the body had
/// before back and removes itself. Effects that overlap on one body hand the original drag on to each
/// other, so the last one to end restores it; an effect whose object is deactivated (a coin returning to
/// its pool) restores the drag at once and removes itself too.
class TemporaryDragEffect : public engine::Component {
    DECLARE_COMPONENT(TemporaryDragEffect)
public:
    struct Options {
        float Drag = 0.0f;
        float DragDuration = 0.0f;
    };

    /// Caches the body of its object and starts the drag routine; nothing without a body.
    void play(const Options& options);
    bool IsPlaying() const { return m_playing; }
    /// The drag the body had before the first of the overlapping effects.
    float OriginalDrag() const { return m_original_drag; }

    void OnDisable() override { finish(true); }
    void OnDestroy() override { finish(false); }

private:
    engine::Routine drag_routine(float duration);
    /// Restores the drag unless another effect on the body is still playing, then removes itself when
    /// `remove`.
    void finish(bool remove);
    TemporaryDragEffect* other_playing_effect() const;

    engine::Handle<engine::Rigidbody> m_rigidbody;
    float m_original_drag = 0.0f;
    bool m_playing = false;
};
