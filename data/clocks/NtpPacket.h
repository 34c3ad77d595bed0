#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/platform/DateTime.h"

/// The SNTP client request and the part of a server reply the client uses.
class NtpPacket {
public:
    static constexpr std::size_t kSize = 48;
    static constexpr std::uint8_t kClientRequestHeader = 0x1B;  // leap 0, version 3, mode 3 (client)
    using Buffer = std::array<std::uint8_t, kSize>;

    /// A transmit timestamp: seconds since 1900-01-01 00:00 UTC and a fraction in units of 2^-32 s.
    struct Timestamp {
        std::uint32_t seconds = 0;
        std::uint32_t fraction = 0;
    };

    /// 48 bytes: the header byte, then zeros.
    static Buffer BuildRequest();

    /// The transmit timestamp (bytes 40..47, big-endian) of a server reply; nullopt for a datagram
    /// shorter than 48 bytes, one not in server mode, a refusal (stratum 0), an unsynchronised server
    /// (leap alarm or stratum above 15) or a zero timestamp.
    static std::optional<Timestamp> ReadTransmitTimestamp(std::span<const std::uint8_t> datagram);

    /// seconds x 1000 + fraction x 1000 / 2^32, rounded down.
    static std::int64_t ToMilliseconds(Timestamp timestamp);
    /// 1900-01-01 00:00:00 UTC plus the milliseconds, as a UTC date.
    static engine::DateTime ToUtcDate(std::int64_t milliseconds_since_1900);

private:
    static std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t at);
};
