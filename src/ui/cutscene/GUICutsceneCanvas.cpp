/*
 * Plays the story pages and then opens the game scene. Start and OnEnable lead to Begin, which
 * shows the first page; after that Update reads the controls and turns them into RequestNextPage
 * or RequestSkip. Both end in StartLevelLoad, which runs LoadSequence. m_LoadInProgress is the
 * gate: once it is set, Begin, the requests and the key reading do nothing.
 */
#include "ui/cutscene/GUICutsceneCanvas.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/QuillTypeWriter.hpp"

namespace qm {

namespace {

using eng::Key;
using eng::PadButton;

// Keys that belong to the window (full screen, screenshots, switching programs) and never
// turn a page.
bool WindowKey(Key t_Key) {
    return t_Key == Key::LeftAlt || t_Key == Key::RightAlt || t_Key == Key::F11 || t_Key == Key::F12 ||
           t_Key == Key::Tab;
}

}  // namespace

std::string GUICutsceneCanvas::NextSceneName(const std::string& t_Base, bool t_TouchControls) {
    return t_Base + (t_TouchControls ? kMobileSuffix : kDesktopSuffix);
}

void GUICutsceneCanvas::Start() {
    m_Started = true;
    Begin();
}

void GUICutsceneCanvas::OnEnable() {
    // An enable that comes before Start is ignored, since Start makes the first call to Begin
    // itself.
    if (m_Started) Begin();
}

void GUICutsceneCanvas::Begin() {
    // Switching the canvas off and on during the end sequence must not bring the first page back.
    if (m_LoadInProgress) return;
    m_CurrentPage = 0;
    if (m_CutscenePages.empty()) {
        eng::Log::Warning("[GUICutsceneCanvas:Begin] The cutscene has no pages; the game opens at once.");
        StartLevelLoad();
        return;
    }
    SetCutscenePage(m_CutscenePages.front());
}

// The card is hidden while its contents change and shown again at the end. m_CurrentPage is not
// touched here, so callers set it themselves.
void GUICutsceneCanvas::SetCutscenePage(const CutscenePage& t_Page) {
    if (m_PolaroidCanvas) m_PolaroidCanvas->SetActive(false);
    if (m_TypeWriter) m_TypeWriter->RequestWriteString(t_Page.m_CutsceneText);
    if (m_CutsceneStaticImage) m_CutsceneStaticImage->SetSprite(t_Page.m_CutsceneStaticImage);
    if (m_CutsceneDynamicImage) m_CutsceneDynamicImage->SetSprite(t_Page.m_CutsceneDynamicImage);
    // Begin comes through here as well, so the page sound is also heard for the first page.
    m_CutsceneSound->PlaySound(m_NextCutsceneClip, SoundPlay{.m_PitchShift = true});
    if (m_CutsceneAmbientSource) {
        m_CutsceneAmbientSource->Stop();
        m_CutsceneAmbientSource->SetClip(t_Page.m_CutsceneAmbienceClip);
        m_CutsceneAmbientSource->Play();
    }
    if (m_PolaroidName) m_PolaroidName->SetText(t_Page.m_CutsceneName);
    if (m_PolaroidCanvas) m_PolaroidCanvas->SetActive(true);
}

void GUICutsceneCanvas::RequestNextPage() {
    if (m_LoadInProgress) return;
    const int count = static_cast<int>(m_CutscenePages.size());
    // Past the last page (at once for a single page) the cutscene ends; it never waits on a page
    // the player cannot leave.
    if (m_CurrentPage + 1 >= count) {
        // Keeps the index on a real page, or at 0 when there are none. With three pages the turns
        // go 0, 1, 2, and the next one stays at 2 and starts the end sequence.
        m_CurrentPage = count > 0 ? count - 1 : 0;
        StartLevelLoad();
        return;
    }
    ++m_CurrentPage;
    SetCutscenePage(m_CutscenePages[static_cast<std::size_t>(m_CurrentPage)]);
}

void GUICutsceneCanvas::RequestSkip() {
    if (m_LoadInProgress) return;
    eng::Log::Info("[GUICutsceneCanvas:RequestSkip] The intro was skipped on page " +
                   std::to_string(m_CurrentPage + 1) + ".");
    StartLevelLoad();
}

void GUICutsceneCanvas::StartLevelLoad() {
    if (m_LoadInProgress) return;
    // Set before the routine starts, so a second request in the same frame already stops at the
    // check above.
    m_LoadInProgress = true;
    m_LoadRoutine = StartRoutine(LoadSequence());
}

eng::Routine GUICutsceneCanvas::LoadSequence() {
    if (m_CutsceneTransition) m_CutsceneTransition->SetActive(true);
    if (m_ContinueButton) m_ContinueButton->SetActive(false);
    if (m_SkipButton) m_SkipButton->SetActive(false);
    // The ambience plays on under the transition during this wait and stops just before the scene
    // changes.
    co_await eng::WaitForSeconds{kLoadWait};
    if (m_CutsceneAmbientSource) m_CutsceneAmbientSource->Stop();
    const std::string scene = NextSceneName(m_NextScene, m_TouchControls);
    eng::Log::Info("[GUICutsceneCanvas:StartLevelLoad] Opening " + scene + ".");
    GetWorld().LoadScene(scene);
}

void GUICutsceneCanvas::Update() {
    // Runs ahead of the load check so that the picture keeps moving during the end sequence.
    Drift();
    if (m_LoadInProgress) return;
    ReadControls();
}

void GUICutsceneCanvas::ReadControls() {
    const eng::Input& input = GetWorld().GetService<eng::Input>();
    if (input.GetKeyDown(Key::Escape) || input.GetPadDown(PadButton::Start) || input.GetPadDown(PadButton::Back)) {
        RequestSkip();
        // Skipping wins over turning: without this return, a key pressed in the same frame would
        // be read as well.
        return;
    }
    bool turn = input.GetPadDown(PadButton::South) || input.GetPadDown(PadButton::East) ||
                input.GetPadDown(PadButton::DpadRight);
    // The loop stops at the first key that counts, so several keys pressed in one frame turn a
    // single page.
    for (int k = 1; k < static_cast<int>(Key::Count) && !turn; ++k) {
        const auto key = static_cast<Key>(k);
        turn = key != Key::Escape && !WindowKey(key) && input.GetKeyDown(key);
    }
    if (turn) RequestNextPage();
}

void GUICutsceneCanvas::Drift() {
    if (!m_CutsceneDynamicImage) return;
    auto* rect = m_CutsceneDynamicImage->GetGameObject().GetComponent<eng::RectTransform>();
    if (!rect) return;
    // Rounding keeps the picture on whole pixels between -2 and 2. At 1 second, 2 * sin(0.7) is
    // about 1.29 and gives 1; at 2 seconds it is about 1.97 and gives 2. One full swing takes
    // about 9 seconds.
    const float offset = std::round(kDriftPixels * std::sin(GetWorld().GetTime().GetTime() * kDriftSpeed));
    rect->SetAnchoredPosition({offset, rect->AnchoredPosition().y});
}

}  // namespace qm
