/*
 * Walks a folder tree for files of one extension, and turns a found path into a short name by path
 * arithmetic alone.
 */
#include "engine/base/ContentFiles.hpp"

#include <algorithm>
#include <system_error>

namespace eng {

std::vector<std::filesystem::path> ListContentFiles(const std::filesystem::path& t_Folder, std::string_view t_Extension,
                                                    std::string& t_Error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder sets ec in the constructor, so the body is skipped and the list stays
    // empty.
    for (fs::recursive_directory_iterator it(t_Folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == t_Extension) files.push_back(it->path());
    t_Error = ec ? ec.message() : std::string();
    std::sort(files.begin(), files.end());
    return files;
}

std::string ContentName(const std::filesystem::path& t_File, const std::filesystem::path& t_Folder) {
    std::filesystem::path relative = t_File.lexically_relative(t_Folder);
    // A file outside the folder gives an empty path or a leading "..": "b/x.json" against "a" is
    // "../b/x.json", and ends as "x".
    if (relative.empty() || *relative.begin() == "..") relative = t_File.filename();
    return relative.replace_extension().generic_string();
}

}  // namespace eng
