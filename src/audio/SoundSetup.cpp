/*
 * Builds the sound objects as one tree, unless a master already exists, and hands back the master.
 * The root carries the SoundMaster; child objects carry the looping sources, the music player and
 * the effect entities. The master and the music player receive plain pointers to these components,
 * so the tree has to live as long as they use them.
 */
#include "audio/SoundSetup.hpp"

#include <string>

#include "audio/MusicMaster.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/scene/GameObject.hpp"

namespace qm {

namespace {

constexpr int kEffectEntities = 8;

eng::AudioSource& LoopingSource(eng::GameObject& t_Object, const char* t_Group) {
    auto& source = t_Object.AddComponent<eng::AudioSource>();
    source.SetLoop(true);
    source.SetOutputGroup(t_Group);
    return source;
}

MusicMaster::Week WeekSongs(const eng::AudioLibrary& t_Library, int t_Week) {
    MusicMaster::Week songs{};
    // Days count from 0 in the array but from 1 in the clip names: week 2 with d = 0 asks for
    // "music/week2_day1".
    for (int d = 0; d < MusicMaster::kDaysInWeek; ++d)
        songs[d] = t_Library.Get("music/week" + std::to_string(t_Week) + "_day" + std::to_string(d + 1));
    return songs;
}

}  // namespace

SoundMaster& InstallSoundMaster(eng::World& t_World) {
    // The check comes before any object is made, so a repeated call adds nothing to t_World, even
    // when that is another world than the first.
    if (SoundMaster::m_Instance) return *SoundMaster::m_Instance;
    const eng::AudioLibrary& library = t_World.GetService<eng::AudioLibrary>();
    SoundMaster* master = nullptr;
    {
        // The scope closes before the return, so the caller gets the master with its sources,
        // clips and effect entities already assigned.
        eng::World::ConstructionScope scope(t_World);
        eng::GameObject& root = t_World.CreateObject("Sound Master");
        master = &root.AddComponent<SoundMaster>();
        master->m_DefaultAmbienceClip = library.Get("ambience/default");
        master->m_AmbienceSource = &LoopingSource(t_World.CreateObject("Ambience", &root), "Game");

        eng::GameObject& musicObject = t_World.CreateObject("Music Master", &root);
        auto& music = musicObject.AddComponent<MusicMaster>();
        for (int d = 0; d < MusicMaster::kDaysInWeek; ++d) {
            auto& track =
                LoopingSource(t_World.CreateObject("Day Track " + std::to_string(d + 1), &musicObject), "Music");
            track.SetMute(true);
            music.m_MusicTracks[d] = &track;
        }
        music.m_DefaultMusicTrack = &LoopingSource(t_World.CreateObject("Save Theme", &musicObject), "Music");
        music.m_DefaultMusicTrack->SetMute(true);
        music.m_MusicWeek_1 = WeekSongs(library, 1);
        music.m_MusicWeek_2 = WeekSongs(library, 2);
        music.m_MusicWeek_3 = WeekSongs(library, 3);
        music.m_MusicWeek_4 = WeekSongs(library, 4);
        music.m_SaveTheme = library.Get("music/save_theme");
        master->m_MusicMaster = &music;

        for (int i = 0; i < kEffectEntities; ++i) {
            eng::GameObject& effect = t_World.CreateObject("Effects " + std::to_string(i + 1), &root);
            auto& entity = effect.AddComponent<SoundEntity>();
            entity.m_AudioSource = &effect.AddComponent<eng::AudioSource>();
            master->m_EffectEntities.push_back(&entity);
        }
    }
    return *master;
}

}  // namespace qm
