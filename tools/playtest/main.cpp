/*
 * The command line of the playtest tool. Parsing fills the options and stores the chosen
 * subcommand's body in `run`; only then is the Session made from the options and the body called
 * on it. Reports go to standard output and failures to standard error, and the exit code is 0 only
 * if the body finished, the session quit and no errors were collected.
 */
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "playtest/battle.h"
#include "playtest/campaign.h"
#include "playtest/check.h"
#include "playtest/layout.h"
#include "playtest/monkey/advanced_profile.h"
#include "playtest/monkey/trial.h"
#include "playtest/script.h"
#include "playtest/session.h"

namespace {

using playtest::Session;

void PlayFile(Session& session, const std::string& file) {
    if (file == "-") return playtest::PlayScript(session, std::cin, "stdin");
    std::ifstream script(file);
    // Opening a directory as a stream can succeed on some systems, so it is ruled out separately.
    // The exception ends in main, as a message and exit code 1.
    if (!script || std::filesystem::is_directory(file)) throw playtest::Failure("cannot read " + file);
    playtest::PlayScript(session, script, file);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli("Runs Voidlark on simulated services, without a window and as fast as it can.", "playtest");
    // Exactly one subcommand is needed, which also ensures that `run` is set once parsing
    // succeeds.
    cli.require_subcommand(1);
    // Lets the shared options stand after the subcommand too, as in "check --seed 7".
    cli.fallthrough();

    playtest::Options options;
    cli.add_option("--seed", options.seed, "The seed of all chance")->capture_default_str();
    cli.add_option("--profile", options.profile, "A profile to play on (default: a fresh one in memory)");
    // Takes one value for each --set, so that in "--set A=1 check" the word "check" is still read
    // as the subcommand.
    cli.add_option("--set", options.settings, "A preference, as KEY=VALUE; any number of times")
        ->allow_extra_args(false);
    cli.add_option("--data", options.data, "Another data folder");
    cli.add_option("--out", options.out, "The folder for pictures");

    std::function<void(Session&)> run;
    const auto command = [&](const char* name, const char* description, std::function<void(Session&)> body) {
        // The body is copied into the callback, while `run` is written by reference. Nothing is
        // played yet, as options further along the line may still be unread.
        return cli.add_subcommand(name, description)->callback([&run, body] { run = body; });
    };

    command("check", "Reports the faults in the data", playtest::Check);
    command("layout", "Reports every text that leaves its box, overlaps or is covered, in every language",
            playtest::CheckLayout);

    // The bodies capture this and the variables below by reference and read them after parsing, so
    // they must live in main until `run` returns.
    std::string file;
    command("script", "Plays a script", [&](Session& session) { PlayFile(session, file); })
        ->add_option("FILE", file, "The script, or - for standard input")
        ->required();

    int map = 0;
    bool idle = false;
    CLI::App* battle = command("battle", "Plays one map, and reports on it in JSON", [&](Session& session) {
        playtest::EnterBattle(session, map);
        std::cout << playtest::FlyBattle(session, idle).Json() << '\n';
    });
    battle->add_option("MAP", map, "0 to 90, or a bonus map from 1000 on")->required();
    battle->add_flag("--idle", idle, "Holds the finger still, in place of the autopilot");

    command("campaign", "Plays every map on a new profile, with a JSON line for each battle", [](Session& session) {
        // std::endl flushes after each battle, so the finished lines are out even if a later
        // battle fails.
        playtest::PlayCampaign(session, [](const auto& battle) { std::cout << battle.Json() << std::endl; });
    });

    double minutes = 5;
    bool advanced = false;
    CLI::App* monkey = command("monkey", "Plays at random, and lists what it reached", [&](Session& session) {
        if (advanced) playtest::SetUpAdvancedProfile(session);
        playtest::RunMonkeyTrial(session, minutes, std::cout);
    });
    monkey->add_option("--minutes", minutes, "Of game time")->capture_default_str();
    monkey->add_flag("--advanced", advanced, "Starts far into the game, with belongings drawn from the seed");

    // Returns from main by itself on a bad command line, or after printing help.
    CLI11_PARSE(cli, argc, argv);
    try {
        Session session(options);
        run(session);
        session.Quit();
        if (session.errors.empty()) return 0;
        std::cerr << "playtest: " << session.errors.size() << " error(s)\n";
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
    }
    return 1;
}
