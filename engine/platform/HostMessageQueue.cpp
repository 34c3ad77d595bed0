/*
 * Keeps host messages in one mutex-guarded vector: Post appends, and TakeFor removes those of one
 * target while the others stay queued for their own receivers.
 */
#include "engine/platform/HostMessageQueue.h"

#include <algorithm>

namespace engine {

HostMessageQueue& HostMessageQueue::Main() {
    static HostMessageQueue queue;
    return queue;
}

void HostMessageQueue::Post(std::string target, std::string method, std::string argument) {
    std::lock_guard lock(m_mutex);
    m_messages.push_back(HostMessage{std::move(target), std::move(method), std::move(argument)});
}

std::vector<HostMessage> HostMessageQueue::TakeFor(const std::string& target) {
    std::lock_guard lock(m_mutex);
    std::vector<HostMessage> taken;
    // A stable partition keeps both groups in posting order: with targets A, B, A, taking A leaves
    // B queued and returns the first A before the second.
    auto keep = std::stable_partition(m_messages.begin(), m_messages.end(),
                                      [&](const HostMessage& m) { return m.target != target; });
    std::move(keep, m_messages.end(), std::back_inserter(taken));
    m_messages.erase(keep, m_messages.end());
    return taken;
}

size_t HostMessageQueue::size() const {
    std::lock_guard lock(m_mutex);
    return m_messages.size();
}

void HostMessageQueue::Clear() {
    std::lock_guard lock(m_mutex);
    m_messages.clear();
}

}  // namespace engine
