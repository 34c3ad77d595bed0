#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

/// Tweens and callbacks placed on one timeline. A child is driven only by its sequence; the sequence's
/// duration is the end of its last child. Callbacks run once each time the timeline passes them, in
/// timeline order (insertion order for equal times). Yoyo loops of a sequence play as restarts.
class Sequence : public Tween {
public:
    Sequence();

    /// Adds `tween` after everything so far.
    Sequence& Append(const std::shared_ptr<Tween>& tween);
    /// Adds `tween` at `time` seconds from the start.
    Sequence& Insert(float time, const std::shared_ptr<Tween>& tween);
    /// Adds `tween` at the start of the last appended item.
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float time, Callback callback);
    Sequence& PrependInterval(float seconds);

protected:
    void Apply(float) override {}
    void ApplyAtTime(float local, bool reversed) override;
    void Rewind() override;
    void OnNewLoop() override;

private:
    struct Item {
        float start = 0.0f;
        std::shared_ptr<Tween> tween;  // null for a callback
        Callback callback;
        bool fired = false;
    };
    bool Adopt(const std::shared_ptr<Tween>& tween);
    void Place(float start, Item item);
    void RecomputeDuration();
    void ResetChildren();

    std::vector<Item> m_items;
    float m_last_append_start = 0.0f;
    float m_end = 0.0f;
    float m_played = 0.0f;  // timeline position reached in the current loop
};

}  // namespace engine
