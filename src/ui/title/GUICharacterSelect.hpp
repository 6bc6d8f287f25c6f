#pragma once
// The character select of the title scene: one class on display at a time, its card (or the
// locked card while it cannot be chosen), its best rank and best time, a button to the next class,
// the confirm button (only for a class that can be chosen) and, for a player who has watched the
// intro before, a toggle that skips it. Confirming stores the class for the game scene and asks
// the title controller to start the run.
//
// The facts come from the profile (TitleProfile): on first opening the first class is unlocked
// for good and the unlocks earned by best ranks are written; the art shown then was picked
// before those writes. The card animates in each time the class changes: the previous card stays
// underneath while the new one slides into place.

#include <array>

#include "doors/GameTypes.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
class UIImage;
class UIText;
}  // namespace eng

namespace qm {

class GUITitleScreen;

class GUICharacterSelect : public eng::Component {
public:
    PlayerClass m_SelectedClass = PlayerClass::SURVIVOR;
    // Index 0 SURVIVOR, 1 HUNTER, 2 ASSAULT.
    std::array<const eng::Sprite*, 3> m_ClassSprites{};
    const eng::Sprite* m_LockedClassSprite = nullptr;
    eng::UIImage* m_PreviousClassImage = nullptr;
    eng::UIImage* m_SelectedClassImage = nullptr;
    eng::GameObject* m_SelectedClassObject = nullptr;
    eng::GameObject* m_ConfirmClassButton = nullptr;
    GUITitleScreen* m_TitleScreenController = nullptr;
    eng::UIText* m_RankText = nullptr;
    eng::UIText* m_PlaytimeText = nullptr;
    eng::GameObject* m_SkipCutsceneCanvas = nullptr;
    bool m_SkipIntro = false;
    // The class's name and, while it is locked, how to earn it.
    eng::UIText* m_ClassNameText = nullptr;
    eng::UIText* m_UnlockHintText = nullptr;
    // The skip toggle's look: its box, ticked or not.
    eng::UIImage* m_SkipIntroBox = nullptr;
    const eng::Sprite* m_CheckedSprite = nullptr;
    const eng::Sprite* m_UncheckedSprite = nullptr;

    // Every opening: the first class stays available and the display follows the profile, also
    // after everything was erased while the title was up.
    void OnEnable() override;
    void Start() override;

    void RequestNextClass();
    void ConfirmClass();
    void RequestSkipIntro(bool t_Skip);
    void UnlockAll();

    void SetClassImage();
    void SetClassHighscore();
    void CheckCharacterUnlocks();

    // The card of a class in m_ClassSprites (null for NONE).
    const eng::Sprite* ClassSprite(PlayerClass t_PlayerClass) const;
    static PlayerClass NextClass(PlayerClass t_PlayerClass);
    // "Survivor", "Assault", "Hunter".
    static const char* ClassTitle(PlayerClass t_PlayerClass);
    // How a locked class is earned ("" for one that never locks).
    static const char* UnlockHint(PlayerClass t_PlayerClass);

private:
    bool Unlocked(PlayerClass t_PlayerClass) const;
};

}  // namespace qm
