/*
 * Answers the title scene's questions from the save store and writes its choices back there.
 * Nothing is remembered between calls, so each answer depends on what the store holds at that
 * moment. Profile reads pass through helpers that turn a read error into a logged fallback, which
 * lets the screens ask without handling exceptions. The class and the daily date of the next run
 * go into the player file, one of the files DeleteRun removes, so an old run has to be deleted
 * before they are written.
 */
#include "ui/title/TitleProfile.hpp"

#include <array>

#include "core/SaveFiles.hpp"
#include "core/SaveKeys.hpp"
#include "core/SaveVersions.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "stats/BestTime.hpp"
#include "stats/PlaytimeText.hpp"

namespace qm {

namespace {

namespace Profile = SaveKeys::Profile;
constexpr const char* kProfileFile = SaveFiles::kProfile;
constexpr const char* kNoRank = "Rank: --";
constexpr const char* kNoTime = "Time: --:--:--";

// The files of a saved run, in the order they are removed.
constexpr std::array<const char*, 7> kRunFiles{SaveFiles::kGame,  SaveFiles::kUpgrades, SaveFiles::kMaze,
                                               SaveFiles::kItems, SaveFiles::kActors,   SaveFiles::kPlayer,
                                               SaveFiles::kRun};

// The class's ToString text is part of the stored key, so changing that text would cut a class off
// from the unlock and rank already saved under the old spelling.
std::string ClassKey(PlayerClass t_PlayerClass, const char* t_Suffix) {
    return std::string(ToString(t_PlayerClass)) + t_Suffix;
}

// Removes the stored file and whatever the game had cached for it.
bool Forget(eng::SaveStore& t_Store, const std::string& t_File) {
    // Both deletions run before either result is tested, so a stored file that cannot be removed
    // still has its cached copy dropped.
    const bool stored = t_Store.DeleteFile(t_File, eng::Location::File);
    const bool cached = t_Store.DeleteFile(t_File, eng::Location::Cache);
    if (!stored) eng::Log::Error("[GUITitleScreen] The save file \"" + t_File + "\" could not be removed.");
    return stored && cached;
}

}  // namespace

bool TitleProfile::RunSaved() const {
    // Without a game file the answer is no, before any key is read. With one, a missing game-over
    // key reads as false, so a day alone is enough to count as a run.
    if (!m_Store.FileExists(SaveFiles::kGame)) return false;
    try {
        // A run stored after it ended, or what is left of one without its day, has nothing to
        // continue: offering it would start an odd run.
        return m_Store.KeyExists(SaveKeys::Game::kDay, SaveFiles::kGame) &&
               !m_Store.Read<bool>(SaveKeys::Game::kGameOver, false, SaveFiles::kGame);
    } catch (const eng::SaveError&) {
        // Damaged: the game scene reports it and starts afresh, as for any broken save.
        return true;
    }
}

bool TitleProfile::ProfileExists() const { return m_Store.FileExists(kProfileFile); }

void TitleProfile::CreateProfileIfMissing() {
    // An existing profile is handed to UpgradeProfile and the writes below are skipped, so flags
    // already set are not reset here.
    if (ProfileExists()) return UpgradeProfile(m_Store);
    m_Store.Write(Profile::kProfileVersion, static_cast<int>(kCurrentProfileSave), kProfileFile);
    WriteFlag(Profile::kShownTutorial, false);
    WriteFlag(Profile::kShownIntro, false);
}

bool TitleProfile::HasKey(const std::string& t_Key) const {
    try {
        return m_Store.KeyExists(t_Key, kProfileFile);
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[GUITitleScreen] The profile cannot be read; it counts as new: ") +
                          error.what());
        return false;
    }
}

// A missing key takes the false default without a warning; the catch is for a profile or value
// that cannot be read.
bool TitleProfile::ReadFlag(const char* t_Key) const {
    try {
        return m_Store.Read<bool>(t_Key, false, kProfileFile);
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[GUITitleScreen] ") + error.what() + "; it counts as false.");
        return false;
    }
}

void TitleProfile::WriteFlag(const std::string& t_Key, bool t_Value) {
    m_Store.Write(t_Key, t_Value, kProfileFile, eng::Location::File);
}

bool TitleProfile::ShownTutorial() const { return ReadFlag(Profile::kShownTutorial); }
bool TitleProfile::ShownIntro() const { return ReadFlag(Profile::kShownIntro); }
void TitleProfile::MarkTutorialShown() { WriteFlag(Profile::kShownTutorial, true); }
void TitleProfile::MarkIntroShown() { WriteFlag(Profile::kShownIntro, true); }

bool TitleProfile::IsUnlocked(PlayerClass t_PlayerClass) const {
    return HasKey(ClassKey(t_PlayerClass, Profile::kUnlockedSuffix));
}

void TitleProfile::Unlock(PlayerClass t_PlayerClass) {
    WriteFlag(ClassKey(t_PlayerClass, Profile::kUnlockedSuffix), true);
}

// Only the presence of a rank key matters, not its value, and the two checks are independent: a
// rank for ASSAULT unlocks HUNTER even when SURVIVOR has none. Nothing is locked again here.
void TitleProfile::CheckCharacterUnlocks() {
    if (HasKey(ClassKey(PlayerClass::SURVIVOR, Profile::kRankSuffix))) Unlock(PlayerClass::ASSAULT);
    if (HasKey(ClassKey(PlayerClass::ASSAULT, Profile::kRankSuffix))) Unlock(PlayerClass::HUNTER);
}

void TitleProfile::UnlockAll() {
    for (const PlayerClass playerClass : {PlayerClass::SURVIVOR, PlayerClass::ASSAULT, PlayerClass::HUNTER})
        Unlock(playerClass);
}

std::string TitleProfile::RankText(PlayerClass t_PlayerClass) const {
    const std::string key = ClassKey(t_PlayerClass, Profile::kRankSuffix);
    if (!HasKey(key)) return kNoRank;
    try {
        const GameRank rank = m_Store.ReadEnum<GameRank>(key, kProfileFile);
        // The stored value may lie outside the enum, so it is checked before it becomes text. The
        // check relies on C being the lowest and S the highest value of GameRank.
        if (rank >= GameRank::C && rank <= GameRank::S) return "Rank: " + std::string(ToString(rank));
        eng::Log::Warning("[GUICharacterSelect:SetClassHighscore] \"" + key + "\" holds no rank; none is shown.");
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[GUICharacterSelect:SetClassHighscore] ") + error.what() +
                          "; no rank is shown.");
    }
    return kNoRank;
}

std::string TitleProfile::TimeText(PlayerClass t_PlayerClass) const {
    // The rank key decides here too, so rank and time appear together: a time stored without a
    // rank stays hidden, and a rank without a time shows 0 seconds.
    if (!HasKey(ClassKey(t_PlayerClass, Profile::kRankSuffix))) return kNoTime;
    try {
        return "Time: " + FormatSeconds(ReadBestTime(m_Store, t_PlayerClass).value_or(0.0));
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[GUICharacterSelect:SetClassHighscore] ") + error.what() + "; it counts as 0.");
        return "Time: " + FormatSeconds(0.0);
    }
}

void TitleProfile::WriteRunClass(PlayerClass t_PlayerClass) {
    if (!m_Store.WriteEnum(SaveKeys::Player::kPlayerClass, t_PlayerClass, SaveFiles::kPlayer, eng::Location::File))
        eng::Log::Error("[GUICharacterSelect:ConfirmClass] The chosen class could not be stored; the run starts as " +
                        std::string("the game's default class."));
}

void TitleProfile::WriteRunDaily(const std::string& t_Date) {
    // An empty date is written as well, so it replaces the date of an earlier daily run.
    if (!m_Store.Write(SaveKeys::Player::kNextRunDaily, t_Date, SaveFiles::kPlayer, eng::Location::File))
        eng::Log::Error("[GUITitleScreen:RequestStartNewGame] The choice of the daily run could not be stored.");
}

bool TitleProfile::DeleteRun() {
    bool removed = Forget(m_Store, eng::SaveStore::kDefaultFile);
    // Forget stands to the left of && so that it runs for each file. If the third of the seven
    // fails, the remaining four are still removed and the result stays false.
    for (const char* file : kRunFiles) removed = Forget(m_Store, file) && removed;
    return removed;
}

bool TitleProfile::DeleteSave() {
    const bool run = DeleteRun();
    // The profile is removed even when part of the run could not be, because the run's result is
    // only combined afterwards.
    return Forget(m_Store, kProfileFile) && run;
}

}  // namespace qm
