/*
 * Checks parsed JSON field by field and turns the first mismatch into one message held in m_Error.
 * The typed readers share one path: return the fallback if an error is already held, look the key
 * up, then check kind and range, and go through Fail when something does not fit. Since a reader
 * returns a plausible value even on failure, a caller has to ask Ok() before it trusts what it has
 * read. Unknown keys go to the log instead and leave m_Error alone.
 */
#include "engine/base/JsonSchema.hpp"

#include <string>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "engine/base/JsonReader.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {

std::string Describe(const nlohmann::json& t_Value) {
    switch (t_Value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "a number";
    }
}

// Stream formatting keeps six significant digits and drops trailing zeros, so a limit of 1e9f
// reads "1e+09" where std::to_string would write "1000000000.000000".
std::string FormatNumber(float t_Value) {
    std::ostringstream s;
    s << t_Value;
    return s.str();
}

}  // namespace

// An empty side brings no dot with it: "" and "format" give "format", while "states" and "Idle"
// give "states.Idle".
std::string JsonSchema::Join(std::string_view t_Path, std::string_view t_Key) {
    if (t_Path.empty()) return std::string(t_Key);
    if (t_Key.empty()) return std::string(t_Path);
    std::string out(t_Path);
    out += '.';
    out += t_Key;
    return out;
}

int JsonSchema::Format(const json& t_Object, int t_Newest, std::optional<int> t_Default) {
    const int format = Integer(t_Object, "", "format", t_Default, 1, 1000000);
    // With t_Newest 2, a file saying 3 fails here but 3 is still returned. The Ok() test keeps a
    // fallback from being judged as if the file had held it.
    if (Ok() && format > t_Newest) Fail("format", "comes from a newer game (" + std::to_string(format) + ")");
    return format;
}

void JsonSchema::Fail(std::string_view t_Field, std::string_view t_What) {
    // Later failures are dropped, since they are often just consequences of the first one.
    if (!m_Error.empty()) return;
    m_Error = m_File;
    // This separator also guarantees that m_Error is not empty after a failure, which is what Ok()
    // relies on, even if the file name and the message are both empty.
    m_Error += ": ";
    if (!t_Field.empty()) {
        m_Error += t_Field;
        m_Error += ": ";
    }
    m_Error += t_What;
}

std::optional<JsonSchema::json> JsonSchema::ReadFile() {
    std::string error;
    auto root = JsonReader::ReadFile(m_File, error);
    // JsonReader leaves the path out of its message, so Fail puts the file name in front; the
    // empty field name avoids a second ": ".
    if (!root) Fail("", error);
    return root;
}

std::optional<JsonSchema::json> JsonSchema::Parse(std::string_view t_Text) {
    std::string error;
    auto root = JsonReader::Parse(t_Text, error);
    if (!root) Fail("", error);
    return root;
}

// Unlike the field readers this does not look at Ok(), so the result tells the kind of t_Value
// even after an earlier failure.
bool JsonSchema::IsObject(const json& t_Value, std::string_view t_Path) {
    if (t_Value.is_object()) return true;
    Fail(t_Path.empty() ? "top level" : t_Path, "must be an object, found " + Describe(t_Value));
    return false;
}

float JsonSchema::Number(const json& t_Object, std::string_view t_Path, std::string_view t_Key,
                         std::optional<float> t_Default, float t_Min, float t_Max) {
    const float fallback = t_Default.value_or(0.0f);
    if (!Ok()) return fallback;
    const std::string field = Join(t_Path, t_Key);
    // For a value that is not an object, find returns end(), so the field is then treated as
    // missing rather than throwing.
    const auto it = t_Object.find(t_Key);
    if (it == t_Object.end()) {
        if (!t_Default) Fail(field, "is missing (a number)");
        return fallback;
    }
    if (!it->is_number()) {
        Fail(field, "must be a number, found " + Describe(*it));
        return fallback;
    }
    const float v = it->get<float>();
    // Checked after the conversion to float: 1e39 is a valid double but becomes infinity here. The
    // limits are inclusive, and they apply to values from the file, not to t_Default.
    if (!std::isfinite(v) || v < t_Min || v > t_Max) {
        Fail(field,
             "must lie in " + FormatNumber(t_Min) + " ... " + FormatNumber(t_Max) + ", found " + FormatNumber(v));
        return fallback;
    }
    return v;
}

int JsonSchema::Integer(const json& t_Object, std::string_view t_Path, std::string_view t_Key,
                        std::optional<int> t_Default, int t_Min, int t_Max) {
    const int fallback = t_Default.value_or(0);
    if (!Ok()) return fallback;
    const std::string field = Join(t_Path, t_Key);
    const auto it = t_Object.find(t_Key);
    if (it == t_Object.end()) {
        if (!t_Default) Fail(field, "is missing (a whole number)");
        return fallback;
    }
    // Goes by how the number is written: 3 passes, 3.0 is stored as floating point and is refused.
    if (!it->is_number_integer()) {
        Fail(field, "must be a whole number, found " + Describe(*it));
        return fallback;
    }
    // An unsigned number above the range of long long (18446744073709551615) would wrap.
    const bool huge = it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(t_Max);
    const auto v = huge ? static_cast<long long>(t_Max) + 1 : it->get<long long>();
    if (huge || v < t_Min || v > t_Max) {
        Fail(field, "must lie in " + std::to_string(t_Min) + " ... " + std::to_string(t_Max) + ", found " + it->dump());
        return fallback;
    }
    // Nothing is cut off by the cast, because v has been compared as long long against two int
    // limits.
    return static_cast<int>(v);
}

bool JsonSchema::Boolean(const json& t_Object, std::string_view t_Path, std::string_view t_Key,
                         std::optional<bool> t_Default) {
    const bool fallback = t_Default.value_or(false);
    if (!Ok()) return fallback;
    const auto it = t_Object.find(t_Key);
    if (it == t_Object.end()) {
        if (!t_Default) Fail(Join(t_Path, t_Key), "is missing (true or false)");
        return fallback;
    }
    // No conversion from numbers or text: 1 and "true" are both refused.
    if (!it->is_boolean()) {
        Fail(Join(t_Path, t_Key), "must be true or false, found " + Describe(*it));
        return fallback;
    }
    return it->get<bool>();
}

std::string JsonSchema::String(const json& t_Object, std::string_view t_Path, std::string_view t_Key,
                               std::optional<std::string> t_Default) {
    std::string fallback = t_Default.value_or(std::string());
    if (!Ok()) return fallback;
    const auto it = t_Object.find(t_Key);
    if (it == t_Object.end()) {
        if (!t_Default) Fail(Join(t_Path, t_Key), "is missing (a string)");
        return fallback;
    }
    // An empty string counts as present and is returned as it is, not replaced by the default.
    if (!it->is_string()) {
        Fail(Join(t_Path, t_Key), "must be a string, found " + Describe(*it));
        return fallback;
    }
    return it->get<std::string>();
}

Vector3 JsonSchema::Vector(const json& t_Object, std::string_view t_Path, std::string_view t_Key,
                           std::optional<Vector3> t_Default) {
    const Vector3 fallback = t_Default.value_or(Vector3{});
    if (!Ok()) return fallback;
    const std::string field = Join(t_Path, t_Key);
    const auto it = t_Object.find(t_Key);
    if (it == t_Object.end()) {
        if (!t_Default) Fail(field, "is missing (a vector [x, y] or [x, y, z])");
        return fallback;
    }
    auto finite = [](const json& v) { return v.is_number() && std::isfinite(v.get<float>()); };
    // A single number fills z as well: 2 gives (2, 2, 2), whereas [2, 2] gives (2, 2, 0).
    if (finite(*it)) {
        const float v = it->get<float>();
        return {v, v, v};
    }
    // A lone number too large for a float also ends up here, as it failed the finite test above
    // and is not an array. The size is tested first, so the indexing below stays inside the array.
    if (!it->is_array() || it->size() < 2 || it->size() > 3 || !std::all_of(it->begin(), it->end(), finite)) {
        Fail(field, "must be [x, y] or [x, y, z] with finite numbers, found " + Describe(*it));
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : 0.0f};
}

std::pair<float, float> JsonSchema::Range(const json& t_Object, std::string_view t_Path, std::string_view t_Key,
                                          std::optional<std::pair<float, float>> t_Default, float t_Min, float t_Max) {
    const auto fallback = t_Default.value_or(std::pair<float, float>{0.0f, 0.0f});
    if (!Ok()) return fallback;
    const std::string field = Join(t_Path, t_Key);
    const auto it = t_Object.find(t_Key);
    if (it == t_Object.end()) {
        if (!t_Default) Fail(field, "is missing (a number or [min, max])");
        return fallback;
    }
    auto finite = [](const json& v) { return v.is_number() && std::isfinite(v.get<float>()); };
    std::pair<float, float> r;
    if (finite(*it)) {
        // A single number becomes both ends, so 0.5 reads the same as [0.5, 0.5].
        r = {it->get<float>(), it->get<float>()};
    } else if (it->is_array() && it->size() == 2 && finite((*it)[0]) && finite((*it)[1])) {
        r = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    } else {
        Fail(field, "must be a number or [min, max], found " + Describe(*it));
        return fallback;
    }
    // Must come before the limit check: once first <= second is known, comparing first with t_Min
    // and second with t_Max covers both ends. [3, 1] stops here with "minimum 3 is above maximum
    // 1".
    if (r.first > r.second) {
        Fail(field, "minimum " + FormatNumber(r.first) + " is above maximum " + FormatNumber(r.second));
        return fallback;
    }
    if (r.first < t_Min || r.second > t_Max) {
        Fail(field, "must lie in " + FormatNumber(t_Min) + " ... " + FormatNumber(t_Max));
        return fallback;
    }
    return r;
}

void JsonSchema::WarnUnknownKeys(const json& t_Object, std::string_view t_Path,
                                 const std::vector<std::string_view>& t_Known) {
    // Returns quietly, since reporting the wrong kind is left to IsObject.
    if (!t_Object.is_object()) return;
    for (auto it = t_Object.begin(); it != t_Object.end(); ++it) {
        // t_Known has to list every key the loader reads, optional ones included, or a valid field
        // is reported as ignored.
        if (std::find(t_Known.begin(), t_Known.end(), it.key()) != t_Known.end()) continue;
        Log::Warning(m_File + ": " + Join(t_Path, it.key()) + ": unknown field, ignored");
    }
}

}  // namespace eng
