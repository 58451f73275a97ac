#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

// What a process of its own said, and how it ended, as waitpid tells it.
struct Ended {
    std::string said;
    int status = 0;
};

// Runs `body` in a process of its own, which hands its words on with the function that it is given, and may end as
// it will (by a kill of its own, say); once it returns, the process ends. Gives all that it said, and how it ended.
inline Ended RunApart(const std::function<void(const std::function<void(std::string_view)>& say)>& body) {
    int said[2];
    if (pipe(said) != 0) return {"no pipe", -1};
    const pid_t child = fork();
    if (child == 0) {
        close(said[0]);
        body([&](std::string_view words) {
            if (write(said[1], words.data(), words.size()) < 0) _exit(1);
        });
        _exit(0);
    }
    close(said[1]);
    Ended ended;
    char part[4096];
    for (ssize_t length; (length = read(said[0], part, sizeof part)) > 0;) ended.said.append(part, length);
    close(said[0]);
    waitpid(child, &ended.status, 0);
    return ended;
}

// Runs `body` in a process of its own, as a player, where `asAPlayer` and the tests run as root, who may write where a
// player may not; gives what it said, or how it ended otherwise.
inline std::string SaidApart(bool asAPlayer, const std::function<std::string()>& body) {
    constexpr uid_t kNobody = 65534;
    const Ended ended = RunApart([&](const auto& say) {
        if (asAPlayer && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            return say("cannot leave root");
        try {
            say(body());
        } catch (const std::exception& error) {
            say(error.what());
        }
    });
    if (ended.status == -1) return ended.said;
    return WIFEXITED(ended.status) ? ended.said
                                   : "the process died of signal " + std::to_string(WTERMSIG(ended.status));
}
