// The audio work of one frame at 60 frames a second (800 stereo frames): the seven day layers
// of the week's music, the ambience and a burst of pitched sound effects; and the start-up
// synthesis of a music loop.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioClipFile.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/World.hpp"

namespace {

const char* const kLoop = R"({"kind": "sequence", "tempo": 112, "steps": 32, "tracks": [
    {"instrument": {"wave": "triangle", "decay": 0.15, "sustain": 0.7, "release": 0.05},
     "pattern": "A2 - - . A2 - . . C3 - - . C3 - . . G2 - - . G2 - . . E2 - - . E2 - E2 ."},
    {"instrument": {"wave": "square", "duty": 0.25, "decay": 0.1, "sustain": 0.5, "release": 0.12,
                    "vibrato": {"depth": 0.15, "rate": 5.5}},
     "pattern": "E4 - - - . . C4 . E4 - G4 - A4 - - - G4 - - - E4 . D4 . C4 - - - - - . ."},
    {"instrument": {"wave": "noise", "decay": 0.03, "sustain": 0}, "pattern": ". . C8 . . . C8 C8"}]})";

void BM_MixOneFrame(benchmark::State& t_State) {
    eng::World world;
    eng::AudioMixer& mixer = world.GetService<eng::AudioMixer>();
    eng::AudioClip music;
    eng::AudioClipFile::Parse(kLoop, "bench", "music", music);
    const eng::AudioClip effect{"effect", std::vector<float>(24000, 0.1f)};
    for (int i = 0; i < 8; ++i) {
        auto& s = world.CreateObject("Layer").AddComponent<eng::AudioSource>();
        s.SetClip(&music);
        s.SetLoop(true);
        s.SetMute(i > 1);  // one day layer and the ambience audible, as in play
        s.SetOutputGroup(i < 7 ? "Music" : "Game");
        s.Play();
    }
    for (int i = 0; i < static_cast<int>(t_State.range(0)); ++i) {
        auto& s = world.CreateObject("Effect").AddComponent<eng::AudioSource>();
        s.SetPitch(0.9f + 0.02f * static_cast<float>(i % 10));
        s.SetClip(&effect);
        s.SetLoop(true);
        s.Play();
    }
    std::vector<float> out(800 * 2);
    for (auto _ : t_State) {
        mixer.Mix(out.data(), 800);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneFrame)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeLoop(benchmark::State& t_State) {
    for (auto _ : t_State) {
        eng::AudioClip clip;
        eng::AudioClipFile::Parse(kLoop, "bench", "music", clip);
        benchmark::DoNotOptimize(clip.samples.data());
    }
}
BENCHMARK(BM_SynthesizeLoop)->Unit(benchmark::kMillisecond);

}  // namespace
