#include "platform/desktop/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace platform {

void ReadyTheProcess() {
    std::signal(SIGXFSZ, SIG_IGN);
    // Each open takes the lowest free number, so the closed ones are filled in order.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // Without it, the profile could take the number: the game would rather not start, though it cannot say so.
        if (open("/dev/null", O_RDWR) != descriptor) std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace platform
