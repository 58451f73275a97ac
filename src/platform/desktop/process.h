#pragma once

namespace platform {

// Readies the process for what a launcher may have left it, before the game opens anything. Standard input, output
// and error are open, on /dev/null where they were closed, so that no file or connection of the game takes one of
// their numbers and has the log written into it. A write past the limit on a file's size fails as it would on a full
// disk, and is told so, where SIGXFSZ would end the game without a word; a line of the log written to a pipe that
// nobody reads any more is lost, where SIGPIPE would end the game. SIGTERM, SIGINT and SIGHUP end the game at once,
// whether the launcher blocked or ignored them, until HearEndingSignals.
void ReadyTheProcess();

// From here on SIGTERM, SIGINT and SIGHUP are noted rather than fatal, for the game to quit as the player would.
void HearEndingSignals();
// Whether one of them has come since the last call that said so.
bool TakeEndingSignal();
// Whether one of them has come at all: the player is not to be kept waiting then.
bool EndingSignalCame();

}  // namespace platform
