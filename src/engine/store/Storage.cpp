/*
 * Owns the save and preference stores and opens them as a pair, either on given folders or, on
 * first use without any, on a temporary folder that the destructor deletes. The write hook is kept
 * here so that stores opened later receive it too.
 */
#include "engine/store/Storage.hpp"

#include <chrono>
#include <cstdint>
#include <system_error>

namespace eng {

Storage::~Storage() {
    if (m_TemporaryFolder.empty()) return;
    // The stores are destroyed before their folder is deleted.
    m_Save.reset();
    m_Preferences.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_TemporaryFolder, ec);
}

void Storage::Open(const DataPaths& t_Paths) {
    m_Paths = t_Paths;
    m_Save = std::make_unique<SaveStore>(t_Paths.saves);
    m_Preferences = std::make_unique<PreferenceStore>(t_Paths.settings);
    m_Save->SetOnWritten(m_OnWritten);
    m_Preferences->SetOnWritten(m_OnWritten);
}

void Storage::SetOnWritten(std::function<void()> t_Hook) {
    m_OnWritten = std::move(t_Hook);
    if (m_Save) m_Save->SetOnWritten(m_OnWritten);
    if (m_Preferences) m_Preferences->SetOnWritten(m_OnWritten);
}

void Storage::OpenTemporary() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // Clock count and object address together keep two live Storage objects from sharing a folder.
    m_TemporaryFolder =
        std::filesystem::temp_directory_path() /
        ("quellmoor-unsaved-" + std::to_string(stamp) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    Open(DataPaths{m_TemporaryFolder / "saves", m_TemporaryFolder / "settings"});
}

SaveStore& Storage::Save() {
    if (!m_Save) OpenTemporary();
    return *m_Save;
}

PreferenceStore& Storage::Preferences() {
    if (!m_Preferences) OpenTemporary();
    return *m_Preferences;
}

}  // namespace eng
