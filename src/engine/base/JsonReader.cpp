#include "engine/base/JsonReader.hpp"

#include <algorithm>

#include "engine/base/FileReader.hpp"

namespace eng {

std::optional<JsonReader::json> JsonReader::Parse(std::string_view t_Text, std::string& t_Error) {
    try {
        return json::parse(t_Text.begin(), t_Text.end());
    } catch (const json::parse_error& e) {
        // The byte offset is turned into a line, which is what an author can find.
        const std::size_t upTo = std::min<std::size_t>(e.byte, t_Text.size());
        const auto line = 1 + std::count(t_Text.begin(), t_Text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n');
        t_Error = "line " + std::to_string(line) + ": not valid JSON (" + e.what() + ")";
    } catch (const json::exception& e) {
        // out_of_range for 1e400 and the like: the library reports no position for these.
        t_Error = std::string("not valid JSON (") + e.what() + ")";
    }
    return std::nullopt;
}

std::optional<JsonReader::json> JsonReader::ReadFile(const std::filesystem::path& t_Path, std::string& t_Error) {
    std::string text;
    if (!FileReader::Read(t_Path, text, t_Error)) return std::nullopt;
    return Parse(text, t_Error);
}

}  // namespace eng
