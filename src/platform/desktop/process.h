#pragma once

namespace platform {

// Readies the process for what a launcher may have left it, before the game opens anything. Standard input, output
// and error are open, on /dev/null where they were closed, so that no file or connection of the game takes one of
// their numbers and has the log written into it. A write past the limit on a file's size fails as it would on a full
// disk, and is told so, where SIGXFSZ would end the game without a word.
void ReadyTheProcess();

}  // namespace platform
