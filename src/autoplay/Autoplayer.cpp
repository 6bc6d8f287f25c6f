#include "autoplay/Autoplayer.hpp"

#include "autoplay/AutoplayEyes.hpp"
#include "characters/RangedPlayer.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UIButton.hpp"
#include "input/CharacterController2D.hpp"
#include "input/HardwareInputHandler.hpp"
#include "items/ItemMaster.hpp"
#include "run/GameMaster.hpp"
#include "ui/GUIContinuePrompt.hpp"
#include "ui/UIMaster.hpp"
#include "upgrades/GUICarMenu.hpp"
#include "upgrades/GUIUpgradeButton.hpp"
#include "upgrades/GUIUpgradeMenuV2.hpp"

namespace qm {

void Autoplayer::Start() {
    // The keyboard and gamepad would let go of the skip hold every frame their keys are up: while
    // the machine plays, the person watches.
    if (auto* keyboard = GetWorld().FindObjectOfType<HardwareInputHandler>()) keyboard->SetEnabled(false);
}

void Autoplayer::Forget() {
    // A control left held outlives the turn: a skip hold that has already skipped once skips
    // nothing more until it is let go, so the next day's first skip would never land.
    if (m_Doing != Doing::Nothing) {
        const GameMaster* run = GameMaster::m_Instance;
        const auto* player = run ? dynamic_cast<const RangedPlayer*>(run->GetPlayer()) : nullptr;
        if (CharacterController2D* controller = player ? player->GetCharacterController() : nullptr) {
            if (m_Doing == Doing::Skipping) controller->SkipTurnReleased();
            if (m_Doing == Doing::Aiming && controller->IsAiming()) controller->CancelAim();
        }
    }
    m_Doing = Doing::Nothing;
    m_WaitFrames = 0;
}

void Autoplayer::ForgetTurns() {
    Forget();
    m_AimDirection = {0, 0};
    m_SkipRound = -1;
    m_LastStepFrom = {0, 0};
    m_LastStepRound = -1;
    m_RefusedFrames = 0;
    m_WaitedTurns = 0;
}

void Autoplayer::Update() {
    GameMaster* run = GameMaster::m_Instance;
    if (run == nullptr || run->IsGameOver()) return;
    // A level is being built (a new day, a restart after the continue, a resume): what the last
    // turns taught is forgotten, as a resumed process has never known it.
    if (run->IsLoading()) ForgetTurns();

    // The menus belong to the game scene, as the built-in player does: looked up once, they
    // stay for as long as it plays. A search of every object each frame was most of its cost.
    if (m_CarMenu == nullptr) m_CarMenu = GetWorld().FindObjectOfType<GUICarMenu>(true);
    if (m_UpgradeMenu == nullptr) m_UpgradeMenu = GetWorld().FindObjectOfType<GUIUpgradeMenuV2>(true);
    if (m_CarMenu && m_CarMenu->GetGameObject().ActiveInHierarchy() && m_CarMenu->Visible()) {
        AnswerCarPrompt(*m_CarMenu);
        return;
    }
    if (m_UpgradeMenu && m_UpgradeMenu->MenuActive()) {
        AnswerUpgradeMenu(*m_UpgradeMenu);
        return;
    }
    m_MenuClicks = 0;

    auto* player = dynamic_cast<RangedPlayer*>(run->GetPlayer());
    if (player == nullptr) return;
    if (player->IsDead()) {
        TakeContinue(*run);
        return;
    }
    m_RetryAsked = false;
    m_ContinueFrames = 0;
    if (CharacterController2D* controller = player->GetCharacterController()) PlayTurn(*run, *player, *controller);
}

void Autoplayer::AnswerCarPrompt(GUICarMenu& t_Menu) {
    Forget();
    if (++m_MenuClicks < kMenuPauseFrames) return;
    m_MenuClicks = 0;
    if (t_Menu.m_YesButton) t_Menu.m_YesButton->Click();
}

void Autoplayer::AnswerUpgradeMenu(GUIUpgradeMenuV2& t_Menu) {
    // One click every pause: the first offer, then the second when the first could not be taken,
    // then the continue button once nothing more can be bought.
    Forget();
    ++m_MenuClicks;
    if (m_MenuClicks % kMenuPauseFrames != 0) return;
    const int attempt = m_MenuClicks / kMenuPauseFrames;
    const ItemMaster* items = ItemMaster::m_Instance;
    const bool canBuy = items != nullptr && items->GetAvailableUpgrades() > 0;
    GUIUpgradeButton* offer = attempt == 1   ? t_Menu.m_UpgradeOption_1
                              : attempt == 2 ? t_Menu.m_UpgradeOption_2
                                             : nullptr;
    if (canBuy && offer && offer->m_UpgradeButton && !offer->Acquired()) {
        offer->m_UpgradeButton->Click();
        return;
    }
    if (attempt >= 2 && t_Menu.m_ContinueButton) t_Menu.m_ContinueButton->Click();
}

void Autoplayer::TakeContinue(GameMaster& t_Run) {
    Forget();
    // The offer stands once the first death has been saved and the day is not being rebuilt.
    if (m_RetryAsked || !t_Run.m_ShownContinue || t_Run.m_AcceptedContinue || t_Run.IsLoading()) return;
    if (++m_ContinueFrames < kContinuePauseFrames) return;
    m_ContinueFrames = 0;
    m_RetryAsked = true;
    // Through the prompt, as a player's press goes: it closes the prompt and stops its countdown,
    // whose end would otherwise mute the music of the continued day.
    if (UIMaster* hud = UIMaster::m_Instance; hud && hud->m_ContinuePrompt && hud->m_ContinuePrompt->Visible()) {
        hud->m_ContinuePrompt->RequestContinue();
        return;
    }
    static_cast<IGameMaster&>(t_Run).Retry();
}

void Autoplayer::PlayTurn(GameMaster& t_Run, RangedPlayer& t_Player, CharacterController2D& t_Controller) {
    const bool myTurn = t_Run.IsRoundInProgress() && !t_Run.IsLoading() && t_Player.m_CurrentActionPoints > 0;
    if (m_Doing == Doing::Skipping) {
        // Held until the turn has passed (a round of enemies that do not attack passes within
        // the frame, so the round count tells), then let go so the next hold counts anew.
        if (myTurn && t_Run.m_RoundsTaken == m_SkipRound && ++m_WaitFrames < 120) return;
        t_Controller.SkipTurnReleased();
        Forget();
        return;
    }
    if (!myTurn || t_Player.IsMoving() || t_Controller.MenuOpen()) {
        if (m_Doing == Doing::Aiming && !myTurn) Forget();
        return;
    }
    if (m_Doing == Doing::Aiming) {
        // The first aim may have locked on elsewhere: turn it, then fire.
        t_Controller.RequestAim(Vector2(m_AimDirection));
        t_Controller.RequestFire();
        if (!t_Controller.IsAiming() || ++m_WaitFrames > 30) {
            if (t_Controller.IsAiming()) t_Controller.CancelAim();
            Forget();
        }
        return;
    }
    if (t_Controller.IsAiming()) t_Controller.CancelAim();

    LevelView view = LookAtLevel(GetWorld(), t_Run, t_Player);
    view.waitedTurns = m_WaitedTurns;
    AutoplayAction action = AutoplayBrain::Decide(view);
    if (action.kind == AutoplayAction::Kind::Step) {
        const bool again = t_Player.GetTilePosition() == m_LastStepFrom && t_Run.m_RoundsTaken == m_LastStepRound;
        m_RefusedFrames = again ? m_RefusedFrames + 1 : 0;
        m_LastStepFrom = t_Player.GetTilePosition();
        m_LastStepRound = t_Run.m_RoundsTaken;
        if (m_RefusedFrames > kRefusedStepFrames) {
            m_RefusedFrames = 0;
            action = {};
        }
    }
    m_WaitedTurns = action.kind == AutoplayAction::Kind::Skip ? m_WaitedTurns + 1 : 0;
    switch (action.kind) {
        case AutoplayAction::Kind::Step: t_Controller.RequestMove2D(action.direction); break;
        case AutoplayAction::Kind::Shoot:
            t_Controller.RequestAim(Vector2(action.direction));
            m_Doing = Doing::Aiming;
            m_AimDirection = action.direction;
            m_WaitFrames = 0;
            break;
        case AutoplayAction::Kind::Skip:
            t_Controller.SkipTurnDown();
            m_Doing = Doing::Skipping;
            m_SkipRound = t_Run.m_RoundsTaken;
            m_WaitFrames = 0;
            break;
    }
}

}  // namespace qm
