#pragma once
// F12 keeps the picture on screen as a PNG in the player's data folder, named by the local date
// and time ("Screenshot-372024_1459.png" for 7 March 2024 at 14:05:09: every number without
// leading zeros). A second shot within the same second gets "-2", "-3" before ".png" instead of
// overwriting the first. Where the file went is logged and shown on screen for a moment.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"

namespace eng {
class UIImage;
class UIText;
}  // namespace eng

namespace qm {

// A moment on the player's own clock.
struct LocalDateTime {
    int m_Year = 1970;
    int m_Month = 1;
    int m_Day = 1;
    int m_Hour = 0;
    int m_Minute = 0;
    int m_Second = 0;

    static LocalDateTime Now();
};

// Lives on a kept object for the whole process (InstallDeviceTools) and listens for F12 in every
// scene. The clock and the folder are fields so that tests choose them; the folder defaults to
// the Device service's screenshot folder.
class ScreenshotTool : public eng::Component {
public:
    static constexpr float kNoticeSeconds = 3.0f;

    std::function<LocalDateTime()> m_Clock = &LocalDateTime::Now;
    std::filesystem::path m_Folder;
    // The line that says where the last shot went; made with the tool's own canvas when unset.
    eng::UIText* m_Notice = nullptr;
    // The ground-tone plate behind the notice, as wide as its line; shown with it.
    eng::UIImage* m_NoticePlate = nullptr;

    // "Screenshot-" + month + day + year + "_" + hour + minute + second + ".png".
    static std::string FileName(const LocalDateTime& t_Time);
    // t_Name in t_Folder, or the first of "<name>-2.png", "<name>-3.png", ... that is neither on
    // disk nor among t_Taken (asked for, not yet written).
    static std::filesystem::path FreePath(const std::filesystem::path& t_Folder, const std::string& t_Name,
                                          const std::vector<std::filesystem::path>& t_Taken = {});

    // Asks for the current frame to be written; returns where it will land (empty if refused).
    std::filesystem::path CaptureScreenshot();

    void Awake() override;
    void Update() override;

private:
    void ShowNotice(const std::string& t_Text);
    void SetNoticeShown(bool t_Shown);

    std::vector<std::filesystem::path> m_Pending;  // asked for in m_PendingFrame, not yet on disk
    long m_PendingFrame = -1;
    float m_NoticeLeft = 0.0f;
    bool m_NoticeDue = false;  // shown from the frame after the shot
};

}  // namespace qm
