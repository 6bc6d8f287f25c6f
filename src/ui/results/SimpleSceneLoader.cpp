/*
 * Leads from the results back to the title, or into a new run when the build has no title scene.
 * ReturnToMainMenu starts one routine, which shows the picture if the run has a rank, then the
 * transition, and loads the scene last.
 */
#include "ui/results/SimpleSceneLoader.hpp"

#include "core/SceneNames.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "stats/StatTracker.hpp"

namespace qm {

void SimpleSceneLoader::Start() {
    if (m_EndGamePolaroid) m_EndGamePolaroid->SetActive(false);
    if (m_LoadTransition) m_LoadTransition->SetActive(false);
}

void SimpleSceneLoader::ReturnToMainMenu() {
    if (m_LoadInProgress) return;
    // Set before the routine starts and not cleared here, so one component starts at most one
    // load.
    m_LoadInProgress = true;
    StartRoutine(LoadMainMenu());
}

eng::Routine SimpleSceneLoader::LoadMainMenu() {
    // A rank other than NONE stands for a completed run; without a tracker the picture is skipped.
    const GameRank rank = StatTracker::m_Instance ? StatTracker::m_Instance->GetRank() : GameRank::NONE;
    if (rank != GameRank::NONE) {
        if (m_EndGamePolaroid) m_EndGamePolaroid->SetActive(true);
        co_await eng::WaitForSeconds{kPolaroidTime};
    }
    if (m_LoadTransition) m_LoadTransition->SetActive(true);
    co_await eng::WaitForSeconds{kTransitionTime};
    if (GetWorld().HasScene(kTitleScreenScene)) {
        GetWorld().LoadScene(kTitleScreenScene);
        co_return;
    }
    eng::Log::Warning(std::string("[SimpleSceneLoader:ReturnToMainMenu] This build has no \"") + kTitleScreenScene +
                      "\" scene; a new run starts in \"" + kMainScenePC + "\" instead.");
    GetWorld().LoadScene(kMainScenePC);
}

}  // namespace qm
