#include "engine/base/FileReader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int t_Fd) : m_Fd(t_Fd) {}
    ~Descriptor() {
        if (m_Fd >= 0) ::close(m_Fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_Fd; }

private:
    int m_Fd;
};

}  // namespace

bool FileReader::Read(const std::filesystem::path& t_Path, std::string& t_Contents, std::string& t_Error,
                      std::size_t t_MaxBytes) {
    t_Contents.clear();
    // O_NONBLOCK: opening a FIFO with no writer must not wait for one. Reads of a regular file,
    // the only kind that gets past the type check, are not affected by it.
    const Descriptor fd(::open(t_Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        t_Error = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        t_Error = std::string("cannot be examined: ") + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        t_Error = "is not a regular file";
        return false;
    }
    const auto tooLarge = [&] {
        t_Contents.clear();
        t_Error = "is larger than " + std::to_string(t_MaxBytes / 1024) + " KB";
        return false;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > t_MaxBytes) return tooLarge();
    t_Contents.reserve(static_cast<std::size_t>(info.st_size));
    // The size is checked again while reading: the file may grow between fstat and read.
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            t_Error = std::string("cannot be read: ") + std::strerror(errno);
            t_Contents.clear();
            return false;
        }
        if (t_Contents.size() + static_cast<std::size_t>(n) > t_MaxBytes) return tooLarge();
        t_Contents.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace eng
