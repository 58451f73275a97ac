/*
 * Wraps file access and child processes for the recipes, turning failures into exceptions. A
 * child's output goes to a log in a scratch folder, which is read back once the child has ended,
 * so a chatty child cannot block on a full pipe.
 */
#include "files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cook {

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    // Flushing here brings a late write error, such as a full disk, into the check; the stream's
    // destructor would swallow it.
    if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

std::string Run(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);

    const ScratchFolder scratch;
    const fs::path log = scratch / "output";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
    // Added after the open above, so that both streams share one file and one offset, and keep
    // their order.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot run " + command[0] + "; is it installed?");

    int status = 0;
    waitpid(child, &status, 0);
    // Covers a nonzero exit code as well as death by a signal.
    if (status != 0) throw std::runtime_error(command[0] + " failed: " + ReadFile(log));
    return ReadFile(log);
}

ScratchFolder::ScratchFolder(const fs::path& parent) {
    fs::create_directories(parent);
    std::string name = parent / "cook-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder in " + parent.string());
    path_ = name;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error code keeps this from throwing, which in a destructor would end the program.
    fs::remove_all(path_, ignored);
}

}  // namespace cook
