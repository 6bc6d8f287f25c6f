#pragma once
// The one door to JSON text. Saves, settings and every content file are parsed here, so that
// whatever the JSON library objects to (bad syntax, a number too large for a double such as
// 1e400, a string that is not UTF-8) becomes an ordinary error message naming the file and,
// where the library knows it, the line, instead of an exception that aborts the start. Files
// are read through FileReader, so only regular files of a sane size are parsed at all.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class JsonReader {
public:
    using json = nlohmann::json;

    // Parses t_Text. On failure t_Error reads "line N: not valid JSON (...)" (or without the
    // line when the library gives no position) and nothing is returned.
    static std::optional<json> Parse(std::string_view t_Text, std::string& t_Error);

    // Reads and parses a file. On failure t_Error says what is wrong without the path (the
    // caller puts its own "[Who] path: " in front): "cannot be opened: ...", "is not a regular
    // file", "line 3: not valid JSON (...)".
    static std::optional<json> ReadFile(const std::filesystem::path& t_Path, std::string& t_Error);

    // Runs t_Read (a function reading fields of a parsed document) and turns any exception the
    // library throws on the way (a type_error from a get<> on the wrong kind of value, an
    // out_of_range from At()) into t_Error. Returns t_Read's result, or t_Failed on an exception.
    template <class Result, class Read>
    static Result Guard(Read&& t_Read, std::string& t_Error, Result t_Failed) {
        try {
            return t_Read();
        } catch (const json::exception& e) {
            t_Error = std::string("holds a value of the wrong kind (") + e.what() + ")";
        }
        return t_Failed;
    }
};

}  // namespace eng
