#pragma once
// A fresh folder under the system's temporary directory for one test, removed afterwards, so
// no test ever writes into the user's own folders.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quellmoor-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_Path; }
    std::string file(const std::string& t_Name) const { return (m_Path / t_Name).string(); }

private:
    std::filesystem::path m_Path;
};
