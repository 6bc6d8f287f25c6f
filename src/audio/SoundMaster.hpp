#pragma once
// The one sound master of the process: it owns the two volume controls of the mixer (game sounds
// and music, in decibels, remembered in the player's preferences), plays the ambience of the
// current environment, holds the music player and serves the sound door, so every sound the
// game makes goes through it. It outlives scene loads; a second one arriving with a later scene
// removes itself, so the volumes and the ambience carry over.
//
// A volume is a value from 0 to 1, linear in decibels between the two ends of its range and
// silent only at exactly 0 (or below). Steps add or take one tenth without snapping to the grid,
// so ten steps down from full lands just below 0 and silences.
//
// The door's one-shots play on a small ring of sound entities of the master's own, so a random
// pitch given to one effect never bends another still sounding.

#include <string>
#include <vector>

#include "audio/MusicMaster.hpp"
#include "audio/SoundEntity.hpp"
#include "doors/ISoundMaster.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class SoundMaster : public eng::Component, public ISoundMaster {
public:
    enum class SoundType { GAME = 0, MUSIC = 1 };

    static inline SoundMaster* m_Instance = nullptr;

    static constexpr float kGameSilenceDB = -80.0f;
    static constexpr float kMusicSilenceDB = -200.0f;
    static constexpr float kDefaultGameVolume = 1.0f;
    static constexpr float kDefaultMusicVolume = 0.6f;

    float m_VolumeDivisions = 10.0f;
    float m_VolumeIncrement = 0.1f;
    float m_GameVolume = 1.0f;
    float m_CurrentGameDB = 0.0f;
    eng::Vector2 m_GameVolumeRangeDB{-20.0f, 0.0f};
    float m_MusicVolume = 1.0f;
    float m_CurrentMusicDB = 0.0f;
    eng::Vector2 m_MusicVolumeRangeDB{-20.0f, -1.0f};
    MusicMaster* m_MusicMaster = nullptr;  // found on the object or below it when left unset
    const eng::AudioClip* m_DefaultAmbienceClip = nullptr;
    eng::AudioSource* m_AmbienceSource = nullptr;
    std::vector<SoundEntity*> m_EffectEntities;  // the door's one-shots, in rotation

    void Awake() override;
    void OnDestroy() override;

    void RequestAdjustGameVolume(float t_TargetVolume);
    void RequestAdjustMusicVolume(float t_TargetVolume);
    void RequestIncrementVolume(SoundType t_Type);
    void RequestDecrementVolume(SoundType t_Type);
    // Applies both stored volumes again (music first, then game).
    void RefreshAudio();

    void SetAmbientTrack(const eng::AudioClip* t_AmbientClip);

    // The sound door.
    void PlaySound(const eng::AudioClip* t_Clip, SoundPlay t_Play) override;
    void PlayRandomSound(const std::vector<const eng::AudioClip*>& t_Clips, SoundPlay t_Play) override;
    // By the clip's name in the sound library; an unknown name plays silence after one warning.
    void SetAmbientTrack(const std::string& t_AmbientClip) override;
    void ResetAmbience() override;
    void StopAmbience() override;
    void SetMusicTracks(int t_WeekNumber) override;
    void RequestMusic(int t_DayNumber, int t_WeekNumber) override;
    void RequestSaveTheme() override;
    void MuteAllTracks() override;

private:
    SoundEntity* NextEffectEntity();

    std::size_t m_NextEffect = 0;
};

}  // namespace qm
