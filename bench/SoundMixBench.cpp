// The sound of one frame of play at 60 frames a second (800 stereo frames at 48000 Hz), with the
// game's own content: a week's seven day layers running together (one heard), the level's
// ambience and eight effects sounding. The music streams, so this includes its synthesis; the
// budget is 2% of the frame (333 us). Also the start-up cost of reading every sound file.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "audio/SoundSetup.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"

namespace {

const std::string kSounds = std::string(QM_SOURCE_ASSETS) + "/audio";

void BM_MixFrameOfPlay(benchmark::State& t_State) {
    eng::World world;
    eng::AudioLibrary& library = world.GetService<eng::AudioLibrary>();
    library.LoadFolder(kSounds);
    qm::SoundMaster& master = qm::InstallSoundMaster(world);
    master.SetAmbientTrack("ambience/forest");
    const int week = static_cast<int>(t_State.range(0));
    master.SetMusicTracks(week);
    master.RequestMusic(7 * (week - 1) + 7, week);  // the fullest layer
    const char* effects[] = {"sfx/weapons/shotgun_fire",   "sfx/weapons/shotgun_shell",
                             "sfx/players/assault_step_1", "sfx/enemies/zombie_alert",
                             "sfx/enemies/bug_hurt",       "sfx/items/ammo_used",
                             "sfx/enemies/imp_death",      "sfx/heartbeat"};
    eng::AudioMixer& mixer = world.GetService<eng::AudioMixer>();
    std::vector<float> out(800 * 2);
    int frame = 0;
    for (auto _ : t_State) {
        // Keep eight effects sounding: restart them all every 15 frames (a quarter second).
        if (frame++ % 15 == 0)
            for (const char* e : effects) master.PlaySound(library.Get(e), qm::SoundPlay{true, false, 1.0f});
        mixer.Mix(out.data(), 800);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixFrameOfPlay)
    ->DenseRange(1, 4)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LoadEverySound(benchmark::State& t_State) {
    for (auto _ : t_State) {
        eng::World world;
        benchmark::DoNotOptimize(world.GetService<eng::AudioLibrary>().LoadFolder(kSounds));
    }
}
BENCHMARK(BM_LoadEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
