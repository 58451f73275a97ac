#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

// Another program with the profile open in a process of its own: SQLite's own command-line tool, fed a line at a
// time as a person at a terminal or a script would feed it. It waits up to two seconds for a lock, as such tools do.
class OtherProgram {
public:
    static constexpr std::chrono::seconds kLongestRun{10};

    explicit OtherProgram(const std::filesystem::path& database) : output_(database.string() + ".tool-output") {
        const std::string command = "exec sqlite3 -batch '" + database.string() + "' >'" + output_.string() + "' 2>&1";
        input_ = popen(command.c_str(), "w");
        if (input_ == nullptr) ADD_FAILURE() << "cannot start sqlite3";
        Run(".timeout 2000");
    }
    ~OtherProgram() {
        if (input_ != nullptr) pclose(input_);  // which ends it, and waits for it
        std::filesystem::remove(output_);
    }
    OtherProgram(const OtherProgram&) = delete;

    // Hands it the statements, and returns once it has run them.
    void Run(const std::string& sql) {
        const std::string mark = "ran " + std::to_string(++runs_);
        Send(sql + "\n.print " + mark);
        const auto until = std::chrono::steady_clock::now() + kLongestRun;
        for (std::string said; (said = Said()).find(mark) == std::string::npos;) {
            if (std::chrono::steady_clock::now() > until) return ADD_FAILURE() << "sqlite3 did not run " << sql;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (const std::string said = Said(); said.find("rror") != std::string::npos)
            ADD_FAILURE() << "sqlite3 said: " << said;
    }
    // Hands it the statements, and returns at once.
    void Send(const std::string& sql) {
        if (input_ == nullptr) return;
        std::fputs((sql + '\n').c_str(), input_);
        std::fflush(input_);
    }

private:
    std::string Said() const { return (std::ostringstream() << std::ifstream(output_).rdbuf()).str(); }

    std::filesystem::path output_;
    std::FILE* input_ = nullptr;
    int runs_ = 0;
};
