/*
 * Stores float stereo sound as 16-bit samples behind a 44-byte header. Open writes the header with
 * a data size of zero, Write appends blocks and counts their frames, and Close goes back to the
 * start to write the header again with the final size. A failed write is remembered in m_Failed
 * and reported by Close.
 */
#include "engine/platform/headless/WavWriter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/Log.hpp"

namespace eng {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
// A RIFF file cannot describe more than 4 GiB; beyond that the sound is dropped, not wrapped.
constexpr std::int64_t kMaximumDataBytes = std::numeric_limits<std::uint32_t>::max() - 64;

// The lowest byte goes first, as WAV asks, whatever the byte order of the machine: 0x12345678 is
// stored as 78 56 34 12.
void PutU32(std::array<char, 44>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}
void PutU16(std::array<char, 44>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<char>(v & 0xff);
    b[at + 1] = static_cast<char>(v >> 8);
}

}  // namespace

bool WavWriter::Open(const std::string& t_Path, int t_SampleRate) {
    // A file still open is finished first, so its header gets its size before the stream is
    // reused.
    Close();
    m_File.open(t_Path, std::ios::binary | std::ios::trunc);
    if (!m_File.is_open()) {
        Log::Error("[WavWriter:Open] Could not write \"" + t_Path + "\".");
        return false;
    }
    m_Path = t_Path;
    m_SampleRate = t_SampleRate;
    m_Frames = 0;
    m_Failed = false;
    // Takes up the first 44 bytes, so the samples that follow start in the right place.
    WriteHeader(0);
    return true;
}

void WavWriter::WriteHeader(std::uint32_t t_DataBytes) {
    std::array<char, 44> h{};
    const auto put4 = [&](std::size_t at, const char* s) {
        std::copy(s, s + 4, h.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put4(0, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    PutU32(h, 4, 36 + t_DataBytes);
    put4(8, "WAVE");
    put4(12, "fmt ");
    PutU32(h, 16, 16);
    PutU16(h, 20, 1);  // integer PCM
    PutU16(h, 22, kChannels);
    PutU32(h, 24, static_cast<std::uint32_t>(m_SampleRate));
    // Bytes per second: 48000 Hz gives 48000 * 2 * 2 = 192000.
    PutU32(h, 28, static_cast<std::uint32_t>(m_SampleRate * kChannels * kBytesPerSample));
    PutU16(h, 32, kChannels * kBytesPerSample);
    PutU16(h, 34, 8 * kBytesPerSample);
    put4(36, "data");
    PutU32(h, 40, t_DataBytes);
    m_File.seekp(0);
    m_File.write(h.data(), static_cast<std::streamsize>(h.size()));
}

void WavWriter::Write(const float* t_Stereo, int t_Frames) {
    if (!m_File.is_open() || t_Frames <= 0 || !t_Stereo) return;
    // A block that does not fit is dropped whole, and this does not count as a failure.
    if ((m_Frames + t_Frames) * kChannels * kBytesPerSample > kMaximumDataBytes) return;
    std::vector<char> bytes(static_cast<std::size_t>(t_Frames) * kChannels * kBytesPerSample);
    for (std::size_t i = 0; i < static_cast<std::size_t>(t_Frames) * kChannels; ++i) {
        float v = t_Stereo[i];
        if (!std::isfinite(v)) v = 0.0f;  // a broken sample must not become a full-scale click
        // Clamping comes first so that the result fits 16 bits: 1.0 becomes 32767, -1.0 becomes
        // -32767 and 0.5 becomes 16384.
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        const auto u = static_cast<std::uint16_t>(s);
        bytes[i * 2] = static_cast<char>(u & 0xff);
        bytes[i * 2 + 1] = static_cast<char>(u >> 8);
    }
    m_File.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    m_Frames += t_Frames;
    if (!m_File) m_Failed = true;
}

bool WavWriter::Close() {
    // A second call, such as the destructor's, only repeats the earlier result.
    if (!m_File.is_open()) return !m_Failed;
    WriteHeader(static_cast<std::uint32_t>(m_Frames * kChannels * kBytesPerSample));
    m_File.close();
    // Tested after close, because buffered bytes may only reach the disk then and a full disk may
    // show up no sooner.
    if (m_Failed || m_File.fail()) {
        m_Failed = true;
        Log::Error("[WavWriter:Close] Writing \"" + m_Path + "\" failed; the file is incomplete.");
        return false;
    }
    return true;
}

}  // namespace eng
