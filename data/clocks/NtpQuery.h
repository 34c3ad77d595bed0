#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "data/clocks/NtpPacket.h"

/// One blocking SNTP exchange over IPv4 UDP, run on the network time worker thread: resolve the
/// host (first address), send the request, wait for one reply until the time-out or a cancel.
class NtpQuery {
public:
    enum class Outcome : std::uint8_t {
        Pending,         ///< no result yet
        Received,        ///< a well-formed reply is in `reply`
        LookupFailed,    ///< the name did not resolve to an IPv4 address
        SocketError,     ///< socket, connect, send or receive failed (also a refused port)
        TimedOut,        ///< no reply within the time-out
        MalformedReply,  ///< a datagram arrived that is no usable server reply
        Cancelled,       ///< the owner asked the exchange to stop
    };

    struct Result {
        Outcome outcome = Outcome::Pending;
        NtpPacket::Buffer reply{};
    };

    /// How often a waiting exchange looks at the cancel flag.
    static constexpr std::chrono::milliseconds kCancelPollInterval{20};

    static Result Run(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout,
                      const std::atomic<bool>& cancel);

    static const char* OutcomeName(Outcome outcome);
};
