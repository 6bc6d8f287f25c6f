/*
 * Swaps a week's songs onto the day sources and moves the unmuted one along as days pass.
 * m_PreviousTrack remembers which source was last made audible, so a new day mutes just that one.
 * SetMusicTracks assigns clips without starting them; RequestMusic starts the layers when needed.
 */
#include "audio/MusicMaster.hpp"

namespace qm {

int MusicMaster::TrackOfDay(int t_DayNumber) {
    // The second modulo keeps negative days in range. Day 7 gives 0 and so index 6, day 8 gives 1
    // and so index 0.
    const int d = ((t_DayNumber % kDaysInWeek) + kDaysInWeek) % kDaysInWeek;
    return d == 0 ? kDaysInWeek - 1 : d - 1;
}

void MusicMaster::SetMusicTracks(int t_WeekNumber) {
    if (t_WeekNumber <= 1)
        m_SongList = m_MusicWeek_1;
    else if (t_WeekNumber == 2)
        m_SongList = m_MusicWeek_2;
    else if (t_WeekNumber == 3)
        m_SongList = m_MusicWeek_3;
    else
        m_SongList = m_MusicWeek_4;
    for (int i = 0; i < kDaysInWeek; ++i)
        if (m_MusicTracks[i]) m_MusicTracks[i]->SetClip(m_SongList[i]);
}

void MusicMaster::RequestMusic(int t_DayNumber, int) {
    if (m_PreviousTrack >= 0 && m_MusicTracks[m_PreviousTrack]) m_MusicTracks[m_PreviousTrack]->SetMute(true);
    const int index = TrackOfDay(t_DayNumber);
    eng::AudioSource* track = m_MusicTracks[index];
    // The first day of a week starts the layers together from their beginning; so does any day
    // whose layer is not running (a run resumed mid-week, or new songs just loaded).
    if (t_DayNumber % kDaysInWeek == 1 || (track && !track->IsPlaying())) {
        // Stopping first puts the layers back in step, and it ends the save theme as well.
        StopAllTracks();
        PlayAllTracks();
    }
    if (track) track->SetMute(false);
    m_PreviousTrack = index;
}

void MusicMaster::RequestSaveTheme() {
    // The day layers are muted here, not stopped.
    MuteAllTracks();
    if (!m_DefaultMusicTrack) return;
    m_DefaultMusicTrack->SetClip(m_SaveTheme);
    m_DefaultMusicTrack->SetMute(false);
    m_DefaultMusicTrack->Play();
}

void MusicMaster::MuteAllTracks() {
    for (eng::AudioSource* s : m_MusicTracks)
        if (s) s->SetMute(true);
    if (m_DefaultMusicTrack) m_DefaultMusicTrack->SetMute(true);
}

void MusicMaster::StopAllTracks() {
    for (eng::AudioSource* s : m_MusicTracks)
        if (s) s->Stop();
    if (m_DefaultMusicTrack) m_DefaultMusicTrack->Stop();
}

void MusicMaster::PlayAllTracks() {
    for (eng::AudioSource* s : m_MusicTracks)
        if (s) s->Play();
}

}  // namespace qm
