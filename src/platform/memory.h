#pragma once

namespace platform {

// Call before any thread starts. Decoding pictures takes many large, short-lived blocks on short-lived threads: this
// lets each use the room of the last, where they would else pile up or cost a fresh page from the system at every
// touch.
void TuneHeap();

}  // namespace platform
