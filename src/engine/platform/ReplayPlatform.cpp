#include "engine/platform/ReplayPlatform.hpp"

#include "engine/base/Image.hpp"

namespace eng {

ReplayPlatform::ReplayPlatform(std::unique_ptr<Platform> t_Inner, InputScript t_Script)
    : ForwardingPlatform(std::move(t_Inner)) {
    m_Script.SetScript(std::move(t_Script), 0);
}

void ReplayPlatform::PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) {
    std::vector<AppEvent> window;
    m_Inner->PollEvents(m_WindowInput, window);
    m_WindowInput.ClearEdges();
    for (const AppEvent& e : window)
        if (e.kind == AppEventKind::Quit) t_Events.push_back(e);
    ++m_Frame;
    m_Script.Play(m_Frame, t_Input, t_Events, m_Picture);
}

void ReplayPlatform::Present(const Image& t_Picture) {
    m_Picture = {t_Picture.width, t_Picture.height};
    m_Inner->Present(t_Picture);
}

float ReplayPlatform::NextFrameDelta() {
    const float real = m_Inner->NextFrameDelta();
    return m_Script.FrameStep().value_or(real);
}

}  // namespace eng
