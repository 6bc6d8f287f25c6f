#pragma once
// The runs waiting to reach the leaderboard service, one file each in a folder of the data folder
// (board-outbox/), so a run that could not be sent (no network, the service down) is sent at the
// next start instead of being lost. A file is written whole under a temporary name and then
// renamed, so a crash never leaves half a submission; files go out oldest first.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class BoardOutbox {
public:
    explicit BoardOutbox(std::filesystem::path t_Folder) : m_Folder(std::move(t_Folder)) {}

    // Keeps t_Body; false (with a log line) when it cannot be written.
    bool Add(const std::string& t_Body);
    // The waiting files, oldest first.
    std::vector<std::filesystem::path> Pending() const;
    std::optional<std::string> Read(const std::filesystem::path& t_File) const;
    void Remove(const std::filesystem::path& t_File) const;

private:
    std::filesystem::path m_Folder;
    int m_Added = 0;
};

}  // namespace qm
