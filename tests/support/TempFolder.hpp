#pragma once
// A fresh, empty folder under the system's temporary folder for one test, removed afterwards,
// so that no test ever touches the player's own saves or settings. Unique across the parallel
// test processes CTest runs.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace qmtest {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quellmoor-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_Path = pattern;
    }
    ~TempFolder() {
        if (m_Path.empty()) return;
        std::error_code ec;
        // A test may have taken the write permission away to provoke a failure.
        std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& t_Name) const { return m_Path / t_Name; }
    std::string File(const std::string& t_Name) const { return (m_Path / t_Name).string(); }
    // Writes t_Text to a file below the folder (making its folders) and returns its path.
    std::string Write(const std::string& t_Relative, const std::string& t_Text) const {
        const std::filesystem::path p = m_Path / t_Relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << t_Text;
        return p.string();
    }

private:
    std::filesystem::path m_Path;
};

inline void WriteText(const std::filesystem::path& t_Path, const std::string& t_Text) {
    std::ofstream out(t_Path, std::ios::binary | std::ios::trunc);
    out << t_Text;
}

inline std::string ReadText(const std::filesystem::path& t_Path) {
    std::ifstream in(t_Path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace qmtest
