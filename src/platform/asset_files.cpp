#include "platform/asset_files.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr std::string_view kCutShort = "is cut short", kDamaged = "is damaged";

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index) value = value << 8 | static_cast<unsigned char>(bytes[at + index]);
    return value;
}

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t index = 4; index-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + index]);
    return value;
}

// The checksum of PNG chunks: bits from the lowest, starting from all ones.
std::uint32_t PngChecksum(std::string_view bytes) {
    static constexpr auto kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t entry = 0; entry < 256; ++entry) {
            std::uint32_t value = entry;
            for (int bit = 0; bit < 8; ++bit) value = value & 1 ? 0xEDB88320 ^ value >> 1 : value >> 1;
            table[entry] = value;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) crc = kTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ crc >> 8;
    return ~crc;
}

// The checksum of Ogg pages: bits from the highest, starting from none.
std::uint32_t OggChecksum(std::string_view bytes) {
    static constexpr auto kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t entry = 0; entry < 256; ++entry) {
            std::uint32_t value = entry << 24;
            for (int bit = 0; bit < 8; ++bit) value = value & 0x80000000 ? value << 1 ^ 0x04C11DB7 : value << 1;
            table[entry] = value;
        }
        return table;
    }();
    std::uint32_t crc = 0;
    for (const char byte : bytes) crc = crc << 8 ^ kTable[(crc >> 24 ^ static_cast<unsigned char>(byte)) & 0xFF];
    return crc;
}

}  // namespace

// A signature, then chunks of length, type, data and checksum, up to the IEND chunk.
std::string_view PngFault(std::string_view png) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    constexpr std::size_t kFrame = 12;  // a chunk's length, type and checksum
    if (png.empty()) return "is empty";
    if (!png.starts_with(kSignature)) return png.size() < kSignature.size() ? kCutShort : "is no PNG picture";
    for (std::size_t at = kSignature.size();;) {
        if (png.size() - at < kFrame) return kCutShort;
        const std::uint32_t length = BigEndian32(png, at);
        if (length > png.size() - at - kFrame) return kCutShort;
        const std::string_view typeAndData = png.substr(at + 4, 4 + length);
        if (PngChecksum(typeAndData) != BigEndian32(png, at + 8 + length)) return kDamaged;
        if (typeAndData.starts_with("IEND")) return {};
        at += kFrame + length;
    }
}

// "RIFF", the length of what follows, "WAVE", then chunks of a name, a length and data padded to an even length.
std::string_view WaveFault(std::string_view wave) {
    constexpr std::size_t kHeader = 12, kChunkHeader = 8;
    if (wave.empty()) return "is empty";
    if (wave.size() < kHeader) return kCutShort;
    if (!wave.starts_with("RIFF") || wave.substr(8, 4) != "WAVE") return "is no WAV sound";
    if (LittleEndian32(wave, 4) > wave.size() - 8) return kCutShort;
    bool format = false, samples = false;
    for (std::size_t at = kHeader; at < wave.size();) {
        if (wave.size() - at < kChunkHeader) return kCutShort;
        const std::uint64_t length = LittleEndian32(wave, at + 4);
        if (length > wave.size() - at - kChunkHeader) return kCutShort;
        format |= wave.substr(at, 4) == "fmt ";
        samples |= wave.substr(at, 4) == "data";
        at += kChunkHeader + length + length % 2;
    }
    return format && samples ? std::string_view() : kDamaged;
}

// Pages of "OggS", a version, flags, a position, a stream, a number, a checksum and a table of segment lengths; the
// last page says that it ends the stream.
std::string_view OggFault(std::string_view ogg) {
    constexpr std::size_t kHeader = 27, kChecksumAt = 22;
    constexpr unsigned kLastPage = 4;
    if (ogg.empty()) return "is empty";
    for (std::size_t at = 0;;) {
        if (ogg.size() - at < kHeader) return kCutShort;
        if (ogg.substr(at, 4) != "OggS") return at == 0 ? "is no Ogg sound" : kDamaged;
        const std::size_t segments = static_cast<unsigned char>(ogg[at + kHeader - 1]);
        if (ogg.size() - at < kHeader + segments) return kCutShort;
        std::size_t length = kHeader + segments;
        for (std::size_t segment = 0; segment < segments; ++segment)
            length += static_cast<unsigned char>(ogg[at + kHeader + segment]);
        if (ogg.size() - at < length) return kCutShort;

        std::string page(ogg.substr(at, length));
        page.replace(kChecksumAt, 4, 4, '\0');
        if (OggChecksum(page) != LittleEndian32(ogg, at + kChecksumAt)) return kDamaged;
        const bool last = static_cast<unsigned char>(ogg[at + 5]) & kLastPage;
        at += length;
        if (last) return at == ogg.size() ? std::string_view() : kDamaged;
        if (at == ogg.size()) return kCutShort;
    }
}

std::string DescribeBrokenAsset(std::string_view file, std::string_view fault, std::string_view consequence) {
    return std::string(file) + " " + std::string(fault) + ", so " + std::string(consequence) +
           "; build or install the game again";
}

}  // namespace platform
