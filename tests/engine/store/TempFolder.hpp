#pragma once
// A fresh, empty folder under the system's temporary folder for one test, removed afterwards,
// so that no test ever touches the player's own saves or settings.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qmtest {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        m_Path = std::filesystem::temp_directory_path() /
                 ("quellmoor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& t_Name) const { return m_Path / t_Name; }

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
