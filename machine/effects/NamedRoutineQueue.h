#pragma once
#include <algorithm>
#include <deque>
#include <string>

#include "app/framework/routines/RoutineManager.h"

/// The names of an effect's running named routines, so a machine close can stop them all. Each
/// routine removes its own name when it ends, however it ends, so the names left always belong to
/// routines that still run.
class NamedRoutineQueue {
public:
    void push(const std::string& name) { m_names.push_back(name); }
    /// Forgets `name` (one entry); nothing when it is not listed.
    void remove(const std::string& name) {
        auto at = std::find(m_names.begin(), m_names.end(), name);
        if (at != m_names.end())
            m_names.erase(at);
    }
    /// Stops every listed routine of `owner` and empties the list.
    void stop_all(const void* owner) {
        std::deque<std::string> names;
        names.swap(m_names);
        // Without a running engine no routine runs either.
        if (names.empty() || !engine::Engine::Current())
            return;
        if (RoutineManager* routines = RoutineManager::Instance())
            for (const std::string& name : names)
                routines->stop_routine(owner, name);
    }
    bool contains(const std::string& name) const {
        return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
    }
    size_t size() const { return m_names.size(); }
    bool empty() const { return m_names.empty(); }
    const std::deque<std::string>& names() const { return m_names; }

private:
    std::deque<std::string> m_names;
};
