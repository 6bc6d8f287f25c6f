#pragma once
// The way back from a result scene to the title (SimpleSceneLoader). The return control calls
// ReturnToMainMenu; a second press while the return runs does nothing. A completed run first
// shows the end-of-run picture for 8 s; then the transition covers the screen for 2 s and the
// title loads. Both waits count scaled time.
//
// A build without the title scene goes on to a new run in the game scene instead, and says so
// in the log, so that the game never stops at the results.

#include "engine/scene/Component.hpp"
#include "engine/time/Routine.hpp"

namespace eng {
class GameObject;
}

namespace qm {

class SimpleSceneLoader : public eng::Component {
public:
    static constexpr float kPolaroidTime = 8.0f;
    static constexpr float kTransitionTime = 2.0f;

    eng::GameObject* m_EndGamePolaroid = nullptr;
    eng::GameObject* m_LoadTransition = nullptr;

    void Start() override;

    void ReturnToMainMenu();
    bool LoadInProgress() const { return m_LoadInProgress; }

private:
    eng::Routine LoadMainMenu();

    bool m_LoadInProgress = false;
};

}  // namespace qm
