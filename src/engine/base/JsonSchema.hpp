#pragma once
// Typed reading of content files (animator controllers, tween and particle presets) with one
// clear message for the first thing that is wrong: "file: field: what is wrong". A loader asks
// for each field through a JsonSchema; after the first failure every further read returns its
// fallback, so the loader can run to its end without a pile of follow-up errors and then throw
// the half-read result away. Unknown keys are reported as warnings, because a misspelt optional
// field ("lopp") would otherwise be silently ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Vector.hpp"

namespace eng {

class JsonSchema {
public:
    using json = nlohmann::json;

    explicit JsonSchema(std::string t_File) : m_File(std::move(t_File)) {}

    const std::string& File() const { return m_File; }
    bool Ok() const { return m_Error.empty(); }
    // The first failure, "file: field: what" (empty while ok).
    const std::string& Error() const { return m_Error; }
    void Fail(std::string_view t_Field, std::string_view t_What);

    // Reads and parses a whole file through JsonReader; a syntax error is reported with its line.
    std::optional<json> ReadFile();
    // Parses text already in memory (tests, code-made content); errors as for files.
    std::optional<json> Parse(std::string_view t_Text);

    // Field readers: t_Path names the object in messages ("states.Idle_Down"); the field is
    // t_Path + "." + t_Key. A missing field gives t_Default, or fails when no default is given.
    bool IsObject(const json& t_Value, std::string_view t_Path);
    float Number(const json& t_Object, std::string_view t_Path, std::string_view t_Key,
                 std::optional<float> t_Default = std::nullopt, float t_Min = -1e9f, float t_Max = 1e9f);
    int Integer(const json& t_Object, std::string_view t_Path, std::string_view t_Key,
                std::optional<int> t_Default = std::nullopt, int t_Min = -1000000000, int t_Max = 1000000000);
    bool Boolean(const json& t_Object, std::string_view t_Path, std::string_view t_Key,
                 std::optional<bool> t_Default = std::nullopt);
    std::string String(const json& t_Object, std::string_view t_Path, std::string_view t_Key,
                       std::optional<std::string> t_Default = std::nullopt);
    // A vector is written [x, y] or [x, y, z] (a missing z is 0), or as one number for all axes.
    Vector3 Vector(const json& t_Object, std::string_view t_Path, std::string_view t_Key,
                   std::optional<Vector3> t_Default = std::nullopt);
    // A range is written [min, max] or as one number (min = max); min must not exceed max.
    std::pair<float, float> Range(const json& t_Object, std::string_view t_Path, std::string_view t_Key,
                                  std::optional<std::pair<float, float>> t_Default = std::nullopt, float t_Min = -1e9f,
                                  float t_Max = 1e9f);

    // The content file's "format" (t_Default when absent, or required without one); a file of a
    // format newer than t_Newest comes from a newer game and fails.
    int Format(const json& t_Object, int t_Newest, std::optional<int> t_Default = std::nullopt);

    // Warns once per key of t_Object that is not in t_Known.
    void WarnUnknownKeys(const json& t_Object, std::string_view t_Path, const std::vector<std::string_view>& t_Known);

    static std::string Join(std::string_view t_Path, std::string_view t_Key);

private:
    std::string m_File;
    std::string m_Error;
};

}  // namespace eng
