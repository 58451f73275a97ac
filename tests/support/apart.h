#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

// Runs `body` in a process of its own, as a player, where `asAPlayer` and the tests run as root, who may write where a
// player may not; gives what it said, or how it ended otherwise.
inline std::string SaidApart(bool asAPlayer, const std::function<std::string()>& body) {
    constexpr uid_t kNobody = 65534;
    int said[2];
    if (pipe(said) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(said[0]);
        std::string words;
        if (asAPlayer && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            words = "cannot leave root";
        } else {
            try {
                words = body();
            } catch (const std::exception& error) {
                words = error.what();
            }
        }
        if (write(said[1], words.data(), words.size()) < 0) _exit(1);
        _exit(0);
    }
    close(said[1]);
    std::string words;
    char part[256];
    for (ssize_t length; (length = read(said[0], part, sizeof part)) > 0;) words.append(part, length);
    close(said[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? words : "the process died of signal " + std::to_string(WTERMSIG(status));
}
