#pragma once

namespace engine {

/// While alive, the process's standard error goes to /dev/null. Device probes (display, audio) run
/// inside one so that the system libraries they load cannot spray their own diagnostics over the
/// terminal; the caller reports the outcome in one line of its own after the silencer is gone.
/// Nothing of ours may log while one is alive: such a line would be lost too.
class StderrSilencer {
public:
    StderrSilencer();
    ~StderrSilencer();
    StderrSilencer(const StderrSilencer&) = delete;
    StderrSilencer& operator=(const StderrSilencer&) = delete;

private:
    int m_saved_fd = -1;
};

}  // namespace engine
