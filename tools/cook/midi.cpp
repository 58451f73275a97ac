/*
 * Works out how long a MIDI file plays. Every track is scanned for its last tick, and tempo
 * changes from all tracks go into one map by tick, because a change in one track governs the
 * others too. The longest track, rounded to a whole beat, is then converted to time one tempo
 * stretch at a time.
 */
#include "midi.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace cook {
namespace {

constexpr int kSystemExclusive = 0xF0;
constexpr int kMeta = 0xFF;
constexpr int kMetaTempo = 0x51;
constexpr long kDefaultTempo = 500'000;  // microseconds per beat

struct Reader {
    std::string_view bytes;

    // Reading goes through here, so a length that overruns the data throws instead of reading past
    // it.
    Reader Take(std::size_t count) {
        if (count > bytes.size()) throw std::runtime_error("the MIDI file is cut short");
        const Reader taken{bytes.substr(0, count)};
        bytes.remove_prefix(count);
        return taken;
    }
    long Fixed(std::size_t count) {
        long value = 0;
        for (const unsigned char byte : Take(count).bytes) value = value << 8 | byte;
        return value;
    }
    // Seven bits a byte, high bits first, until a byte below 0x80: 0x81 0x48 gives 1 * 128 + 72 =
    // 200.
    long Variable() {
        for (long value = 0;;) {
            const long byte = Fixed(1);
            value = value << 7 | (byte & 0x7F);
            if (byte < 0x80) return value;
        }
    }
    Reader Chunk() {
        Take(4);
        return Take(Fixed(4));
    }
};

// Program change and channel pressure carry one byte, the other channel messages two.
int DataBytes(long status) { return (status & 0xE0) == 0xC0 ? 1 : 2; }

// Notes the track's tempo changes and returns its last tick.
long ScanTrack(Reader track, std::map<long, long>& tempoAtTick) {
    long tick = 0;
    long runningStatus = 0;
    while (!track.bytes.empty()) {
        tick += track.Variable();
        const long first = track.Fixed(1);
        if (first == kMeta) {
            const long type = track.Fixed(1);
            Reader data = track.Take(track.Variable());
            if (type == kMetaTempo) tempoAtTick[tick] = data.Fixed(3);
        } else if (first >= kSystemExclusive) {
            track.Take(track.Variable());
        } else if (first >= 0x80) {
            runningStatus = first;
            track.Take(DataBytes(first));
        } else {
            // No new status byte: the last one still holds, and `first` was already the message's
            // first data byte.
            track.Take(DataBytes(runningStatus) - 1);
        }
    }
    return tick;
}

}  // namespace

double MidiSeconds(std::string_view file) {
    Reader reader{file};
    Reader header = reader.Chunk();
    header.Take(4);  // format and track count
    const long ticksPerBeat = header.Fixed(2);

    std::map<long, long> tempoAtTick = {{0, kDefaultTempo}};
    long end = 0;
    while (!reader.bytes.empty()) end = std::max(end, ScanTrack(reader.Chunk(), tempoAtTick));
    // With 480 ticks to the beat, 1925 becomes (1925 + 240) / 480 = 4 beats, or 1920.
    end = (end + ticksPerBeat / 2) / ticksPerBeat * ticksPerBeat;

    double microseconds = 0;
    for (auto change = tempoAtTick.rbegin(); change != tempoAtTick.rend(); ++change) {
        // Going backwards, each tempo lasts up to the start of the one after it. A change past the
        // rounded end is clamped to it and adds nothing.
        const long start = std::min(change->first, end);
        microseconds += static_cast<double>(end - start) * change->second / ticksPerBeat;
        end = start;
    }
    return microseconds / 1e6;
}

}  // namespace cook
