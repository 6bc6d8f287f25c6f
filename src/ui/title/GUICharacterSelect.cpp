/*
 * Lets the player step through the classes, see the records and lock state of each, and start a
 * run with an unlocked one. m_SelectedClass is the shared state: RequestNextClass moves it,
 * SetClassImage and SetClassHighscore redraw from it, and ConfirmClass stores it for the run.
 * Unlocks and records are read from the profile at each use, so a redraw shows what is stored at
 * that moment.
 */
#include "ui/title/GUICharacterSelect.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/title/GUITitleScreen.hpp"
#include "ui/title/TitleProfile.hpp"

namespace qm {

void GUICharacterSelect::Start() {
    TitleProfile profile(GetWorld().GetService<eng::Storage>().Save());
    profile.Unlock(PlayerClass::SURVIVOR);
    m_SelectedClass = PlayerClass::SURVIVOR;
    SetClassImage();
    SetClassHighscore();
    const bool shownIntro = profile.ShownIntro();
    // The skip choice is offered, and ticked from the start, only once the intro has been shown.
    if (m_SkipCutsceneCanvas) m_SkipCutsceneCanvas->SetActive(shownIntro);
    RequestSkipIntro(shownIntro);
    // Can come after the drawing because the class on show is SURVIVOR, which was unlocked above.
    CheckCharacterUnlocks();
}

void GUICharacterSelect::OnEnable() {
    TitleProfile profile(GetWorld().GetService<eng::Storage>().Save());
    if (!profile.IsUnlocked(PlayerClass::SURVIVOR)) profile.Unlock(PlayerClass::SURVIVOR);
    // Only a profile without a shown intro forces the choice off; otherwise the player's own tick
    // survives closing and reopening the screen.
    if (!profile.ShownIntro()) {
        if (m_SkipCutsceneCanvas) m_SkipCutsceneCanvas->SetActive(false);
        RequestSkipIntro(false);
    }
    SetClassImage();
    SetClassHighscore();
}

bool GUICharacterSelect::Unlocked(PlayerClass t_PlayerClass) const {
    return TitleProfile(GetWorld().GetService<eng::Storage>().Save()).IsUnlocked(t_PlayerClass);
}

// The sprites lie in the order SURVIVOR, HUNTER, ASSAULT, which is not the order NextClass steps
// through.
const eng::Sprite* GUICharacterSelect::ClassSprite(PlayerClass t_PlayerClass) const {
    switch (t_PlayerClass) {
        case PlayerClass::SURVIVOR: return m_ClassSprites[0];
        case PlayerClass::HUNTER: return m_ClassSprites[1];
        case PlayerClass::ASSAULT: return m_ClassSprites[2];
        case PlayerClass::NONE: break;
    }
    return nullptr;
}

// The round is SURVIVOR, ASSAULT, HUNTER and back to SURVIVOR; locked classes are not skipped, so
// the player can read how to open them.
PlayerClass GUICharacterSelect::NextClass(PlayerClass t_PlayerClass) {
    switch (t_PlayerClass) {
        case PlayerClass::SURVIVOR: return PlayerClass::ASSAULT;
        case PlayerClass::ASSAULT: return PlayerClass::HUNTER;
        case PlayerClass::HUNTER:
        case PlayerClass::NONE: break;
    }
    return PlayerClass::SURVIVOR;
}

const char* GUICharacterSelect::ClassTitle(PlayerClass t_PlayerClass) {
    switch (t_PlayerClass) {
        case PlayerClass::SURVIVOR: return "Survivor";
        case PlayerClass::ASSAULT: return "Assault";
        case PlayerClass::HUNTER: return "Hunter";
        case PlayerClass::NONE: break;
    }
    return "";
}

const char* GUICharacterSelect::UnlockHint(PlayerClass t_PlayerClass) {
    switch (t_PlayerClass) {
        case PlayerClass::ASSAULT: return "Survive all 28 days to unlock";
        case PlayerClass::HUNTER: return "Survive 28 days as Assault to unlock";
        case PlayerClass::SURVIVOR:
        case PlayerClass::NONE: break;
    }
    return "";
}

void GUICharacterSelect::SetClassImage() {
    // A locked class keeps its name but gets the locked picture and a hint, and loses the confirm
    // button.
    const bool unlocked = Unlocked(m_SelectedClass);
    if (m_SelectedClassImage)
        m_SelectedClassImage->SetSprite(unlocked ? ClassSprite(m_SelectedClass) : m_LockedClassSprite);
    if (m_ConfirmClassButton) m_ConfirmClassButton->SetActive(unlocked);
    if (m_ClassNameText) m_ClassNameText->SetText(ClassTitle(m_SelectedClass));
    if (m_UnlockHintText) m_UnlockHintText->SetText(unlocked ? "" : UnlockHint(m_SelectedClass));
}

void GUICharacterSelect::SetClassHighscore() {
    const TitleProfile profile(GetWorld().GetService<eng::Storage>().Save());
    if (m_RankText) m_RankText->SetText(profile.RankText(m_SelectedClass));
    if (m_PlaytimeText) m_PlaytimeText->SetText(profile.TimeText(m_SelectedClass));
}

void GUICharacterSelect::CheckCharacterUnlocks() {
    TitleProfile(GetWorld().GetService<eng::Storage>().Save()).CheckCharacterUnlocks();
}

void GUICharacterSelect::RequestNextClass() {
    // Off here and on again at the end, so the new class is filled in while the object is hidden
    // and whatever starts on enable starts afresh.
    if (m_SelectedClassObject) m_SelectedClassObject->SetActive(false);
    // Must run before SetClassImage, which replaces the sprite that is copied here.
    if (m_PreviousClassImage && m_SelectedClassImage)
        m_PreviousClassImage->SetSprite(m_SelectedClassImage->GetSprite());
    m_SelectedClass = NextClass(m_SelectedClass);
    SetClassImage();
    SetClassHighscore();
    if (m_SelectedClassObject) m_SelectedClassObject->SetActive(true);
}

void GUICharacterSelect::ConfirmClass() {
    // Checked here as well as by hiding the button, so a call from elsewhere cannot start a run
    // with a locked class.
    if (!Unlocked(m_SelectedClass)) return;
    // Stored before the new game is requested, so the choice is already in the profile when the
    // start begins.
    TitleProfile(GetWorld().GetService<eng::Storage>().Save()).WriteRunClass(m_SelectedClass);
    if (m_TitleScreenController) m_TitleScreenController->RequestStartNewGame(m_SkipIntro);
    GetGameObject().SetActive(false);
}

void GUICharacterSelect::RequestSkipIntro(bool t_Skip) {
    m_SkipIntro = t_Skip;
    if (m_SkipIntroBox) m_SkipIntroBox->SetSprite(t_Skip ? m_CheckedSprite : m_UncheckedSprite);
}

void GUICharacterSelect::UnlockAll() {
    TitleProfile(GetWorld().GetService<eng::Storage>().Save()).UnlockAll();
    // A locked class on show gets its picture and confirm button at once; the record texts do not
    // depend on the lock and stay.
    SetClassImage();
}

}  // namespace qm
