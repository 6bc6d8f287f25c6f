#pragma once
// The music player. Each week of a run has seven songs, one per day of the week, written as
// layers of one piece (same tempo and length). All seven play together on seven sources, muted,
// and the day decides which one is heard, so a new day carries straight on from where the music
// is. Between weeks the save theme plays on a source of its own.
//
// The seven sources start together on the first day of a week. A run resumed in the middle of a
// week (or any day whose source is not running) starts them then, in step, so a resumed run has
// music too. Game over mutes everything; a continue unmutes the day's song where it has got to.

#include <array>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class MusicMaster : public eng::Component {
public:
    static constexpr int kDaysInWeek = 7;
    using Week = std::array<const eng::AudioClip*, kDaysInWeek>;

    std::array<eng::AudioSource*, kDaysInWeek> m_MusicTracks{};  // index 0 = the week's first day
    Week m_SongList{};
    Week m_MusicWeek_1{}, m_MusicWeek_2{}, m_MusicWeek_3{}, m_MusicWeek_4{};
    int m_PreviousTrack = -1;
    eng::AudioSource* m_DefaultMusicTrack = nullptr;  // plays the save theme
    const eng::AudioClip* m_SaveTheme = nullptr;

    // Weeks up to 1 take week 1's songs, 2 and 3 their own, 4 and later week 4's.
    void SetMusicTracks(int t_WeekNumber);
    // Only the day counts: its song becomes the one heard.
    void RequestMusic(int t_DayNumber, int t_WeekNumber);
    void RequestSaveTheme();
    void MuteAllTracks();
    void StopAllTracks();
    void PlayAllTracks();

    // The source heard on t_DayNumber: 6 on the seventh day of a week, else day mod 7 - 1.
    static int TrackOfDay(int t_DayNumber);
};

}  // namespace qm
