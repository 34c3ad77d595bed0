/*
 * Plays child tweens and callbacks from one list sorted by start time. The adding calls take a
 * child over and place it, which also extends the duration that Tween::Step uses to tell loops and
 * the end. Step calls ApplyAtTime, which brings the children up to the sequence's own time, while
 * OnNewLoop and Rewind reset them for another run. Set a child's delay and loops before adding it,
 * because its total length is read when items are placed.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() : Tween(0.0f) {
    SetEase(Ease::Linear);
}

bool Sequence::Adopt(const std::shared_ptr<Tween>& tween) {
    if (!tween || tween.get() == this || tween->m_parent || !tween->IsActive()) {
        Log::Warning("Sequence: a tween that is missing, finished or already in a sequence was not added");
        return false;
    }
    // An endless child has an infinite TotalDuration, which would push the end of the sequence to
    // infinity.
    if (tween->m_loops < 0) {
        Log::Warning("Sequence: an endless tween plays once inside a sequence");
        tween->m_loops = 1;
    }
    tween->m_parent = this;
    return true;
}

void Sequence::Place(float start, Item item) {
    item.start = std::max(0.0f, start);
    // Keep the items sorted by start time; equal times stay in insertion order.
    auto at = std::upper_bound(m_items.begin(), m_items.end(), item.start,
                               [](float t, const Item& i) { return t < i.start; });
    m_items.insert(at, std::move(item));
    RecomputeDuration();
}

void Sequence::RecomputeDuration() {
    // Starting from m_end keeps trailing intervals, which have no item: a 1 s tween and a 0.5 s
    // interval end at 1.5.
    float end = m_end;
    for (const Item& item : m_items)
        end = std::max(end, item.start + (item.tween ? item.tween->TotalDuration() : 0.0f));
    m_end = end;
    m_duration = end;
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween))
        return *this;
    // Saved before Place moves m_end, so that Join can start beside this tween.
    m_last_append_start = m_end;
    Place(m_end, Item{0.0f, tween, nullptr, false});
    return *this;
}

Sequence& Sequence::Insert(float time, const std::shared_ptr<Tween>& tween) {
    if (Adopt(tween))
        Place(time, Item{0.0f, tween, nullptr, false});
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    return Insert(m_last_append_start, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f) {
        m_end += seconds;
        m_duration = m_end;
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!(std::isfinite(seconds) && seconds > 0.0f))
        return *this;
    for (Item& item : m_items)
        item.start += seconds;
    m_end += seconds;
    m_last_append_start += seconds;
    RecomputeDuration();
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    Place(m_end, Item{0.0f, nullptr, std::move(callback), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback callback) {
    Place(time, Item{0.0f, nullptr, std::move(callback), false});
    return *this;
}

void Sequence::ApplyAtTime(float local, bool /*reversed*/) {
    // Walk the timeline forward to `local`, driving children and firing callbacks in order. A callback
    // may kill this sequence; stop then.
    for (size_t i = 0; i < m_items.size() && !m_killed; ++i) {
        Item& item = m_items[i];
        if (local < item.start && !(item.start == 0.0f && local == 0.0f))
            continue;
        if (item.tween) {
            float child_time = local - item.start;
            // The child moves by the difference: at local 1.5, a child that starts at 1.0 and has
            // 0.2 elapsed gets a step of 0.3.
            float step = child_time - item.tween->m_elapsed;
            if (item.tween->IsActive() && (step > 0.0f || !item.tween->m_began))
                item.tween->Step(std::max(step, 0.0f));
        } else if (!item.fired) {
            item.fired = true;
            if (item.callback) {
                // Call a copy, because the callback may add items and reallocate m_items under
                // `item`.
                Callback callback = item.callback;
                callback();
            }
        }
    }
    m_played = local;
}

void Sequence::ResetChildren() {
    // Backwards, so that when two children animate the same value, the earlier one puts its start
    // value back last.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        it->fired = false;
        if (it->tween) {
            it->tween->Rewind();
            it->tween->m_killed = false;
        }
    }
    m_played = 0.0f;
}

void Sequence::Rewind() {
    ResetChildren();
    Tween::Rewind();
}

// One long step can jump past the end of a loop, so items near that end may not have run yet.
void Sequence::OnNewLoop() {
    // Finish the loop that just ended, then start the timeline over.
    ApplyAtTime(m_duration, false);
    ResetChildren();
}

}  // namespace engine
