#pragma once
// The sound door (SoundMaster, with its music player): every sound the game makes goes through
// it. Characters, items, the gun and the run controller play their clips here (one-shots that
// may overlap, with the pitch shift and delay rules of a sound entity); the run controller sets
// the ambience and the music at week starts, level starts, between days and at the end of a run.
// A null clip is ignored. The null object plays nothing (headless rule tests).

#include <string>
#include <vector>

#include "doors/GameTypes.hpp"

namespace eng {
struct AudioClip;
}

namespace qm {

// How one clip is played: a random pitch first, after the entity's delay, at a volume scale.
struct SoundPlay {
    bool m_PitchShift = false;
    bool m_Delayed = false;
    float m_VolumeScale = 1.0f;
};

class ISoundMaster {
public:
    virtual ~ISoundMaster() = default;
    static ISoundMaster& Null();

    virtual void PlaySound(const eng::AudioClip* t_Clip, SoundPlay t_Play) = 0;
    // One clip picked from the list (the cosmetic stream), played as above; an empty list is ignored.
    virtual void PlayRandomSound(const std::vector<const eng::AudioClip*>& t_Clips, SoundPlay t_Play) = 0;

    // Ambience, by clip name as the level data gives it.
    virtual void SetAmbientTrack(const std::string& t_AmbientClip) = 0;
    virtual void ResetAmbience() = 0;
    virtual void StopAmbience() = 0;

    // Music: the week's seven day songs, the audible day, the between-days theme.
    virtual void SetMusicTracks(int t_WeekNumber) = 0;
    virtual void RequestMusic(int t_DayNumber, int t_WeekNumber) = 0;
    virtual void RequestSaveTheme() = 0;
    virtual void MuteAllTracks() = 0;
};

class NullSoundMaster : public ISoundMaster {
public:
    void PlaySound(const eng::AudioClip*, SoundPlay) override {}
    void PlayRandomSound(const std::vector<const eng::AudioClip*>&, SoundPlay) override {}
    void SetAmbientTrack(const std::string&) override {}
    void ResetAmbience() override {}
    void StopAmbience() override {}
    void SetMusicTracks(int) override {}
    void RequestMusic(int, int) override {}
    void RequestSaveTheme() override {}
    void MuteAllTracks() override {}
};

inline ISoundMaster& ISoundMaster::Null() {
    static NullSoundMaster s_Null;
    return s_Null;
}

}  // namespace qm
