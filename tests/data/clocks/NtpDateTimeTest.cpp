/*
 * Tests the reading of NTP datagrams, a single request and reply over UDP, and the client that
 * drives such exchanges from engine frames. A server thread on loopback answers with datagrams
 * built by the test, or stays silent, and records each request under a mutex for the test to
 * count. An exchange waits in real time, whereas the client's pauses between attempts count game
 * time. The client tests therefore first pump frames until an outcome arrives and then advance
 * game time so that the next pass can begin.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "data/clocks/NtpDateTime.h"
#include "data/clocks/NtpPacket.h"
#include "data/clocks/NtpQuery.h"
#include "engine/core/Core.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/data/save/SaveTestEnvironment.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Outcome = NtpQuery::Outcome;
using namespace std::chrono_literals;

// 2024-01-01 00:00:00.5 UTC as an NTP transmit timestamp.
constexpr std::uint32_t kSeconds2024 = 3'913'056'000u;
// The fraction counts units of 2^-32 s, so 0x80000000 is half a second, or 500 ms.
constexpr std::uint32_t kHalfSecond = 0x8000'0000u;

// Where a reply is expected the exchange ends at the reply, so a long time-out costs nothing and a
// loaded machine cannot turn the test into a time-out.
constexpr auto kReplyTimeout = 20'000ms;
// The same limit as 20.0 seconds, the unit AdvanceGameSeconds takes, so that tests can push game
// time past one full time-out.
constexpr double kReplyTimeoutSeconds = std::chrono::duration<double>(kReplyTimeout).count();

// The empty label makes the resolver refuse the name before any query is sent, so the failed look-up
// does not depend on the network's name server.
constexpr const char* kUnresolvableName = "nonexistent..invalid";

// Builds a server datagram of the given size, including sizes too short to be usable: bytes that
// would fall past the end are left out. With size 47, for example, only the last byte of the
// fraction is missing.
std::vector<std::uint8_t> ServerReply(std::uint32_t seconds, std::uint32_t fraction, std::size_t size = 48) {
    std::vector<std::uint8_t> reply(size, 0);
    if (size > 0)
        reply[0] = 0x1C;  // leap 0, version 3, mode 4 (server)
    if (size > 1)
        reply[1] = 2;  // stratum
    // Writes big-endian, as NTP does on the wire: for i = 0 the shift is 24, so the highest byte
    // goes first. The check on `at + i` keeps short datagrams from being written past their end.
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4 && at + i < size; ++i)
            reply[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    put(40, seconds);
    put(44, fraction);
    return reply;
}

/// A UDP time server on 127.0.0.1 (ephemeral port) that answers each request with the reply
/// chosen by the test, or stays silent when the reply is nullopt.
class LoopbackNtpServer {
public:
    using Responder = std::function<std::optional<std::vector<std::uint8_t>>()>;

    // Binding to port 0 lets the system pick a free port, which getsockname then reports. The
    // thread starts last, when the socket is bound and m_port is set. If the socket or the bind
    // fails, no thread is started and port() stays 0.
    explicit LoopbackNtpServer(Responder responder) : m_responder(std::move(responder)) {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    // The order matters: the flag ends the loop in Serve, the join waits until the thread has
    // stopped using the socket, and only then is the descriptor closed. Closing it earlier would
    // pull it away from a poll in progress.
    ~LoopbackNtpServer() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }

    std::uint16_t port() const { return m_port; }
    // Returns a copy made under the lock, because Serve may append on its own thread while a test
    // looks at the list.
    std::vector<std::vector<std::uint8_t>> requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void Serve() {
        while (!m_stop) {
            // Waits at most 10 ms at a time so that m_stop is looked at again even when no
            // datagram comes. A plain blocking receive would leave the destructor's join waiting
            // on a quiet socket.
            pollfd waiting{m_fd, POLLIN, 0};
            if (::poll(&waiting, 1, 10) <= 0)
                continue;
            std::uint8_t buffer[512];
            sockaddr_in from{};
            socklen_t from_length = sizeof from;
            const ssize_t got =
                ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_length);
            if (got < 0)
                continue;
            {
                // The request is recorded before the responder runs and the reply is sent, so once
                // a client has its reply, requests() already holds the request. The lock is
                // released first, so sending does not hold up readers.
                std::lock_guard lock(m_mutex);
                m_requests.emplace_back(buffer, buffer + got);
            }
            // An empty optional sends nothing, which leaves the client to its time-out or to a
            // cancel.
            if (const auto reply = m_responder())
                ::sendto(m_fd, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from),
                         from_length);
        }
    }

    Responder m_responder;
    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    // Guards m_requests; mutable so that the const requests() can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::vector<std::uint8_t>> m_requests;
    std::thread m_thread;
};

LoopbackNtpServer::Responder Answer(std::vector<std::uint8_t> reply) {
    // The lambda owns the datagram and hands out a fresh copy per call, so repeated attempts get
    // the same reply.
    return [reply] { return std::optional(reply); };
}
LoopbackNtpServer::Responder Silent() {
    return [] { return std::optional<std::vector<std::uint8_t>>(); };
}

/// A loopback port that nobody listens on (bound once to learn a free number, then released).
std::uint16_t UnusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// --- The packet -------------------------------------------------------------------------------

TEST(NtpPacketTest, RequestIsFortyEightBytesStartingWith0x1B) {
    const NtpPacket::Buffer request = NtpPacket::BuildRequest();
    ASSERT_EQ(request.size(), 48u);
    // 0x1B is 00 011 011 in binary: leap 0, version 3, mode 3 (client).
    EXPECT_EQ(request[0], 0x1B);
    for (std::size_t i = 1; i < request.size(); ++i)
        EXPECT_EQ(request[i], 0) << "byte " << i;
}

TEST(NtpPacketTest, TransmitTimestampConvertsFromThe1900Epoch) {
    const auto reply = ServerReply(kSeconds2024, kHalfSecond);
    const auto timestamp = NtpPacket::ReadTransmitTimestamp(reply);
    ASSERT_TRUE(timestamp);
    EXPECT_EQ(timestamp->seconds, kSeconds2024);
    EXPECT_EQ(timestamp->fraction, kHalfSecond);
    // Still counted from 1900: 3,913,056,000 s * 1000 + 500 ms. Taking off the 2,208,988,800 s
    // between 1900 and 1970 leaves 1,704,067,200 s, which is the start of 2024 in Unix time.
    EXPECT_EQ(NtpPacket::ToMilliseconds(*timestamp), 3'913'056'000'500LL);
    const DateTime date = NtpPacket::ToUtcDate(NtpPacket::ToMilliseconds(*timestamp));
    EXPECT_EQ(date, DateTime(2024, 1, 1, 0, 0, 0, 500, DateTimeKind::Utc));
    EXPECT_EQ(date.Kind(), DateTimeKind::Utc);
}

TEST(NtpPacketTest, FractionRoundsDownToWholeMilliseconds) {
    // One second plus the largest fraction is just short of 2000 ms and must not be rounded up to
    // it. The next case uses the largest seconds value, whose product with 1000 no longer fits in
    // 32 bits.
    EXPECT_EQ(NtpPacket::ToMilliseconds({1, 0xFFFF'FFFFu}), 1999);
    EXPECT_EQ(NtpPacket::ToMilliseconds({0xFFFF'FFFFu, 0}), 4'294'967'295'000LL);
}

struct MalformedCase {
    const char* name;
    std::vector<std::uint8_t> datagram;
};

class NtpPacketRejects : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(NtpPacketRejects, AnUnusableDatagram) {
    EXPECT_FALSE(NtpPacket::ReadTransmitTimestamp(GetParam().datagram));
}

// Changes its own copy of the datagram. `at` must lie inside it, as it does for the 48-byte
// replies used below.
std::vector<std::uint8_t> WithByte(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

// The WithByte rows spoil one header byte of a reply that is otherwise usable. 0x1B carries mode 3
// (client) where a server sends 4, and 0xDC is 11 011 100, so leap 3 with version 3 and mode 4
// unchanged. Strata 0 and 16 lie on either side of the usable range. The lambda at the end turns
// the names into test names, so they must be unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Table, NtpPacketRejects,
    ::testing::Values(MalformedCase{"Empty", {}}, MalformedCase{"OneByte", {0x1C}},
                      MalformedCase{"FortySevenBytes", ServerReply(kSeconds2024, kHalfSecond, 47)},
                      MalformedCase{"ClientMode", WithByte(ServerReply(kSeconds2024, 0), 0, 0x1B)},
                      MalformedCase{"KissOfDeath", WithByte(ServerReply(kSeconds2024, 0), 1, 0)},
                      MalformedCase{"UnsynchronisedLeapAlarm",
                                    WithByte(ServerReply(kSeconds2024, 0), 0, 0xDC)},
                      MalformedCase{"UnsynchronisedStratum", WithByte(ServerReply(kSeconds2024, 0), 1, 16)},
                      MalformedCase{"NoTime", ServerReply(0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NtpPacketTest, ALongerReplyIsReadFromItsFirstFortyEightBytes) {
    // The 20 extra bytes are zeros behind the packet; the timestamp still sits in bytes 40 to 47.
    EXPECT_TRUE(NtpPacket::ReadTransmitTimestamp(ServerReply(kSeconds2024, kHalfSecond, 68)));
}

// --- One exchange -----------------------------------------------------------------------------

TEST(NtpQueryTest, ExchangesTheRequestWithALoopbackServer) {
    LoopbackNtpServer server(Answer(ServerReply(kSeconds2024, kHalfSecond)));
    const std::atomic<bool> cancel{false};
    const NtpQuery::Result result = NtpQuery::Run("127.0.0.1", server.port(), kReplyTimeout, cancel);

    // Asserted, because the reply is read on the next line and holds a timestamp only after
    // Received.
    ASSERT_EQ(result.outcome, Outcome::Received);
    EXPECT_EQ(NtpPacket::ReadTransmitTimestamp(result.reply)->seconds, kSeconds2024);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].size(), 48u);
    EXPECT_EQ(requests[0][0], 0x1B);
}

TEST(NtpQueryTest, ErrorsEndTheExchangeWithTheirOwnOutcome) {
    const std::atomic<bool> cancel{false};
    {
        LoopbackNtpServer silent(Silent());
        // This case has to sit out its time-out, so the limit is short here, unlike where a reply
        // is expected.
        EXPECT_EQ(NtpQuery::Run("127.0.0.1", silent.port(), 150ms, cancel).outcome, Outcome::TimedOut);
    }
    {
        // Twenty bytes end before byte 40, where the transmit timestamp starts.
        LoopbackNtpServer short_reply(Answer(ServerReply(kSeconds2024, kHalfSecond, 20)));
        EXPECT_EQ(NtpQuery::Run("127.0.0.1", short_reply.port(), kReplyTimeout, cancel).outcome,
                  Outcome::MalformedReply);
    }
    // Nobody listens: the refusal arrives at once on loopback; a lost one would end in the time-out.
    const Outcome refused = NtpQuery::Run("127.0.0.1", UnusedLoopbackPort(), 300ms, cancel).outcome;
    EXPECT_TRUE(refused == Outcome::SocketError || refused == Outcome::TimedOut)
        << NtpQuery::OutcomeName(refused);
    EXPECT_EQ(NtpQuery::Run(kUnresolvableName, 123, 300ms, cancel).outcome, Outcome::LookupFailed);
    // An empty host name counts as a failed look-up too, not as an error of its own kind.
    EXPECT_EQ(NtpQuery::Run("", 123, 300ms, cancel).outcome, Outcome::LookupFailed);
}

TEST(NtpQueryTest, ACancelStopsAWaitingExchange) {
    LoopbackNtpServer silent(Silent());
    std::atomic<bool> cancel{false};
    // The cancel is raised only after the server has recorded a request, so it meets an exchange
    // that is already waiting. The 60 s limit is far away, which leaves the flag as the way out.
    // The thread captures locals by reference and is therefore joined before they go out of scope.
    std::thread canceller([&] {
        while (silent.requests().empty())
            std::this_thread::sleep_for(1ms);
        cancel = true;
    });
    const Outcome outcome = NtpQuery::Run("127.0.0.1", silent.port(), 60s, cancel).outcome;
    canceller.join();
    EXPECT_EQ(outcome, Outcome::Cancelled);
}

// --- The client -------------------------------------------------------------------------------

/// An engine with the client pointed at loopback and a reachability answer of the test's choice.
class NtpClient : public ::testing::Test {
protected:
    // The probe is static and its lambda captures this fixture, so TearDown has to clear it.
    // `reachable` is read at each call, which lets a test change the answer in its body.
    void SetUp() override {
        NtpDateTime::SetReachabilityProbe([this] { return reachable; });
        client = NtpDateTime::Instance();
        ASSERT_NE(client, nullptr);
    }
    void TearDown() override { NtpDateTime::SetReachabilityProbe({}); }

    // Each test of this fixture that starts an attempt calls this before Synchronize, so that no
    // request goes to the default public servers.
    void PointAt(std::vector<std::string> servers, std::uint16_t port, std::chrono::milliseconds timeout) {
        client->set_ntpServers(std::move(servers));
        client->set_ntpPort(port);
        client->set_requestTimeout(timeout);
    }
    /// Runs frames without advancing game time until `done` holds (the worker runs in real time).
    void PumpUntil(const std::function<bool()>& done) {
        // Gives up after 3 * 20 s = 60 s of real time, so a result that never comes fails the test
        // instead of hanging it. The condition is checked once more after the loop, with the last
        // outcome in the message.
        const auto deadline = std::chrono::steady_clock::now() + 3 * kReplyTimeout;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.Frame(0.0);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(done()) << "gave up waiting; the attempt's outcome: "
                            << NtpQuery::OutcomeName(client->lastOutcome());
    }
    // Runs game time in small frames, so waits inside the client end close to their due time. The
    // total can overshoot by up to one step, which is why callers keep a margin around the moments
    // they test.
    void AdvanceGameSeconds(double seconds) {
        for (double at = 0; at < seconds; at += 0.05)
            engine.Frame(0.05);
    }
    // Pending means that the current attempt has no result yet. The loops below rely on a new
    // attempt going back to Pending; otherwise a second wait would end at once on the previous
    // result.
    bool AttemptResolved() const { return client->lastOutcome() != Outcome::Pending; }

    // Declared before the engine, so the zone is set before the engine is built and restored after
    // it is destroyed.
    savetest::ScopedTimeZone zone{"UTC"};
    engine::Engine engine;
    engine::LogCapture log;
    NtpDateTime* client = nullptr;
    bool reachable = true;
};

TEST_F(NtpClient, TheGameDefaultsAreThePublicServersOnPort123) {
    EXPECT_EQ(client->ntpServers().size(), 5u);
    EXPECT_EQ(client->ntpPort(), 123);
    EXPECT_EQ(client->requestTimeout(), 3000ms);
    EXPECT_EQ(client->maxFialTimes(), 5);
    EXPECT_FALSE(client->DateSynchronized());
    EXPECT_FALSE(client->IsSynchorizeRoutineRunning());
}

TEST_F(NtpClient, AReplySynchronisesAndNowRunsOnFromTheServerTime) {
    LoopbackNtpServer server(Answer(ServerReply(kSeconds2024, kHalfSecond)));
    PointAt({"127.0.0.1"}, server.port(), kReplyTimeout);
    int successes = 0;

    client->Synchronize([&] { ++successes; });
    PumpUntil([&] { return client->DateSynchronized(); });

    EXPECT_EQ(successes, 1);
    // The frames pumped so far had a delta of zero, so nothing has been added to the server's half
    // second yet.
    EXPECT_EQ(client->Now(), DateTime(2024, 1, 1, 0, 0, 0, 500));
    // Checked on its own, since the comparison above holds against a date built without a kind.
    EXPECT_EQ(client->Now().Kind(), DateTimeKind::Local);
    engine.Frame(1.0);  // one second of real time later
    EXPECT_EQ(client->Now(), DateTime(2024, 1, 1, 0, 0, 1, 500));
    EXPECT_TRUE(log.Contains("NTP request started."));
    EXPECT_TRUE(log.Contains("NTP response received."));
    EXPECT_TRUE(log.Contains("Date is synchronized : 2024-01-01 00:00:00"));

    AdvanceGameSeconds(kReplyTimeoutSeconds + 0.5);  // the next check ends the run
    EXPECT_FALSE(client->IsSynchorizeRoutineRunning());
    // The pass that ends the run must not send another request.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(client->GetDemoState().lastOutcome, Outcome::Received);
}

TEST_F(NtpClient, NowFollowsTheDeviceZoneRulesInForce) {
    // January to May 2024 have 152 days, and 29 more lead to 30 June: 181 days of 86400 s.
    LoopbackNtpServer server(Answer(ServerReply(kSeconds2024 + 181 * 86400u, 0)));  // 2024-06-30 UTC
    PointAt({"127.0.0.1"}, server.port(), kReplyTimeout);
    client->Synchronize({});
    PumpUntil([&] { return client->DateSynchronized(); });

    // The zone changes only after the synchronisation. An offset kept from that moment, when the
    // zone was UTC, would give 00:00 instead of 02:00.
    savetest::ScopedTimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(client->Now(), DateTime(2024, 6, 30, 2, 0, 0));  // summer time, UTC+2
}

TEST_F(NtpClient, ServersAreTriedInOrderUntilOneAnswers) {
    LoopbackNtpServer server(Answer(ServerReply(kSeconds2024, kHalfSecond)));
    // 127.0.0.2 is loopback too, but nobody listens there; the lookup of the second name fails.
    PointAt({"127.0.0.2", kUnresolvableName, "127.0.0.1"}, server.port(), kReplyTimeout);
    client->Synchronize({});

    for (int attempt = 0; attempt < 2; ++attempt) {
        PumpUntil([&] { return AttemptResolved(); });
        EXPECT_FALSE(client->DateSynchronized());
        // Just over one time-out of game time ends the client's wait, so that it counts the
        // failure and goes on to the next server.
        AdvanceGameSeconds(kReplyTimeoutSeconds + 0.05);
    }
    PumpUntil([&] { return client->DateSynchronized(); });
    // The two failures stay counted after the third server has answered.
    EXPECT_EQ(client->currentFailTimes(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "NTP request started."), 3);
    EXPECT_TRUE(log.Contains("name lookup failed (nonexistent..invalid)"));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(NtpClient, FiveTimedOutAttemptsLeaveItUnsynchronised) {
    LoopbackNtpServer server(Silent());
    PointAt({"127.0.0.1"}, server.port(), 200ms);
    client->Synchronize([] { FAIL() << "no reply was sent"; });

    for (int attempt = 0; attempt < 5; ++attempt) {
        PumpUntil([&] { return AttemptResolved(); });
        EXPECT_EQ(client->lastOutcome(), Outcome::TimedOut);
        // Game time passes the 200 ms time-out, so the client counts this failure and can start
        // the next attempt.
        AdvanceGameSeconds(0.25);
    }

    // The fifth failure reaches the default of maxFialTimes() and ends the routine, so the server
    // sees no sixth request.
    EXPECT_FALSE(client->IsSynchorizeRoutineRunning());
    EXPECT_FALSE(client->DateSynchronized());
    EXPECT_EQ(client->currentFailTimes(), 5);
    EXPECT_EQ(server.requests().size(), 5u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NTP sync failed."), 5);
}

TEST_F(NtpClient, ANoListenerPortFailsEachAttempt) {
    PointAt({"127.0.0.1"}, UnusedLoopbackPort(), 200ms);
    client->Synchronize({});
    PumpUntil([&] { return AttemptResolved(); });
    EXPECT_TRUE(client->lastOutcome() == Outcome::SocketError || client->lastOutcome() == Outcome::TimedOut);
    EXPECT_FALSE(client->DateSynchronized());
}

TEST_F(NtpClient, AMalformedReplyIsAnErrorNotADate) {
    LoopbackNtpServer server(Answer(ServerReply(kSeconds2024, kHalfSecond, 12)));
    PointAt({"127.0.0.1"}, server.port(), kReplyTimeout);
    client->Synchronize({});
    PumpUntil([&] { return AttemptResolved(); });

    EXPECT_EQ(client->lastOutcome(), Outcome::MalformedReply);
    EXPECT_FALSE(client->DateSynchronized());
    EXPECT_TRUE(log.Contains("malformed reply"));
}

TEST_F(NtpClient, WithoutReachabilityItMakesNoAttemptForFivePassesThreeSecondsApart) {
    reachable = false;
    client->Synchronize({});
    // The first pass lasts 3 s: nothing is counted at 2.9 s and one failure at 3.1 s. Five passes
    // need 15 s, and 2.9 + 0.2 + 12.5 = 15.6 s lies beyond the last of them.
    AdvanceGameSeconds(2.9);
    EXPECT_EQ(client->currentFailTimes(), 0);
    AdvanceGameSeconds(0.2);
    EXPECT_EQ(client->currentFailTimes(), 1);
    EXPECT_TRUE(client->IsSynchorizeRoutineRunning());
    AdvanceGameSeconds(12.5);

    EXPECT_EQ(client->currentFailTimes(), 5);
    EXPECT_FALSE(client->IsSynchorizeRoutineRunning());
    EXPECT_FALSE(client->DateSynchronized());
    EXPECT_FALSE(log.Contains("NTP request started."));
}

TEST_F(NtpClient, NotSynchronisedNowIsTheDeviceLocalTime) {
    // The fixture's zone is UTC, so the device's local time reads the same as this UTC instant.
    engine::ManualWallClock wall(DateTime(2024, 2, 3, 4, 5, 6, DateTimeKind::Utc).Ticks());
    DateTime::SetClock(&wall);
    EXPECT_EQ(client->Now(), DateTime(2024, 2, 3, 4, 5, 6));
    EXPECT_EQ(client->GetDemoState().now, DateTime(2024, 2, 3, 4, 5, 6));
    // The clock is a local variable, so it is unset before it goes out of scope.
    DateTime::SetClock(nullptr);
}

TEST_F(NtpClient, QuittingDuringAnAttemptJoinsTheWorker) {
    LoopbackNtpServer server(Silent());
    PointAt({"127.0.0.1"}, server.port(), 60000ms);
    client->Synchronize({});
    // A recorded request shows that the exchange is under way. With a time-out of 60 s, quitting
    // has to cancel it rather than wait it out.
    PumpUntil([&] { return !server.requests().empty(); });
    client->OnApplicationQuit();  // returns once the worker has stopped
    EXPECT_FALSE(client->DateSynchronized());
}

TEST(NtpClientLifetime, DestroyingTheEngineDuringAnAttemptJoinsTheWorker) {
    NtpDateTime::SetReachabilityProbe([] { return true; });
    // Declared outside the block so that the server outlives the engine. The engine's destructor
    // runs at the closing brace with the worker still waiting, and the request list can be read
    // afterwards.
    LoopbackNtpServer server(Silent());
    {
        engine::Engine engine;
        NtpDateTime* client = NtpDateTime::Instance();
        client->set_ntpServers({"127.0.0.1"});
        client->set_ntpPort(server.port());
        client->set_requestTimeout(60000ms);
        client->Synchronize({});
        // No frame is run here: Synchronize alone gets the first request sent.
        while (server.requests().empty())
            std::this_thread::sleep_for(1ms);
    }
    NtpDateTime::SetReachabilityProbe({});
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(NtpTimeZoneOffset, IsMeasuredOnceAndThenReadFromThePreference) {
    savetest::SaveTestEnvironment env;
    savetest::ScopedTimeZone zone("UTC-2");
    engine::Engine engine;
    NtpDateTime* client = NtpDateTime::Instance();
    EXPECT_DOUBLE_EQ(client->timeZoneOffset(), 0.0);

    client->Initialize();
    // Two hours east of UTC is 2 * 3600 * 1000 = 7,200,000 ms, and the same number is stored as
    // text.
    EXPECT_DOUBLE_EQ(client->timeZoneOffset(), 7'200'000.0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("NTP::TimeZoneOffset"), "7200000");

    // The stored value differs from what the zone would give, so finding it in the client shows
    // that Initialize did not measure again.
    engine::PlayerPrefs::SetString("NTP::TimeZoneOffset", "-3600000");
    client->Initialize();
    EXPECT_DOUBLE_EQ(client->timeZoneOffset(), -3'600'000.0);
}

TEST(NtpStartUp, TheGameDoesNotStartTheClient) {
    GameHarness game;
    game.Start();
    game.RunSeconds(5.0);
    // Searches the scene instead of calling Instance(), which yields a client in the tests above
    // although none of them adds one and so could not show its absence.
    EXPECT_EQ(engine::Engine::Current()->scene().FindObjectOfType<NtpDateTime>(true), nullptr);
}

}  // namespace
