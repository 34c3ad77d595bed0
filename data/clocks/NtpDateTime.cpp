/*
 * Fetches the time from an NTP server and then answers Now() from that reply plus the time elapsed
 * since it arrived. Synchronize starts a routine that makes a limited number of attempts. Each
 * attempt pairs a worker thread running Request with a routine, WaitForResponse, that polls for
 * its result once a frame. The worker touches only its arguments, the reply buffer and the atomic
 * fields. An earlier worker must therefore be joined before those are reset for a new attempt.
 */
#include "data/clocks/NtpDateTime.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

/// Public pool servers, tried in this order.
const std::vector<std::string> kDefaultServers = {"0.pool.ntp.org", "1.pool.ntp.org", "2.pool.ntp.org",
                                                  "3.pool.ntp.org", "pool.ntp.org"};

// Empty until SetReachabilityProbe fills it. As a function-local static it is built on first use,
// whatever the initialization order of other files.
NtpDateTime::ReachabilityProbe& ReachabilityOverride() {
    static NtpDateTime::ReachabilityProbe probe;
    return probe;
}

/// Some network interface other than loopback is up and has an IP address.
bool HasNonLoopbackInterface() {
    ifaddrs* list = nullptr;
    // A failed query counts as no connection, so the attempt is skipped.
    if (::getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (const ifaddrs* at = list; at && !found; at = at->ifa_next) {
        // ifa_addr can be null for an interface without an address, so it is tested before
        // sa_family is read below.
        if (!at->ifa_addr || (at->ifa_flags & IFF_LOOPBACK) || !(at->ifa_flags & IFF_UP) ||
            !(at->ifa_flags & IFF_RUNNING))
            continue;
        // The list also holds entries of other address families, such as link-layer ones, which do
        // not count.
        found = at->ifa_addr->sa_family == AF_INET || at->ifa_addr->sa_family == AF_INET6;
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace

NtpDateTime::NtpDateTime() : _ntpServers(kDefaultServers) {}

// Copies the offset and the request settings only. The thread, the routines, the callback and the
// synchronized date stay behind, so a copy has to run its own Synchronize.
NtpDateTime::NtpDateTime(const NtpDateTime& other)
    : ComponentSingleton<NtpDateTime>(other),
      _timeZoneOffset(other._timeZoneOffset),
      _ntpServers(other._ntpServers),
      _ntpPort(other._ntpPort),
      _requestTimeout(other._requestTimeout),
      _maxFialTimes(other._maxFialTimes) {}

NtpDateTime::~NtpDateTime() {
    // Request uses this object, so it must finish before the members go; destroying a thread that
    // is still joinable would also end the process.
    StopWorker();  // the routines have already gone with the scene
}

// Measures the zone offset once, in milliseconds (UTC+2 gives 7200000), and reuses the stored
// value later. Now() does not depend on it.
void NtpDateTime::Initialize() {
    if (engine::PlayerPrefs::HasKey(kTimeZoneOffsetKey)) {
        const std::string text = engine::PlayerPrefs::GetString(kTimeZoneOffsetKey);
        if (const auto stored = engine::NumberFormat::ParseDouble(text)) {
            _timeZoneOffset = *stored;
            return;
        }
        engine::Log::Warning("NTP: unreadable stored time-zone offset \"" + text + "\"; measuring again.");
    }
    const engine::DateTime utc_now = engine::DateTime::UtcNow();
    _timeZoneOffset = engine::DateTime::LocalUtcOffset(utc_now).TotalMilliseconds();
    engine::PlayerPrefs::SetString(kTimeZoneOffsetKey, engine::NumberFormat::FormatDouble(_timeZoneOffset));
}

void NtpDateTime::Synchronize(Callback on_success) {
    OnSynchornizedSuccessEvent = std::move(on_success);
    // Until a new reply arrives Now() falls back to the device's local time, and the attempt loop
    // runs only while this is false.
    _dateSynchronized = false;
    _syncRoutine.Stop();  // one run of attempts at a time
    _syncRoutine = StartCoroutine(SynchronizeRoutine(), "NtpDateTime.Synchronize");
}

engine::DateTime NtpDateTime::Now() const {
    if (!_dateSynchronized)
        return engine::DateTime::Now();
    // A reply of 12:00:00 UTC taken at 50 s and asked for at 80 s gives 12:00:30 UTC, before the
    // conversion to local time.
    const float elapsed = engine::Time::realtimeSinceStartup() - _responseReceivedTime;
    // Local time by the zone rules in force now, so a daylight-saving change is followed.
    return _ntpDate.AddSeconds(elapsed).ToLocalTime();
}

NtpDateTime::DemoState NtpDateTime::GetDemoState() const {
    return {_dateSynchronized, IsSynchorizeRoutineRunning(), _currentFailTimes, _lastOutcome, Now()};
}

bool NtpDateTime::ConnectionEnabled() {
    const ReachabilityProbe& probe = ReachabilityOverride();
    // An installed probe replaces the interface check entirely; setting an empty one brings the
    // check back.
    return probe ? probe() : HasNonLoopbackInterface();
}

void NtpDateTime::SetReachabilityProbe(ReachabilityProbe probe) {
    ReachabilityOverride() = std::move(probe);
}

// A missing connection skips the request but still costs one wait and one count. With a limit of 3
// and a timeout of 5 s, a run without success ends after about 15 s.
engine::Routine NtpDateTime::SynchronizeRoutine() {
    _currentFailTimes = 0;
    while (_currentFailTimes < _maxFialTimes && !_dateSynchronized) {
        if (ConnectionEnabled())
            SynchronizeDate();
        const auto wait = std::chrono::duration<float>(_requestTimeout);
        // Waits as long as the request may take, since the next attempt begins by cancelling this
        // one.
        co_await engine::WaitForSeconds{wait.count()};
        ++_currentFailTimes;  // counted whether or not the attempt succeeded
    }
}

void NtpDateTime::SynchronizeDate() {
    // Joins the old worker before its shared fields are reset. Assigning to a thread that is still
    // joinable would end the process.
    StopAttempt();
    // An empty list would make the modulo below divide by zero. With five servers, counts 0 to 4
    // take each in turn and 5 returns to the first.
    if (_ntpServers.empty()) {
        engine::Log::Error("NTP: no time server is configured.");
        return;
    }
    _responseReceived.store(false, std::memory_order_release);
    _attemptOutcome.store(NtpQuery::Outcome::Pending, std::memory_order_release);
    // StopAttempt has just set this flag; left set, the new request would start out cancelled.
    _cancelRequest.store(false, std::memory_order_release);
    _lastOutcome = NtpQuery::Outcome::Pending;
    // The server is chosen here so the worker never reads the attempt counter.
    _currentServer = _ntpServers[static_cast<std::size_t>(_currentFailTimes) % _ntpServers.size()];
    engine::Log::Info("NTP server: " + _currentServer);
    _syncThread = std::thread(&NtpDateTime::Request, this, _currentServer, _ntpPort, _requestTimeout);
    // Started after the resets above, so it cannot take the previous attempt's outcome for this
    // one's.
    _responseRoutine = StartCoroutine(WaitForResponse(), "NtpDateTime.WaitForResponse");
    engine::Log::Info("NTP request started.");
}

// Runs on the worker thread. Host, port and timeout come by value, so it shares no settings with
// the main thread.
void NtpDateTime::Request(std::string host, std::uint16_t port, std::chrono::milliseconds timeout) {
    const NtpQuery::Result result = NtpQuery::Run(host, port, timeout, _cancelRequest);
    if (result.outcome == NtpQuery::Outcome::Received) {
        // The reply is written before the flag's release store, so a reader that sees the flag set
        // also sees the whole reply.
        _receivedNtpData = result.reply;
        _responseReceived.store(true, std::memory_order_release);
    }
    _attemptOutcome.store(result.outcome, std::memory_order_release);
}

engine::Routine NtpDateTime::WaitForResponse() {
    for (;;) {
        // The outcome is read before the flag: the worker sets the flag first and the outcome last,
        // so a finished attempt is never taken for a failure while its reply is being handed over.
        const NtpQuery::Outcome outcome = _attemptOutcome.load(std::memory_order_acquire);
        if (_responseReceived.load(std::memory_order_acquire)) {
            HandleResponse();
            co_return;
        }
        // A final outcome without the flag means the attempt brought no reply.
        if (outcome != NtpQuery::Outcome::Pending) {
            ReportFailure(outcome);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void NtpDateTime::HandleResponse() {
    _lastOutcome = NtpQuery::Outcome::Received;
    engine::Log::Info("NTP response received.");
    const auto timestamp = NtpPacket::ReadTransmitTimestamp(_receivedNtpData);
    if (!timestamp) {  // the worker hands over checked replies only
        ReportFailure(NtpQuery::Outcome::MalformedReply);
        return;
    }
    // Now() adds the time since this moment to _ntpDate, so both are set before _dateSynchronized
    // lets it use them.
    _responseReceivedTime = engine::Time::realtimeSinceStartup();
    _ntpDate = NtpPacket::ToUtcDate(NtpPacket::ToMilliseconds(*timestamp));
    _dateSynchronized = true;
    engine::Log::Info("Date is synchronized : " + Now().ToString());
    if (OnSynchornizedSuccessEvent) {
        // The copy keeps the function alive while it runs, even if Synchronize replaces the
        // member.
        const Callback callback = OnSynchornizedSuccessEvent;  // the callback may call Synchronize
        callback();
    }
}

void NtpDateTime::ReportFailure(NtpQuery::Outcome outcome) {
    _lastOutcome = outcome;
    switch (outcome) {
        case NtpQuery::Outcome::SocketError:
        case NtpQuery::Outcome::TimedOut:
            engine::Log::Warning("NTP sync failed.");
            break;
        // A cancelled attempt was stopped on purpose, so nothing is logged.
        case NtpQuery::Outcome::Cancelled:
            break;
        default:
            engine::Log::Warning(std::string("NTP sync failed: ") + NtpQuery::OutcomeName(outcome) + " (" +
                                 _currentServer + ").");
            break;
    }
}

// Stops the polling first, so the cancellation that follows is not reported as an outcome.
void NtpDateTime::StopAttempt() {
    _responseRoutine.Stop();
    StopWorker();
}

void NtpDateTime::StopWorker() {
    // Set before the join, so the request can end early instead of holding the caller for its full
    // timeout. With no thread running, only the flag changes.
    _cancelRequest.store(true, std::memory_order_release);
    if (_syncThread.joinable())
        _syncThread.join();
}
