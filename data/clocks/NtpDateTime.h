#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/modules/ComponentSingleton.h"
#include "data/clocks/NtpPacket.h"
#include "data/clocks/NtpQuery.h"
#include "engine/platform/DateTime.h"

/// Network time client: asks time servers in turn on a worker thread and then offers a corrected
/// clock (`Now`). Nothing in the game starts it; a developer screen reads its state.
///
/// Threads: only the exchange runs on the worker, one at a time. The worker writes the reply
/// buffer, sets `_responseReceived` and then stores the attempt's outcome, each with release order;
/// the main thread reads the outcome, then the flag, with acquire order before it reads the buffer. A new
/// attempt, destruction and quitting cancel the running worker and join it (the worker owns its socket, so no
/// descriptor is closed under it).
class NtpDateTime : public ComponentSingleton<NtpDateTime> {
    DECLARE_COMPONENT(NtpDateTime)
public:
    static constexpr const char* kTimeZoneOffsetKey = "NTP::TimeZoneOffset";
    static constexpr std::uint16_t kDefaultPort = 123;
    static constexpr std::chrono::milliseconds kDefaultRequestTimeout{3000};
    static constexpr int kDefaultMaxFailTimes = 5;

    using Callback = std::function<void()>;
    /// Answers whether the device has some internet reachability.
    using ReachabilityProbe = std::function<bool()>;

    /// What the developer demo screen shows.
    struct DemoState {
        bool dateSynchronized = false;
        bool synchronizeRoutineRunning = false;
        int attemptsMade = 0;
        NtpQuery::Outcome lastOutcome = NtpQuery::Outcome::Pending;
        engine::DateTime now;
    };

    NtpDateTime();
    /// Copies the settings only; a copy has no attempt running.
    NtpDateTime(const NtpDateTime& other);
    NtpDateTime& operator=(const NtpDateTime&) = delete;
    ~NtpDateTime() override;

    /// Reads the device's UTC offset stored at the first run, or measures and stores it now.
    void Initialize();
    /// Keeps the callback, clears the synchronised state and (re)starts the attempts.
    void Synchronize(Callback on_success);

    bool DateSynchronized() const { return _dateSynchronized; }
    /// Network time plus the real time since the reply, in the device's local time; the device's
    /// local time while not synchronised.
    engine::DateTime Now() const;
    bool IsSynchorizeRoutineRunning() const { return _syncRoutine.IsRunning(); }
    DemoState GetDemoState() const;

    static bool ConnectionEnabled();
    /// Replaces the reachability check (tests); an empty probe restores the network interface check.
    static void SetReachabilityProbe(ReachabilityProbe probe);

    // Settings: the servers in the order they are tried, their port, the time-out of one attempt
    // (also the wait between attempts) and the number of attempts.
    const std::vector<std::string>& ntpServers() const { return _ntpServers; }
    void set_ntpServers(std::vector<std::string> servers) { _ntpServers = std::move(servers); }
    std::uint16_t ntpPort() const { return _ntpPort; }
    void set_ntpPort(std::uint16_t port) { _ntpPort = port; }
    std::chrono::milliseconds requestTimeout() const { return _requestTimeout; }
    void set_requestTimeout(std::chrono::milliseconds timeout) { _requestTimeout = timeout; }
    int maxFialTimes() const { return _maxFialTimes; }
    void set_maxFialTimes(int times) { _maxFialTimes = times; }

    int currentFailTimes() const { return _currentFailTimes; }
    double timeZoneOffset() const { return _timeZoneOffset; }
    NtpQuery::Outcome lastOutcome() const { return _lastOutcome; }

    void OnApplicationQuit() override { StopAttempt(); }
    void OnDestroy() override { StopAttempt(); }

private:
    engine::Routine SynchronizeRoutine();
    void SynchronizeDate();
    engine::Routine WaitForResponse();
    /// Worker thread body: one exchange, then the result is published.
    void Request(std::string host, std::uint16_t port, std::chrono::milliseconds timeout);
    void HandleResponse();
    void ReportFailure(NtpQuery::Outcome outcome);
    /// Cancels and joins the running worker and stops waiting for its reply.
    void StopAttempt();
    /// Cancels the running exchange and joins the worker thread.
    void StopWorker();

    engine::DateTime _ntpDate;  // UTC
    float _responseReceivedTime = 0.0f;
    NtpPacket::Buffer _receivedNtpData{};
    std::thread _syncThread;
    engine::RoutineHandle _syncRoutine;
    engine::RoutineHandle _responseRoutine;
    std::atomic<bool> _responseReceived{false};
    std::atomic<NtpQuery::Outcome> _attemptOutcome{NtpQuery::Outcome::Pending};
    std::atomic<bool> _cancelRequest{false};
    int _currentFailTimes = 0;
    double _timeZoneOffset = 0.0;
    std::vector<std::string> _ntpServers;
    std::uint16_t _ntpPort = kDefaultPort;
    std::chrono::milliseconds _requestTimeout = kDefaultRequestTimeout;
    int _maxFialTimes = kDefaultMaxFailTimes;
    bool _dateSynchronized = false;
    Callback OnSynchornizedSuccessEvent;
    NtpQuery::Outcome _lastOutcome = NtpQuery::Outcome::Pending;
    std::string _currentServer;
};
