#pragma once
// Lists the content files of one kind below a folder, for the libraries that load them at
// start-up. Sorted by path, so that loading (and its log lines, and which of two files with the
// same name wins) comes in the same order on every machine.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Every regular file below t_Folder (sub-folders included) whose extension is t_Extension
// (".json"). A listing that stopped early keeps what it found and describes why in t_Error.
std::vector<std::filesystem::path> ListContentFiles(const std::filesystem::path& t_Folder, std::string_view t_Extension,
                                                    std::string& t_Error);

// A listed file's name for the libraries: its path below t_Folder without the extension, with
// forward slashes ("sfx/step"). Worked out from the paths alone (the listing made them from
// t_Folder), so loading asks the file system nothing per file; a file not below t_Folder gives
// its own name.
std::string ContentName(const std::filesystem::path& t_File, const std::filesystem::path& t_Folder);

}  // namespace eng
