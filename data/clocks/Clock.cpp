/*
 * Passes time down a tree of clocks and copies a clock's state to and from the save record. A link
 * is held on both sides, as m_parent in the child and an entry in the parent's m_children, and the
 * linking methods change both together. advance_time is called on a root and recurses to its
 * children. save and load need a key base from init and a loaded record, and otherwise do nothing.
 */
#include "data/clocks/Clock.h"

#include <algorithm>

#include "data/save/PlayerSave.h"
#include "engine/core/Log.h"

Clock::~Clock() {
    detach_links();
}

void Clock::detach_links() {
    // remove_child also clears m_parent, so this clock ends up with no links in either direction.
    if (m_parent)
        m_parent->remove_child(this);
    for (Clock* child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
}

void Clock::init(std::string save_key_base, Clock* parent) {
    detach_links();
    m_delta_time = 0.0f;
    m_delta_time_min_clamp = 0.0f;
    m_delta_time_max_clamp = 0.0f;
    m_ticks = 0;
    m_time_in_seconds = 0.0f;
    m_is_paused = false;
    m_time_scale = 1.0f;
    m_save_key_base = std::move(save_key_base);
    m_initialized = true;
    // Linking comes last. detach_links has already released the children, so the new parent cannot
    // be a descendant and only passing this clock itself is refused.
    if (parent)
        parent->add_child(this);
}

bool Clock::is_ancestor_or_self(const Clock* clock) const {
    // The walk up ends at a root because add_child refuses loops.
    for (const Clock* at = this; at; at = at->m_parent) {
        if (at == clock)
            return true;
    }
    return false;
}

void Clock::add_child(Clock* child) {
    if (!child || child->m_parent == this)
        return;
    // If A is above B, B.add_child(A) would close a loop and advance_time would recurse without
    // end.
    if (is_ancestor_or_self(child)) {
        if (child != this)
            engine::Log::Warning("Clock: a clock cannot become a child of its own descendant.");
        return;
    }
    // Leaving the old parent first keeps the child from being advanced by two parents.
    if (child->m_parent)
        child->m_parent->remove_child(child);
    child->m_parent = this;
    m_children.push_back(child);
}

void Clock::remove_child(Clock* child) {
    if (!child)
        return;
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return;  // not ours: its parent link belongs to another clock
    m_children.erase(found);
    child->m_parent = nullptr;
}

void Clock::shutdown() {
    if (!m_parent)
        return;
    Clock* parent = m_parent;
    const std::vector<Clock*> children = m_children;  // add_child edits our list
    for (Clock* child : children)
        parent->add_child(child);
    parent->remove_child(this);
    m_children.clear();
}

void Clock::advance_time(float delta_seconds) {
    if (m_is_paused) {
        // Children are not advanced during a pause, so without this they would keep reporting
        // their last delta.
        stop_subtree_delta();
        return;
    }
    ++m_ticks;
    // With a delta of 0.5 and a scale of 2 this clock gains 1.0; a child with scale 0.5 receives
    // 1.0 and gains 0.5.
    const float scaled = delta_seconds * m_time_scale;
    m_delta_time = scaled;
    m_time_in_seconds += scaled;
    for (Clock* child : m_children)
        child->advance_time(scaled);
}

void Clock::stop_subtree_delta() {
    m_delta_time = 0.0f;
    for (Clock* child : m_children)
        child->stop_subtree_delta();
}

void Clock::save() const {
    SavedDataManager::PlayerSave* record = SavedDataManager::playerSave();
    if (m_save_key_base.empty() || !record)
        return;
    record->set_float(m_save_key_base + TIME_SAVE_KEY_SUFFIX, m_time_in_seconds);
    record->set_float(m_save_key_base + MIN_CLAMP_SAVE_KEY_SUFFIX, m_delta_time_min_clamp);
    record->set_float(m_save_key_base + MAX_CLAMP_SAVE_KEY_SUFFIX, m_delta_time_max_clamp);
    record->set_float(m_save_key_base + TIME_SCALE_SAVE_KEY_SUFFIX, m_time_scale);
    record->set_int(m_save_key_base + PAUSED_SAVE_KEY_SUFFIX, m_is_paused ? 1 : 0);
}

// Links, ticks and the current delta are not part of the saved state and stay as they are.
void Clock::load() {
    const SavedDataManager::PlayerSave* record = SavedDataManager::playerSave();
    if (m_save_key_base.empty() || !record)
        return;
    m_time_in_seconds = record->get_float(m_save_key_base + TIME_SAVE_KEY_SUFFIX, 0.0f);
    m_delta_time_min_clamp = record->get_float(m_save_key_base + MIN_CLAMP_SAVE_KEY_SUFFIX, 0.0f);
    m_delta_time_max_clamp = record->get_float(m_save_key_base + MAX_CLAMP_SAVE_KEY_SUFFIX, 1.0f);
    m_time_scale = record->get_float(m_save_key_base + TIME_SCALE_SAVE_KEY_SUFFIX, 1.0f);
    m_is_paused = record->get_int(m_save_key_base + PAUSED_SAVE_KEY_SUFFIX, 0) == 1;
}
