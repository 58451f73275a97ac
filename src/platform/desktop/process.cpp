#include "platform/desktop/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kIgnoredSignals[] = {SIGXFSZ, SIGPIPE};

volatile std::sig_atomic_t untaken = 0;
volatile std::sig_atomic_t came = 0;

void Note(int) {
    untaken = 1;
    came = 1;
}

}  // namespace

void ReadyTheProcess() {
    // The mask and the ignored signals pass through exec, and a signal that the launcher held back is still pending:
    // its default is set first, so that it ends the game at the unblocking.
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal : kEndingSignals) {
        std::signal(signal, SIG_DFL);
        sigaddset(&handled, signal);
    }
    for (const int signal : kIgnoredSignals) {
        std::signal(signal, SIG_IGN);
        sigaddset(&handled, signal);
    }
    sigprocmask(SIG_UNBLOCK, &handled, nullptr);
    // Each open takes the lowest free number, so the closed ones are filled in order.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // Without it, the profile could take the number: the game would rather not start, though it cannot say so.
        if (open("/dev/null", O_RDWR) != descriptor) std::_Exit(EXIT_FAILURE);
    }
}

void HearEndingSignals() {
    for (const int signal : kEndingSignals) std::signal(signal, Note);
}

bool TakeEndingSignal() {
    if (!untaken) return false;
    untaken = 0;
    return true;
}

bool EndingSignalCame() { return came; }

}  // namespace platform
