#pragma once

#include <string_view>

namespace cook {

// The length of a standard MIDI file, to the nearest beat: its writer pads the end by a few ticks.
double MidiSeconds(std::string_view file);

}  // namespace cook
