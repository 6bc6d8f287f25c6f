// render_sound: renders sounds to WAV files so they can be reviewed by ear, and prints their
// levels so they can be reviewed by number.
//
//   render_sound [--assets DIR] clip NAME OUT.wav [SECONDS]
//       one clip from the sound library ("sfx/players/hunter_knife", "music/week2_day5"); a
//       loop plays for SECONDS (default: once round), an effect once
//   render_sound [--assets DIR] day DAY LEVEL OUT.wav [SECONDS]
//       the mix a level start makes: the level's ambience (LEVEL is the environment, "forest")
//       and the day's song of its week, through the mixer at the saved volumes (default 20 s)
//
// It prints the peak and RMS level (dBFS) of the result and, for a day, of each second, plus the
// loudness of the octave bands. Exit status 0 on success, 1 when a file could not be read or
// written, 2 for a usage error.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/SoundSetup.hpp"
#include "engine/audio/AudioLevels.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/headless/WavWriter.hpp"
#include "engine/scene/World.hpp"

namespace {

constexpr int kRate = eng::AudioClip::kSampleRate;

int Usage() {
    std::fprintf(stderr,
                 "usage: render_sound [--assets DIR] clip NAME OUT.wav [SECONDS]\n"
                 "       render_sound [--assets DIR] day DAY LEVEL OUT.wav [SECONDS]\n");
    return 2;
}

bool ReadSeconds(const char* t_Text, float& t_Seconds) {
    char* end = nullptr;
    t_Seconds = std::strtof(t_Text, &end);
    return end != t_Text && *end == '\0' && t_Seconds > 0.0f && t_Seconds <= 600.0f;
}

void PrintLevels(const std::vector<float>& t_Stereo, bool t_PerSecond) {
    std::printf("peak %.1f dBFS, rms %.1f dBFS, %.2f s\n", eng::levels::ToDecibels(eng::levels::Peak(t_Stereo)),
                eng::levels::ToDecibels(eng::levels::Rms(t_Stereo)),
                static_cast<double>(t_Stereo.size()) / 2.0 / kRate);
    const std::vector<float> mono = eng::levels::LeftChannel(t_Stereo);
    std::printf("bands:");
    for (double f = 62.5; f < 16001.0; f *= 2.0) {
        // The strongest tone within the octave around f (a few probes per band).
        double strongest = 0.0;
        for (double g = f / 1.41; g < f * 1.41; g *= 1.0595)
            strongest = std::max(strongest, eng::levels::Tone(mono, g, kRate));
        std::printf(" %gHz %.0f", f, eng::levels::ToDecibels(strongest));
    }
    std::printf("\n");
    if (!t_PerSecond) return;
    for (std::size_t s = 0; s * 2 * kRate < t_Stereo.size(); ++s)
        std::printf("  %2zu s: peak %6.1f rms %6.1f\n", s,
                    eng::levels::ToDecibels(eng::levels::Peak(t_Stereo, s * 2 * kRate, (s + 1) * 2 * kRate)),
                    eng::levels::ToDecibels(eng::levels::Rms(t_Stereo, s * 2 * kRate, (s + 1) * 2 * kRate)));
}

bool Save(const std::string& t_Path, const std::vector<float>& t_Stereo) {
    eng::WavWriter wav;
    if (!wav.Open(t_Path, kRate)) return false;
    wav.Write(t_Stereo.data(), static_cast<int>(t_Stereo.size() / 2));
    return wav.Close();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path assets = QM_SOURCE_ASSETS;
    if (args.size() >= 2 && args[0] == "--assets") {
        assets = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 3) return Usage();

    eng::World world;
    eng::AudioLibrary& library = world.GetService<eng::AudioLibrary>();
    if (library.LoadFolder(assets / "audio") > 0)
        std::fprintf(stderr, "some sound files could not be used (see above)\n");

    if (args[0] == "clip" && (args.size() == 3 || args.size() == 4)) {
        const eng::AudioClip* clip = library.Find(args[1]);
        if (!clip) {
            std::fprintf(stderr, "no clip named \"%s\" under %s\n", args[1].c_str(),
                         (assets / "audio").string().c_str());
            return 1;
        }
        float seconds = clip->Length();
        if (args.size() == 4 && !ReadSeconds(args[3].c_str(), seconds)) return Usage();
        const std::vector<float> mono = clip->Rendered();
        std::vector<float> stereo(static_cast<std::size_t>(seconds * kRate) * 2);
        for (std::size_t i = 0; i < stereo.size() / 2 && !mono.empty(); ++i) {
            if (!clip->stream && i >= mono.size()) break;
            stereo[2 * i] = stereo[2 * i + 1] = mono[i % mono.size()];
        }
        if (!Save(args[2], stereo)) return 1;
        PrintLevels(stereo, false);
        return 0;
    }
    if (args[0] == "day" && (args.size() == 4 || args.size() == 5)) {
        const int day = std::atoi(args[1].c_str());
        float seconds = 20.0f;
        if (day < 1 || day > 28 || (args.size() == 5 && !ReadSeconds(args[4].c_str(), seconds))) return Usage();
        const int week = (day - 1) / 7 + 1;
        qm::SoundMaster& master = qm::InstallSoundMaster(world);
        master.SetAmbientTrack("ambience/" + args[2]);
        master.SetMusicTracks(week);
        if (day % 7 != 1) master.RequestMusic(day - 1, week);  // the layers already running
        master.RequestMusic(day, week);
        std::vector<float> stereo(static_cast<std::size_t>(seconds * kRate) * 2);
        constexpr int kChunk = 800;
        for (std::size_t at = 0; at < stereo.size() / 2; at += kChunk)
            world.GetService<eng::AudioMixer>().Mix(
                stereo.data() + 2 * at, static_cast<int>(std::min<std::size_t>(kChunk, stereo.size() / 2 - at)));
        if (!Save(args[3], stereo)) return 1;
        PrintLevels(stereo, true);
        return 0;
    }
    return Usage();
}
