#include "engine/platform/ReplayPlatform.hpp"

#include <algorithm>
#include <string>

namespace eng {
namespace {

struct Inks {
    Color ink = Color::White();
    Color paper{0, 0, 0, 255};
};

int Brightness(Color t_Color) { return t_Color.r * 3 + t_Color.g * 6 + t_Color.b; }

// The picture's own two colours, its brightest and its darkest, so the plate fits the palette.
Inks InksOf(const Image& t_Picture) {
    Inks inks;
    int brightest = -1;
    int darkest = 1 << 30;
    for (int y = 0; y < t_Picture.height; ++y)
        for (int x = 0; x < t_Picture.width; ++x) {
            const Color c = t_Picture.At(x, y);
            const int b = Brightness(c);
            if (b > brightest) {
                brightest = b;
                inks.ink = c;
            }
            if (b < darkest) {
                darkest = b;
                inks.paper = c;
            }
        }
    if (brightest == darkest) inks = {};
    return inks;
}

void Fill(Image& t_Image, int t_X, int t_Y, int t_Width, int t_Height, Color t_Color) {
    for (int y = std::max(0, t_Y); y < std::min(t_Image.height, t_Y + t_Height); ++y)
        for (int x = std::max(0, t_X); x < std::min(t_Image.width, t_X + t_Width); ++x) t_Image.Set(x, y, t_Color);
}

void DrawLine(Image& t_Image, const BitmapFont& t_Font, int t_X, int t_Y, const std::string& t_Text, Color t_Ink) {
    int x = t_X;
    for (const char c : t_Text) {
        const BitmapFont::Glyph* glyph = t_Font.Find(static_cast<unsigned char>(c));
        if (glyph == nullptr) {
            if (c != ' ') Fill(t_Image, x, t_Y, t_Font.MissingGlyphWidth(), t_Font.Baseline(), t_Ink);
            x += (c == ' ' ? 3 : t_Font.MissingGlyphWidth()) + t_Font.Spacing();
            continue;
        }
        for (int gy = 0; gy < t_Font.Height(); ++gy)
            for (int gx = 0; gx < glyph->width; ++gx)
                if (glyph->InkAt(gx, gy) && x + gx < t_Image.width && t_Y + gy < t_Image.height)
                    t_Image.Set(x + gx, t_Y + gy, t_Ink);
        x += glyph->width + t_Font.Spacing();
    }
}

// The viewer's plate in the bottom left corner: a framed box with the state and the keys.
Image WithPlate(const Image& t_Picture, const BitmapFont& t_Font, const std::vector<std::string>& t_Lines) {
    Image shown = t_Picture;
    const Inks inks = InksOf(t_Picture);
    int width = 0;
    for (const std::string& line : t_Lines) width = std::max(width, t_Font.LineWidth(line));
    const int lineHeight = t_Font.Height() + 1;
    const int boxWidth = width + 6;
    const int boxHeight = static_cast<int>(t_Lines.size()) * lineHeight + 5;
    const int left = 2;
    const int top = shown.height - boxHeight - 2;
    Fill(shown, left, top, boxWidth, boxHeight, inks.ink);
    Fill(shown, left + 1, top + 1, boxWidth - 2, boxHeight - 2, inks.paper);
    for (std::size_t i = 0; i < t_Lines.size(); ++i)
        DrawLine(shown, t_Font, left + 3, top + 3 + static_cast<int>(i) * lineHeight, t_Lines[i], inks.ink);
    return shown;
}

}  // namespace

ReplayPlatform::ReplayPlatform(std::unique_ptr<Platform> t_Inner, InputScript t_Script)
    : ForwardingPlatform(std::move(t_Inner)) {
    m_Script.SetScript(std::move(t_Script), 0);
}

void ReplayPlatform::PollWindow() {
    std::vector<AppEvent> window;
    m_Inner->PollEvents(m_WindowInput, window);
    for (const AppEvent& e : window)
        if (e.kind == AppEventKind::Quit) m_Closed = true;
    m_Controls.Read(m_WindowInput);
    m_WindowInput.ClearEdges();
}

template <typename Done>
void ReplayPlatform::Hold(Done t_Done) {
    while (!m_Closed && !t_Done()) {
        m_Inner->WaitForNextFrame(m_PacingRate);
        PollWindow();
        Show(false);
    }
}

void ReplayPlatform::Show(bool t_Ended) {
    if (m_Last.width <= 0 || m_Last.height <= 0) return;
    std::vector<std::string> lines = m_Controls.PlateLines(t_Ended);
    if (!t_Ended && !m_Note.empty() && m_Frame <= kNoteFrames) lines.insert(lines.begin(), m_Note);
    // A held frame is shown again only when its plate changes, so a paused replay costs little.
    if (!m_NewPicture && lines == m_ShownLines) return;
    const BitmapFont font = m_Font ? *m_Font : BitmapFont::Placeholder();
    m_Inner->Present(WithPlate(m_Last, font, lines));
    m_ShownLines = std::move(lines);
    m_NewPicture = false;
}

void ReplayPlatform::HoldAtEnd() {
    while (!m_Closed && !m_Controls.LeaveAsked()) {
        Show(true);
        m_Inner->WaitForNextFrame(m_PacingRate);
        PollWindow();
    }
}

void ReplayPlatform::PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) {
    PollWindow();
    if (m_Controls.Paused()) {
        Show(false);
        Hold([this] { return !m_Controls.Paused() || m_Controls.TakeStep(); });
    }
    if (m_Closed) {
        t_Events.push_back({AppEventKind::Quit});
        return;
    }
    ++m_Frame;
    std::vector<AppEvent> played;
    m_Script.Play(m_Frame, t_Input, played, m_Picture);
    for (const AppEvent& e : played) {
        // The recording's end: the viewer stays on the run's last picture until it is left.
        if (e.kind == AppEventKind::Quit && m_HoldAtEnd) HoldAtEnd();
        t_Events.push_back(e);
    }
}

void ReplayPlatform::Present(const Image& t_Picture) {
    m_Picture = {t_Picture.width, t_Picture.height};
    m_Last = t_Picture;
    m_NewPicture = true;
    if (m_Frame % m_Controls.Speed() == 0 || m_Controls.Paused()) Show(false);
}

float ReplayPlatform::NextFrameDelta() {
    const float real = m_Inner->NextFrameDelta();
    return m_Script.FrameStep().value_or(real);
}

void ReplayPlatform::WaitForNextFrame(int t_FrameRate) {
    m_PacingRate = t_FrameRate > 0 ? t_FrameRate : 60;
    if (m_Frame % m_Controls.Speed() == 0) m_Inner->WaitForNextFrame(t_FrameRate);
}

}  // namespace eng
