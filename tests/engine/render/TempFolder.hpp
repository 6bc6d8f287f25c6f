#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the test, so that file tests never touch a real home folder.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace render_test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-render-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_Path; }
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

}  // namespace render_test
