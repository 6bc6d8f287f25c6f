/*
 * Takes a screenshot on F12 and reports the outcome in a short notice at the top of the screen.
 * CaptureScreenshot picks a folder and a free file name, hands the path to the device and queues
 * the notice; Update shows it on a later frame and counts it down. m_PendingFrame serves both
 * halves: it tells whether the reserved paths still count, and it holds the notice back until the
 * frame of the shot is over.
 */
#include "device/ScreenshotTool.hpp"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/BitmapFont.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"

namespace qm {

namespace {

// Above every menu, so the notice is never hidden behind the screen it reports on.
constexpr int kNoticeOrder = 30000;

// With the error_code overload a path that cannot be examined raises no exception and counts as
// absent.
bool Exists(const std::filesystem::path& t_Path) {
    std::error_code error;
    return std::filesystem::exists(t_Path, error);
}

}  // namespace

LocalDateTime LocalDateTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the conversion fails, the caller gets a default LocalDateTime.
    if (localtime_r(&now, &local) == nullptr) return {};
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// The numbers are joined without leading zeros: hour 9, minute 7 and second 5 end the name in
// _975.png. Different times can therefore give the same name, which FreePath tells apart.
std::string ScreenshotTool::FileName(const LocalDateTime& t_Time) {
    return "Screenshot-" + std::to_string(t_Time.m_Month) + std::to_string(t_Time.m_Day) +
           std::to_string(t_Time.m_Year) + "_" + std::to_string(t_Time.m_Hour) + std::to_string(t_Time.m_Minute) +
           std::to_string(t_Time.m_Second) + ".png";
}

// A path is free when it is neither on disk nor in t_Taken. If a.png is not free, a-2.png is
// tried, then a-3.png, until one is.
std::filesystem::path ScreenshotTool::FreePath(const std::filesystem::path& t_Folder, const std::string& t_Name,
                                               const std::vector<std::filesystem::path>& t_Taken) {
    const auto free = [&t_Taken](const std::filesystem::path& t_Path) {
        return !Exists(t_Path) && std::find(t_Taken.begin(), t_Taken.end(), t_Path) == t_Taken.end();
    };
    const std::filesystem::path first = t_Folder / t_Name;
    if (free(first)) return first;
    const std::string stem = std::filesystem::path(t_Name).stem().string();
    const std::string extension = std::filesystem::path(t_Name).extension().string();
    for (int n = 2;; ++n) {
        const std::filesystem::path candidate = t_Folder / (stem + "-" + std::to_string(n) + extension);
        if (free(candidate)) return candidate;
    }
}

void ScreenshotTool::Awake() {
    // A second Awake would otherwise build a second notice.
    if (m_Notice != nullptr) return;
    eng::GameObject& object = GetWorld().CreateObject("Screenshot Notice", &GetGameObject());
    eng::Canvas& canvas = object.AddComponent<eng::Canvas>();
    canvas.SetSortingOrder(kNoticeOrder);
    canvas.Scaler().referenceResolution = {216.0f, 216.0f};
    canvas.Scaler().matchMode = eng::ScreenMatchMode::Expand;
    // At the top edge, on its own plate: the bottom holds what a screen counts and steps through
    // (the tutorial's page counter, the on-screen pad), and the plate keeps it legible over a
    // busy floor. The plate takes the line's width when a notice is shown.
    eng::GameObject& plate = GetWorld().CreateObject("Notice Plate", &object);
    eng::RectTransform& plateRect = plate.AddComponent<eng::RectTransform>();
    plateRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    plateRect.SetPivot({0.5f, 1});
    plateRect.SetAnchoredPosition({0, 0});
    plateRect.SetSizeDelta({0, 11});
    m_NoticePlate = &plate.AddComponent<eng::UIImage>();
    m_NoticePlate->SetColor(eng::Color::Black());
    // The plate lies over every menu, so it must not catch clicks meant for what is below it.
    m_NoticePlate->SetRaycastTarget(false);
    m_NoticePlate->SetEnabled(false);
    eng::GameObject& line = GetWorld().CreateObject("Notice Text", &object);
    eng::RectTransform& rect = line.AddComponent<eng::RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -1});
    // The anchors stretch the line across its parent, so -4 makes it 4 narrower than that, while
    // 10 is its height. Hanging 1 down, it ends at 11, the lower edge of the plate.
    rect.SetSizeDelta({-4, 10});
    m_Notice = &line.AddComponent<eng::UIText>();
    m_Notice->SetAlignment(eng::TextAlign::Center);
    m_Notice->SetEnabled(false);
}

void ScreenshotTool::Update() {
    // The notice waits for the frame after the shot, so that it is never in the picture.
    if (m_NoticeDue && m_Notice != nullptr && GetWorld().GetTime().FrameCount() > m_PendingFrame) {
        m_NoticeDue = false;
        SetNoticeShown(true);
        m_NoticeLeft = kNoticeSeconds;
    }
    if (m_NoticeLeft > 0.0f) {
        // Unscaled time lets the notice run out even while game time is slowed or stopped.
        m_NoticeLeft -= GetWorld().GetTime().UnscaledDeltaTime();
        if (m_NoticeLeft <= 0.0f) SetNoticeShown(false);
    }
    if (GetWorld().GetService<eng::Input>().GetKeyDown(eng::Key::F12)) CaptureScreenshot();
}

std::filesystem::path ScreenshotTool::CaptureScreenshot() {
    eng::Device& device = GetWorld().GetService<eng::Device>();
    // A folder set on the tool takes precedence over the device's own.
    const std::filesystem::path folder = m_Folder.empty() ? std::filesystem::path(device.ScreenshotFolder()) : m_Folder;
    if (folder.empty()) {
        eng::Log::Warning("[ScreenshotTool:CaptureScreenshot] No folder to keep screenshots in; none taken.");
        return {};
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        eng::Log::Warning("[ScreenshotTool:CaptureScreenshot] Cannot make the folder " + folder.string() + " (" +
                          error.message() + "); no screenshot taken.");
        // Update measures the notice's delay from this frame, and the assignment further down is
        // not reached on this path.
        m_PendingFrame = GetWorld().GetTime().FrameCount();
        ShowNotice("Screenshot failed: folder not writable");
        return {};
    }
    const std::string name = FileName(m_Clock());
    // Two shots asked for in one frame: the first is not on disk yet (pictures are written when
    // the frame has been drawn).
    if (m_PendingFrame != GetWorld().GetTime().FrameCount()) m_Pending.clear();
    // Must follow the comparison above; set earlier, the frames would always match and the list
    // would never be cleared.
    m_PendingFrame = GetWorld().GetTime().FrameCount();
    // A second shot in the same frame still finds the first path in m_Pending, so after x.png it
    // gets x-2.png.
    const std::filesystem::path path = FreePath(folder, name, m_Pending);
    m_Pending.push_back(path);
    device.CaptureScreenshot(path.string());
    eng::Log::Info("[ScreenshotTool:CaptureScreenshot] Taking a screenshot into " + path.string());
    ShowNotice("Saved " + path.filename().string());
    return path;
}

void ScreenshotTool::SetNoticeShown(bool t_Shown) {
    if (m_Notice) m_Notice->SetEnabled(t_Shown);
    if (!m_NoticePlate) return;
    m_NoticePlate->SetEnabled(t_Shown);
    if (t_Shown && m_Notice) {
        const int width = m_Notice->ResolvedFont().LineWidth(m_Notice->Text(), m_Notice->FontScale());
        if (auto* rect = m_NoticePlate->GetGameObject().GetComponent<eng::RectTransform>())
            rect->SetSizeDelta({static_cast<float>(width + 4), 11});
    }
}

void ScreenshotTool::ShowNotice(const std::string& t_Text) {
    if (m_Notice == nullptr) return;
    m_Notice->SetText(t_Text);
    // Hides an older notice at once, so that it does not show in the picture being taken. Zeroing
    // the countdown stops Update from ending the new notice early, and the due flag leaves showing
    // it to Update.
    SetNoticeShown(false);
    m_NoticeLeft = 0.0f;
    m_NoticeDue = true;
}

}  // namespace qm
