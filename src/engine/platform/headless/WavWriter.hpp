#pragma once
// Writes the mixed sound of a headless run into a 16-bit stereo WAV file, so a test (or a
// person) can check what the game would have played. The header's sizes are filled in when the
// file is closed; a file cut short by a crash still opens, with the length of its header.

#include <cstdint>
#include <fstream>
#include <string>

namespace eng {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter() { Close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False (with a log line) when the file cannot be made.
    bool Open(const std::string& t_Path, int t_SampleRate);
    bool IsOpen() const { return m_File.is_open(); }
    // Interleaved stereo in -1..1; louder samples are clipped.
    void Write(const float* t_Stereo, int t_Frames);
    // Finishes the header. Returns false if anything failed to write.
    bool Close();
    std::int64_t FramesWritten() const { return m_Frames; }

private:
    void WriteHeader(std::uint32_t t_DataBytes);

    std::ofstream m_File;
    std::string m_Path;
    int m_SampleRate = 0;
    std::int64_t m_Frames = 0;
    bool m_Failed = false;
};

}  // namespace eng
