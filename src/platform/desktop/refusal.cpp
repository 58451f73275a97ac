#include "platform/desktop/refusal.h"

#include <SDL.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include "platform/desktop/process.h"

namespace platform {
namespace {

constexpr std::size_t kColumns = 72;  // the box does not wrap its lines, and would grow wider than the screen

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

bool BeginsALetter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

std::size_t Letters(std::string_view word) {
    std::size_t letters = 0;
    for (const char byte : word) letters += BeginsALetter(byte);
    return letters;
}

// Where to cut a word that is longer than a line: after kColumns letters, or after the last slash of the line's
// second half, so that a path is cut between its folders where it can be.
std::size_t Cut(std::string_view word) {
    std::size_t letters = 0, afterSlash = 0;
    for (std::size_t at = 0; at < word.size(); ++at) {
        if (!BeginsALetter(word[at])) continue;
        if (letters == kColumns) return afterSlash ? afterSlash : at;
        ++letters;
        if (word[at] == '/' && letters > kColumns / 2) afterSlash = at + 1;
    }
    return word.size();
}

// Breaks the words into lines of at most kColumns letters: at blanks, and within a word that is longer than a line.
std::string Wrapped(std::string_view words) {
    std::string text;
    std::size_t column = 0;
    for (std::size_t at = 0; at < words.size();) {
        const std::size_t blank = std::min(words.find(' ', at), words.size());
        std::string_view word = words.substr(at, blank - at);
        at = blank + 1;
        if (column > 0 && column + 1 + Letters(word) <= kColumns) {
            text += ' ';
            ++column;
        } else if (column > 0) {
            text += '\n';
            column = 0;
        }
        while (Letters(word) > kColumns) {
            const std::size_t cut = Cut(word);
            text.append(word.substr(0, cut)) += '\n';
            word.remove_prefix(cut);
        }
        text += word;
        column += Letters(word);
    }
    return text;
}

// The words as a sentence of their own: a capital, unless they begin with a name such as a path, and a full stop.
std::string AsSentence(std::string_view words) {
    std::string sentence(words);
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '\''; };
    const std::string_view firstWord = words.substr(0, words.find(' '));
    if (!firstWord.empty() && std::ranges::all_of(firstWord, isLetter))
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    if (!sentence.empty() && sentence.find_last_of(".!?") != sentence.size() - 1) sentence += '.';
    return sentence;
}

// Asked to end, by the game or at the game's own end, the box's child ends its whole group, which holds whatever
// process the toolkit started to show the box.
void EndTheGroup(int) {
    std::signal(SIGTERM, SIG_DFL);
    kill(0, SIGCONT);  // for one of them that was stopped, which would hear nothing else
    kill(0, SIGTERM);
}

// Shows the box from a child in a process group of its own, and waits for its button; a SIGTERM, SIGINT or SIGHUP to
// the game ends the group, and so the box, and then the wait, as does one that came before the box. The child ends
// with the game, however that ends.
void ShowUntilAnswered(const std::string& title, const std::string& text) {
    sigset_t ending, before;
    sigemptyset(&ending);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD}) sigaddset(&ending, signal);
    sigprocmask(SIG_BLOCK, &ending, &before);
    // Once they are blocked, any that comes is heard below; one noted before, as the start went on, is heard here.
    if (EndingSignalCame()) {
        sigprocmask(SIG_SETMASK, &before, nullptr);
        return;
    }
    // Where the launcher left SIGCHLD ignored, the child would be reaped unasked, and its end never heard.
    const auto heard = std::signal(SIGCHLD, SIG_DFL);
    const pid_t game = getpid();
    const pid_t box = fork();
    if (box == 0) {
        setpgid(0, 0);
        // The group is not the terminal's foreground, which may stop it at a write (stty tostop) or a read: the
        // toolkit's last words, as the display dies, would leave it stopped and the game waiting.
        for (const int signal : {SIGTTOU, SIGTTIN}) std::signal(signal, SIG_IGN);
        for (const int signal : {SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
        std::signal(SIGTERM, EndTheGroup);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != game) std::_Exit(EXIT_SUCCESS);
        // Nothing is blocked, whatever the game's mask was: the ending signals, the game's death among them, must
        // reach the box.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
        std::_Exit(EXIT_SUCCESS);
    }
    if (box < 0) {
        std::signal(SIGCHLD, heard);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
        return;
    }
    setpgid(box, box);  // as the child does, so that the group is there whichever of the two runs first
    for (;;) {
        const int signal = sigwaitinfo(&ending, nullptr);
        if (signal == SIGCHLD) {
            if (waitpid(box, nullptr, WNOHANG) == box) break;
        } else if (signal > 0) {
            // A stopped group hears nothing until it goes on.
            kill(-box, SIGTERM);
            kill(-box, SIGCONT);
            waitpid(box, nullptr, 0);
            break;
        }
    }
    // A second signal, or the end of the box's child, is spent here rather than heard once the mask is lifted.
    const timespec none = {};
    while (sigtimedwait(&ending, nullptr, &none) > 0) continue;
    std::signal(SIGCHLD, heard);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

void TellRefusal(std::string_view title, std::string_view words) {
    const std::string sentence = AsSentence(words);
    std::cerr << "voidlark: " << sentence << std::endl;
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) return;
    // A box that cannot be shown leaves the terminal's line, which has been written already.
    ShowUntilAnswered(std::string(title), Wrapped(sentence));
}

}  // namespace platform
