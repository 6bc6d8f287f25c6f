#pragma once
// Where the game's content (assets/) is read from. Found once at start-up: beside the program
// (a portable copy), in ../share/quellmoor (an installed copy: PREFIX/bin/quellmoor), one folder
// up (a build folder inside the source tree), or else the source tree the program was built from. Every loader asks
// this service, so the choice is made in one place and a test may point it elsewhere.

#include <filesystem>
#include <string>

#include "engine/scene/World.hpp"

namespace eng {

class ContentFolder : public Service {
public:
    ContentFolder();

    const std::filesystem::path& Root() const { return m_Root; }
    void SetRoot(std::filesystem::path t_Root) { m_Root = std::move(t_Root); }
    // A sub-folder or file of the content, e.g. Path("sprites").
    std::string Path(const std::string& t_Relative) const { return (m_Root / t_Relative).string(); }

    // The folder of content for a program at t_Executable (the path of the running program).
    static std::filesystem::path Locate(const std::filesystem::path& t_Executable);

private:
    std::filesystem::path m_Root;
};

}  // namespace eng
