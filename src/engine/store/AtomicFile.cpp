/*
 * Turns whole-file reads, replacements and syncs into bool results with a readable reason, using
 * stdio for the bytes and POSIX descriptors for syncing. Write runs create, write, flush, sync,
 * close, rename and folder sync in that order, and a failure after creation goes through one
 * lambda that removes the temporary file. Overwrite skips the staging, and both sync helpers drop
 * their errors.
 */
#include "engine/store/AtomicFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/base/FileReader.hpp"

namespace eng {

namespace {

std::string Reason(const char* t_Step, const std::filesystem::path& t_Path, int t_Errno) {
    return std::string(t_Step) + " " + t_Path.string() + ": " + std::strerror(t_Errno);
}

// Makes the rename itself durable. Its errors are not failures of the write: by now the rename
// has replaced the file, and some file systems simply cannot sync a folder (EINVAL).
void SyncFolder(const std::filesystem::path& t_Folder) {
    const int fd = ::open(t_Folder.empty() ? "." : t_Folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPath(const std::filesystem::path& t_Path) {
    std::filesystem::path tmp = t_Path;
    // Appends to the full name, so "a.sav" becomes "a.sav.tmp" in the same folder, as rename
    // cannot cross file systems.
    tmp += ".tmp";
    return tmp;
}

bool AtomicFile::Write(const std::filesystem::path& t_Path, std::string_view t_Contents, std::string& t_Error) {
    const std::filesystem::path tmp = TemporaryPath(t_Path);
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        t_Error = Reason("cannot create", tmp, errno);
        return false;
    }
    // The error number comes in by value because removing the file can change errno; a failed
    // removal does not replace the reason.
    const auto discard = [&](const char* t_Step, int t_Errno) {
        t_Error = Reason(t_Step, tmp, t_Errno);
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return false;
    };
    if (!t_Contents.empty() && std::fwrite(t_Contents.data(), 1, t_Contents.size(), f) != t_Contents.size()) {
        // Saved before fclose, which may set errno itself.
        const int e = errno;
        std::fclose(f);
        return discard("cannot write", e);
    }
    // fflush must come first: fsync sees only what has already left the stdio buffer.
    if (std::fflush(f) != 0 || ::fsync(::fileno(f)) != 0) {
        const int e = errno;
        std::fclose(f);
        return discard("cannot flush", e);
    }
    // The stream is gone even when fclose fails, so it must not be closed again.
    if (std::fclose(f) != 0) return discard("cannot close", errno);
    if (std::rename(tmp.c_str(), t_Path.c_str()) != 0) return discard("cannot rename", errno);
    SyncFolder(t_Path.parent_path());
    return true;
}

bool AtomicFile::Overwrite(const std::filesystem::path& t_Path, std::string_view t_Contents, std::string& t_Error) {
    // Opening with "wb" empties the file at once, so any later failure leaves the old contents
    // lost here.
    std::FILE* f = std::fopen(t_Path.c_str(), "wb");
    if (!f) {
        t_Error = Reason("cannot create", t_Path, errno);
        return false;
    }
    if (!t_Contents.empty() && std::fwrite(t_Contents.data(), 1, t_Contents.size(), f) != t_Contents.size()) {
        const int e = errno;
        std::fclose(f);
        t_Error = Reason("cannot write", t_Path, e);
        return false;
    }
    // Buffered bytes may be written only now, so a full disk can first show up here.
    if (std::fclose(f) != 0) {
        t_Error = Reason("cannot close", t_Path, errno);
        return false;
    }
    return true;
}

void AtomicFile::Sync(const std::filesystem::path& t_Path) {
    const int fd = ::open(t_Path.empty() ? "." : t_Path.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool AtomicFile::Read(const std::filesystem::path& t_Path, std::string& t_Contents, std::string& t_Error) {
    std::string why;
    if (FileReader::Read(t_Path, t_Contents, why)) return true;
    t_Error = t_Path.string() + " " + why;
    return false;
}

}  // namespace eng
