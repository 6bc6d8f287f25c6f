#pragma once
// Whole-file reads and crash-safe whole-file replacement, shared by the save store and the
// preference store. A replacement never leaves a half-written file behind: the new contents go
// to a temporary file in the same folder, which is flushed to disk and then renamed over the old
// one, and the folder itself is flushed so that the rename survives a power cut. If any step
// fails the old file is left exactly as it was.

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
public:
    // Replaces t_Path with t_Contents. On failure returns false and puts a readable reason
    // (naming the step and the system's error) into t_Error; the old file is untouched.
    static bool Write(const std::filesystem::path& t_Path, std::string_view t_Contents, std::string& t_Error);

    // Reads the whole file into t_Contents through FileReader (regular files of a sane size
    // only). Returns false with a reason, naming the path, when it cannot be read.
    static bool Read(const std::filesystem::path& t_Path, std::string& t_Contents, std::string& t_Error);

    // Writes t_Contents over t_Path straight away, with no temporary file and no flush: only for
    // a file whose new contents a flushed journal already holds (a save point).
    static bool Overwrite(const std::filesystem::path& t_Path, std::string_view t_Contents, std::string& t_Error);

    // Flushes a file or a folder to disk; errors are ignored (some file systems cannot sync a
    // folder).
    static void Sync(const std::filesystem::path& t_Path);

    // The temporary file a replacement of t_Path writes first.
    static std::filesystem::path TemporaryPath(const std::filesystem::path& t_Path);
};

}  // namespace eng
