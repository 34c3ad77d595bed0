#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

/// A multicast list of no-argument callbacks that copies with its record: the play options of paths
/// and choreographies are plain values handed on by copy, and their listeners must travel with them.
/// `Add` gives a key for `Remove`; `Invoke` runs a snapshot, so listeners may add or remove.
class BezierCallbacks {
public:
    using Callback = std::function<void()>;

    std::uint64_t Add(Callback callback) {
        if (!callback)
            return 0;
        m_callbacks.emplace_back(++m_next_key, std::move(callback));
        return m_next_key;
    }
    void Remove(std::uint64_t key) {
        for (auto it = m_callbacks.end(); it != m_callbacks.begin();) {
            --it;
            if (it->first == key) {
                m_callbacks.erase(it);
                return;
            }
        }
    }
    void Invoke() const {
        const auto snapshot = m_callbacks;
        for (const auto& [key, callback] : snapshot)
            callback();
    }
    bool empty() const { return m_callbacks.empty(); }
    std::size_t size() const { return m_callbacks.size(); }

private:
    std::vector<std::pair<std::uint64_t, Callback>> m_callbacks;
    std::uint64_t m_next_key = 0;
};
