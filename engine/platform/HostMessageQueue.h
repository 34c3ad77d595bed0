#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// One answer of the host: a method name and its text argument, addressed to a scene object by name.
struct HostMessage {
    std::string target;
    std::string method;
    std::string argument;
};

/// Carries host answers to the main thread. The host may post from any thread; the receiving
/// object takes its messages on the main thread when it is ready for them, so nothing posted
/// before the game has registered its listeners is lost.
class HostMessageQueue {
public:
    /// The queue of this process.
    static HostMessageQueue& Main();

    void Post(std::string target, std::string method, std::string argument = {});
    /// Removes and returns the messages addressed to `target`, oldest first.
    std::vector<HostMessage> TakeFor(const std::string& target);
    size_t size() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<HostMessage> m_messages;
};

}  // namespace engine
