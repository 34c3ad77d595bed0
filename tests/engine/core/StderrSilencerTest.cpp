/*
 * Checks that a StderrSilencer drops what is written to standard error during its scope, both
 * through stdio and straight to the descriptor, and that output before and after it gets through.
 * A pipe takes the place of standard error around the whole test, and its content is compared at
 * the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/StderrSilencer.h"

namespace {

// Points standard error at a pipe for the test's lifetime and reads back what reached it.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        if (::pipe(m_pipe) != 0)
            return;
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_pipe[1], STDERR_FILENO);
    }
    ~StderrCapture() { Restore(); }
    std::string Finish() {
        // Restore closes the last write ends of the pipe; with one still open, read would wait for
        // more text instead of returning 0.
        Restore();
        std::string text;
        char buffer[256];
        ssize_t n = 0;
        while ((n = ::read(m_pipe[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
        ::close(m_pipe[0]);
        m_pipe[0] = -1;
        return text;
    }

private:
    void Restore() {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        ::close(m_pipe[1]);
        m_saved = -1;
    }
    int m_pipe[2] = {-1, -1};
    int m_saved = -1;
};

TEST(StderrSilencerTest, SwallowsWhatDevicesPrintAndRestoresTheTerminalAfter) {
    StderrCapture capture;
    std::fputs("before\n", stderr);
    {
        engine::StderrSilencer quiet;
        std::fputs("ALSA lib pcm.c: Unknown PCM default\n", stderr);
        const char raw[] = "raw write\n";
        EXPECT_EQ(::write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
    }
    std::fputs("after\n", stderr);
    EXPECT_EQ(capture.Finish(), "before\nafter\n");
}

}  // namespace
