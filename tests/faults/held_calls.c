// Preloaded into a program, this holds up its first rename and its first lock until a file appears, so that a test
// can make another process act in between: HOLD_RENAME=FILE and HOLD_FLOCK=FILE name the files to wait for. Each call
// is noted as "rename held", "rename done" and so on, a line each, in the file that CALL_NOTES names. KILL_AT=N kills
// the program as its Nth rename or removal of a file begins.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

static void Note(const char* call, const char* what) {
    const char* notes = getenv("CALL_NOTES");
    if (notes == NULL) return;
    char line[64];
    const int length = snprintf(line, sizeof line, "%s %s\n", call, what);
    const int file = open(notes, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return;
    if (write(file, line, length) != length) abort();
    close(file);
}

// The first call of its kind waits, for a minute at most.
static void Hold(const char* call, const char* variable, int* held) {
    const char* file = getenv(variable);
    if (file == NULL || *held) return;
    *held = 1;
    Note(call, "held");
    const struct timespec pause = {0, 10 * 1000 * 1000};
    for (int tick = 0; tick < 6000 && access(file, F_OK) != 0; ++tick) nanosleep(&pause, NULL);
}

static int renameHeld, flockHeld;

static void KillAtItsTurn(void) {
    static int calls;
    const char* at = getenv("KILL_AT");
    if (at != NULL && ++calls == atoi(at)) raise(SIGKILL);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
    static int (*next)(int, const char*, int, const char*, unsigned int);
    if (next == NULL) next = dlsym(RTLD_NEXT, "renameat2");
    KillAtItsTurn();
    Hold("rename", "HOLD_RENAME", &renameHeld);
    const int result = next(fromFolder, from, toFolder, to, flags);
    Note("rename", "done");
    return result;
}

int rename(const char* from, const char* to) { return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0); }

int remove(const char* name) {
    static int (*next)(const char*);
    if (next == NULL) next = dlsym(RTLD_NEXT, "remove");
    KillAtItsTurn();
    return next(name);
}

int unlink(const char* name) {
    static int (*next)(const char*);
    if (next == NULL) next = dlsym(RTLD_NEXT, "unlink");
    KillAtItsTurn();
    return next(name);
}

int flock(int file, int operation) {
    static int (*next)(int, int);
    if (next == NULL) next = dlsym(RTLD_NEXT, "flock");
    Hold("flock", "HOLD_FLOCK", &flockHeld);
    const int result = next(file, operation);
    Note("flock", "done");
    return result;
}
