/*
 * Builds the 48-byte request and turns a server reply into a UTC date in three steps:
 * ReadTransmitTimestamp checks the datagram and extracts seconds and fraction, ToMilliseconds
 * joins them into one count, and ToUtcDate adds that count to the 1900 epoch. No state is kept
 * between calls apart from the constant epoch. The check has to come first, since the later steps
 * accept any numbers.
 */
#include "data/clocks/NtpPacket.h"

namespace {

constexpr std::size_t kTransmitSecondsAt = 40;
constexpr std::size_t kTransmitFractionAt = 44;
constexpr std::uint8_t kModeMask = 0x07;
constexpr std::uint8_t kServerMode = 4;
constexpr std::size_t kStratumAt = 1;
constexpr std::uint8_t kLeapAlarm = 3;  // the server's own clock is not synchronised
constexpr std::uint8_t kMaxSynchronisedStratum = 15;

}  // namespace

NtpPacket::Buffer NtpPacket::BuildRequest() {
    Buffer request{};
    request[0] = kClientRequestHeader;
    return request;
}

// Reads four bytes without a bounds check; the caller has already required 48 bytes, and its last
// read ends at byte 47.
std::uint32_t NtpPacket::ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

std::optional<NtpPacket::Timestamp> NtpPacket::ReadTransmitTimestamp(std::span<const std::uint8_t> datagram) {
    if (datagram.size() < kSize)
        return std::nullopt;
    if ((datagram[0] & kModeMask) != kServerMode || datagram[kStratumAt] == 0)
        return std::nullopt;
    if ((datagram[0] >> 6) == kLeapAlarm || datagram[kStratumAt] > kMaxSynchronisedStratum)
        return std::nullopt;  // an unsynchronised server's time is no better than ours
    const Timestamp timestamp{ReadBigEndian32(datagram, kTransmitSecondsAt),
                              ReadBigEndian32(datagram, kTransmitFractionAt)};
    if (timestamp.seconds == 0 && timestamp.fraction == 0)
        return std::nullopt;  // a server that sent no time
    return timestamp;
}

std::int64_t NtpPacket::ToMilliseconds(Timestamp timestamp) {
    // Widened to 64 bits because the product can exceed 32: fraction 0x80000000 x 1000 >> 32 gives
    // 500 ms.
    const auto fraction_ms = (std::uint64_t{timestamp.fraction} * 1000u) >> 32;
    return std::int64_t{timestamp.seconds} * 1000 + static_cast<std::int64_t>(fraction_ms);
}

engine::DateTime NtpPacket::ToUtcDate(std::int64_t milliseconds_since_1900) {
    static const engine::DateTime kNtpEpoch(1900, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    return kNtpEpoch.AddTicks(milliseconds_since_1900 * engine::TimeSpan::TicksPerMillisecond);
}
