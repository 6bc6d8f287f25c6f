#pragma once
// What the title scene keeps in the save store, in one place: whether a run is saved, the
// first-start flags, the class unlocks and best results the character select shows, and the two
// ways of forgetting (the saved run only, or everything). The screens ask this and never touch
// keys themselves, so the rules can be tested on a bare store.
//
// Everything here is written straight into the stored files: the profile is never written
// through the cache, whose commit would replace the whole profile with only what was cached. A
// damaged profile reads as a fresh one (logged once per read); a flag that cannot be read is
// false, a best result that cannot be read shows as none.

#include <string>

#include "doors/GameTypes.hpp"

namespace eng {
class SaveStore;
}

namespace qm {

class TitleProfile {
public:
    explicit TitleProfile(eng::SaveStore& t_Store) : m_Store(t_Store) {}

    // A run is saved while the Game file holds a day of a run that has not ended (a damaged file
    // counts too: the game scene recovers it).
    bool RunSaved() const;
    bool ProfileExists() const;
    // On the very first start: the profile is made with both flags false.
    void CreateProfileIfMissing();

    bool ShownTutorial() const;
    bool ShownIntro() const;
    void MarkTutorialShown();
    void MarkIntroShown();

    // Only the existence of the class's "_Unlocked" key counts (a false value unlocks too).
    bool IsUnlocked(PlayerClass t_PlayerClass) const;
    void Unlock(PlayerClass t_PlayerClass);
    // SURVIVOR's best rank unlocks ASSAULT; ASSAULT's unlocks HUNTER.
    void CheckCharacterUnlocks();
    void UnlockAll();

    // "Rank: --" and "Time: --:--:--" until the class has a best rank; then "Rank: B" and
    // "Time: 01:05:07" (missing parts of the time count 0).
    std::string RankText(PlayerClass t_PlayerClass) const;
    std::string TimeText(PlayerClass t_PlayerClass) const;

    // The class of the next run, for the game scene.
    void WriteRunClass(PlayerClass t_PlayerClass);
    // The date of the daily run the next run is ("2027-01-04"), or empty for any other run.
    void WriteRunDaily(const std::string& t_Date);

    // Forgets the saved run (the default file and the run files); the profile stays. False when
    // a file could not be removed (logged).
    bool DeleteRun();
    // Forgets everything: the run and the profile.
    bool DeleteSave();

private:
    bool HasKey(const std::string& t_Key) const;
    bool ReadFlag(const char* t_Key) const;
    void WriteFlag(const std::string& t_Key, bool t_Value);

    eng::SaveStore& m_Store;
};

}  // namespace qm
