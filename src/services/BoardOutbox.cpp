/*
 * Keeps unsent runs as one file each in a folder, so they survive the end of the program. Add
 * writes a file, Pending lists what waits, and Read and Remove work on the listed paths.
 */
#include "services/BoardOutbox.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/base/Log.hpp"

namespace qm {

namespace {

constexpr const char* kExtension = ".json";

}  // namespace

bool BoardOutbox::Add(const std::string& t_Body) {
    std::error_code error;
    std::filesystem::create_directories(m_Folder, error);
    // Named by the time and a counter, so names sort oldest first and never meet.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char name[64];
    // Padding to 20 digits makes text order match time order: 1700000000000000 microseconds and
    // counter 7 give "00001700000000000000-0007".
    std::snprintf(name, sizeof name, "%020lld-%04d",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()),
                  m_Added++ % 10000);
    const std::filesystem::path file = m_Folder / (std::string(name) + kExtension);
    const std::filesystem::path temporary = m_Folder / (std::string(name) + ".tmp");
    {
        // Written under a name Pending skips, so a half-written run is never listed. The block
        // closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary);
        out << t_Body;
        if (!out) {
            eng::Log::Warning("[BoardOutbox] cannot write \"" + temporary.string() + "\"; the run is not sent.");
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        eng::Log::Warning("[BoardOutbox] cannot keep \"" + file.string() + "\": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::vector<std::filesystem::path> BoardOutbox::Pending() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A missing folder sets the error and yields no entries, so the list is empty.
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == kExtension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// None means the file could not be opened; an empty file gives an empty text.
std::optional<std::string> BoardOutbox::Read(const std::filesystem::path& t_File) const {
    std::ifstream in(t_File, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Errors are dropped, so a file already gone is fine; one that cannot be deleted stays pending.
void BoardOutbox::Remove(const std::filesystem::path& t_File) const {
    std::error_code error;
    std::filesystem::remove(t_File, error);
}

}  // namespace qm
