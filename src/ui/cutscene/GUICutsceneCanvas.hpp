#pragma once
// The intro cutscene: a short story told in pages before the first run. Each page shows two
// pictures (a still one and one laid over it that drifts slowly), a caption card with the page's
// name, a text typed out under it and its own ambience. Any key, a click, a tap or the pad's
// A button turns the page (the pad's d-pad right and Return too); after the last page, or at once
// with the Skip control, Escape or the pad's Start or Back, the end sequence runs: the transition
// covers the screen, and three seconds later the game scene opens under the name that fits the
// device: "Main Scene" followed by " [Mobile]" when the on-screen controls are in use, else
// " [PC]".
//
// Every sequence of pages can be ended: a cutscene of one page ends on the first turn, and a
// cutscene without pages (its content could not be read) goes straight to the end sequence.
// The end sequence runs once, however often it is asked for.

#include <string>
#include <vector>

#include "doors/Door.hpp"
#include "doors/ISoundMaster.hpp"
#include "engine/scene/Component.hpp"
#include "ui/cutscene/CutscenePage.hpp"

namespace eng {
class AudioSource;
class GameObject;
class RectTransform;
class UIImage;
class UIText;
}  // namespace eng

namespace qm {

class QuillTypeWriter;

class GUICutsceneCanvas : public eng::Component {
public:
    static constexpr float kLoadWait = 3.0f;
    static constexpr const char* kMobileSuffix = " [Mobile]";
    static constexpr const char* kDesktopSuffix = " [PC]";
    static constexpr const char* kPageTurnClipName = "sfx/ui/cutscene_page";
    // How far the laid-over picture drifts to each side, in whole pixels, and how fast.
    static constexpr float kDriftPixels = 2.0f;
    static constexpr float kDriftSpeed = 0.7f;

    std::vector<CutscenePage> m_CutscenePages;
    QuillTypeWriter* m_TypeWriter = nullptr;
    eng::GameObject* m_PolaroidCanvas = nullptr;
    eng::UIText* m_PolaroidName = nullptr;
    eng::UIImage* m_CutsceneStaticImage = nullptr;
    eng::UIImage* m_CutsceneDynamicImage = nullptr;
    Door<ISoundMaster> m_CutsceneSound;
    const eng::AudioClip* m_NextCutsceneClip = nullptr;
    eng::AudioSource* m_CutsceneAmbientSource = nullptr;
    int m_CurrentPage = 0;
    eng::GameObject* m_ContinueButton = nullptr;
    eng::GameObject* m_SkipButton = nullptr;
    eng::GameObject* m_CutsceneTransition = nullptr;
    std::string m_NextScene = "Main Scene";
    // The on-screen controls are in use: the game scene opens under its phone name.
    bool m_TouchControls = false;
    bool m_LoadInProgress = false;

    // The scene the end sequence opens: t_Base with the suffix of the device.
    static std::string NextSceneName(const std::string& t_Base, bool t_TouchControls);

    // The next page, or the end sequence after the last one.
    void RequestNextPage();
    // Leaves the pages at once for the end sequence.
    void RequestSkip();
    void SetCutscenePage(const CutscenePage& t_Page);
    void StartLevelLoad();

    // The first page shows once everything in the scene is awake; a later switch back on
    // starts again from the first page.
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Begin();
    eng::Routine LoadSequence();
    void ReadControls();
    void Drift();

    eng::RoutineHandle m_LoadRoutine;
    bool m_Started = false;
};

}  // namespace qm
