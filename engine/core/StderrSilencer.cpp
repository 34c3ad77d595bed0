/*
 * Points descriptor 2 at /dev/null while the object lives, so writes that bypass stdio vanish too,
 * then puts the saved descriptor back.
 */
#include "engine/core/StderrSilencer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

StderrSilencer::StderrSilencer() {
    std::fflush(stderr);
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0)
        return;
    m_saved_fd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (m_saved_fd >= 0 && ::dup2(null_fd, STDERR_FILENO) < 0) {
        ::close(m_saved_fd);
        m_saved_fd = -1;
    }
    ::close(null_fd);
}

StderrSilencer::~StderrSilencer() {
    if (m_saved_fd < 0)
        return;
    // Text still buffered drains into /dev/null here instead of reaching the restored stream.
    std::fflush(stderr);
    ::dup2(m_saved_fd, STDERR_FILENO);
    ::close(m_saved_fd);
}

}  // namespace engine
