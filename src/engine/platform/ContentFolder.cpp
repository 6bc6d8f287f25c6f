#include "engine/platform/ContentFolder.hpp"

#include <system_error>

namespace eng {

namespace {
bool HasContent(const std::filesystem::path& t_Folder) {
    std::error_code ec;
    return std::filesystem::is_directory(t_Folder / "sprites", ec);
}
}  // namespace

ContentFolder::ContentFolder() : m_Root(QM_SOURCE_ASSETS) {}

std::filesystem::path ContentFolder::Locate(const std::filesystem::path& t_Executable) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::weakly_canonical(t_Executable, ec);
    if (!ec && !exe.empty()) {
        const std::filesystem::path dir = exe.parent_path();
        // Beside the program, installed (bin/ and share/quellmoor/ under one prefix), or a build
        // folder inside the source tree.
        for (const std::filesystem::path& candidate :
             {dir / "assets", dir.parent_path() / "share" / "quellmoor", dir.parent_path() / "assets"})
            if (HasContent(candidate)) return candidate;
    }
    return std::filesystem::path(QM_SOURCE_ASSETS);
}

}  // namespace eng
