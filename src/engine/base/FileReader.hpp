#pragma once
// Reads a whole file into memory, safely. Every file the game reads at start-up comes from a
// folder a player can put anything into, so only a regular file is read, and only up to a size
// far above any real save, setting or content file: a FIFO would hang the start, a link to
// /dev/zero would grow memory without end, and a huge file would stall the launch for half a
// minute. Anything else is reported as unreadable, and the caller falls back as it does for any
// other damaged file.

#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

class FileReader {
public:
    // Far above any real file (the largest content file is a few kilobytes).
    static constexpr std::size_t kMaxBytes = std::size_t{16} * 1024 * 1024;

    // Fills t_Contents with the file's bytes, or returns false with t_Error saying why, without
    // the path (the caller names the file): "cannot be opened: ...", "is not a regular file",
    // "is larger than 16384 KB", "cannot be read: ...".
    static bool Read(const std::filesystem::path& t_Path, std::string& t_Contents, std::string& t_Error,
                     std::size_t t_MaxBytes = kMaxBytes);
};

}  // namespace eng
