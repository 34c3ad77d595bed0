/*
 * Runs one blocking request and reply over a UDP socket and reports how it ended as an Outcome.
 * Run goes through lookup, socket, connect and send, returning at the first step that fails, and
 * leaves the waiting to ReceiveReply. Only a Received result carries reply bytes; the other
 * results leave the buffer zeroed. The cancel flag belongs to the caller and is only read here.
 */
#include "data/clocks/NtpQuery.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
using Outcome = NtpQuery::Outcome;

/// Closes the socket on every path out of the exchange.
class SocketHandle {
public:
    explicit SocketHandle(int fd) : m_fd(fd) {}
    ~SocketHandle() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copying is off because two owners would close the same descriptor twice.
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;
    int fd() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

struct AddressListDeleter {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};
using AddressList = std::unique_ptr<addrinfo, AddressListDeleter>;

// Asks for IPv4 datagram addresses only, and passes the port as digits, so no service name is
// looked up. Null means an empty host or a failed lookup.
AddressList Resolve(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (host.empty() || ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0)
        return nullptr;
    return AddressList(found);
}

bool SendRequest(int fd) {
    const NtpPacket::Buffer request = NtpPacket::BuildRequest();
    const ssize_t sent = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    return sent == static_cast<ssize_t>(request.size());
}

/// Waits for one datagram in short slices so a cancel is noticed soon.
NtpQuery::Result ReceiveReply(int fd, Clock::time_point deadline, const std::atomic<bool>& cancel) {
    NtpQuery::Result result;
    for (;;) {
        if (cancel.load(std::memory_order_acquire))
            return {Outcome::Cancelled, {}};
        // Rounds down, so less than 1 ms left counts as timed out; poll therefore never gets zero,
        // which would spin, or a negative number, which would wait forever.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return {Outcome::TimedOut, {}};
        pollfd waiting{fd, POLLIN, 0};
        const auto slice = std::min(left, NtpQuery::kCancelPollInterval);
        const int ready = ::poll(&waiting, 1, static_cast<int>(slice.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return {Outcome::SocketError, {}};
        // Only this slice has ended: with 3000 ms left it lasts 20 ms, with 7 ms left it lasts 7.
        if (ready == 0)
            continue;
        // Larger than a reply so that an oversized datagram is read whole rather than cut to fit.
        std::array<std::uint8_t, 512> datagram{};
        const ssize_t received = ::recv(fd, datagram.data(), datagram.size(), 0);
        if (received < 0 && errno == EINTR)
            continue;
        if (received < 0)
            return {Outcome::SocketError, {}};  // also an ICMP refusal reported on the connected socket
        const std::span<const std::uint8_t> bytes(datagram.data(), static_cast<std::size_t>(received));
        if (!NtpPacket::ReadTransmitTimestamp(bytes))
            return {Outcome::MalformedReply, {}};
        // The check above has proved at least 48 bytes, so the copy stays inside what arrived.
        std::copy_n(datagram.begin(), NtpPacket::kSize, result.reply.begin());
        result.outcome = Outcome::Received;
        return result;
    }
}

}  // namespace

NtpQuery::Result NtpQuery::Run(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout,
                               const std::atomic<bool>& cancel) {
    const AddressList addresses = Resolve(host, port);
    if (!addresses || !addresses->ai_addr)
        return {Outcome::LookupFailed, {}};
    // The lookup can block for long and does not look at the flag, so a cancel during it is
    // noticed here.
    if (cancel.load(std::memory_order_acquire))
        return {Outcome::Cancelled, {}};

    const SocketHandle socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!socket.valid())
        return {Outcome::SocketError, {}};
    // On UDP this sends nothing; it fixes the peer, so datagrams from other addresses are not
    // delivered and send needs no address.
    if (::connect(socket.fd(), addresses->ai_addr, addresses->ai_addrlen) != 0)
        return {Outcome::SocketError, {}};
    if (!SendRequest(socket.fd()))
        return {Outcome::SocketError, {}};
    // The deadline starts after the send, so lookup time is not part of the time-out.
    return ReceiveReply(socket.fd(), Clock::now() + timeout, cancel);
}

const char* NtpQuery::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Pending:
            return "pending";
        case Outcome::Received:
            return "received";
        case Outcome::LookupFailed:
            return "name lookup failed";
        case Outcome::SocketError:
            return "socket error";
        case Outcome::TimedOut:
            return "timed out";
        case Outcome::MalformedReply:
            return "malformed reply";
        case Outcome::Cancelled:
            return "cancelled";
    }
    return "unknown";
}
