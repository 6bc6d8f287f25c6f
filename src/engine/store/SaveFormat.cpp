/*
 * Translates between the map of save values and its JSON text. Encode tags each value with the
 * name from SaveStore::TypeName, and DecodeValue compares against the same names, so a new type
 * has to be added on both sides. Decode works from the outside in: parse, check the format number,
 * upgrade, then decode entry by entry. It is all or nothing: one bad entry rejects the whole text,
 * and t_Values is empty after any result but Ok.
 */
#include "engine/store/SaveFormat.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/JsonReader.hpp"

namespace eng {

namespace {

using nlohmann::json;

json EncodeValue(const SaveValue& t_Value) {
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            // v is a const reference, so without decay_t the type would be const Vector3& and this
            // test would never match. The other alternatives, nested int vectors included, convert
            // to JSON directly.
            if constexpr (std::is_same_v<T, Vector3>)
                return json::array({v.x, v.y, v.z});
            else
                return json(v);
        },
        t_Value);
}

bool IsInt(const json& t_Value) {
    // Unsigned numbers are compared as 64 bits before anything is narrowed: 2147483647 passes and
    // 2147483648 does not. Negative numbers take the signed path below, down to -2147483648.
    if (t_Value.is_number_unsigned()) return t_Value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!t_Value.is_number_integer()) return false;
    const auto v = t_Value.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

bool IsFloat(const json& t_Value) {
    // Whole numbers pass too, so a float entry edited by hand to 3 is still a float. 1e39 is
    // finite as a double but too large for a float, and is refused.
    if (!t_Value.is_number()) return false;
    const double v = t_Value.get<double>();
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

bool ToIntArray(const json& t_Value, std::vector<int>& t_Out) {
    if (!t_Value.is_array()) return false;
    // On failure t_Out keeps the elements read so far, so callers pass a local and use it only
    // when this returns true. An empty array is valid.
    t_Out.clear();
    t_Out.reserve(t_Value.size());
    for (const json& e : t_Value) {
        if (!IsInt(e)) return false;
        t_Out.push_back(e.get<int>());
    }
    return true;
}

// Turns one {"type": ..., "value": ...} entry into a value; false when the two disagree.
bool DecodeValue(const json& t_Entry, SaveValue& t_Out, std::string& t_Why) {
    // t_Entry is const, so both keys must be known to exist before operator[] may look them up.
    if (!t_Entry.is_object() || !t_Entry.contains("type") || !t_Entry.contains("value") ||
        !t_Entry["type"].is_string()) {
        t_Why = "is not a {\"type\", \"value\"} pair";
        return false;
    }
    const std::string type = t_Entry["type"].get<std::string>();
    const json& v = t_Entry["value"];
    bool ok = false;
    if (type == "int") {
        // Each branch assigns t_Out only after its check has passed, so a mismatch leaves it
        // alone. The checks are strict: a "bool" holding 1 is refused, not converted.
        if ((ok = IsInt(v))) t_Out = v.get<int>();
    } else if (type == "bool") {
        if ((ok = v.is_boolean())) t_Out = v.get<bool>();
    } else if (type == "float") {
        if ((ok = IsFloat(v))) t_Out = static_cast<float>(v.get<double>());
    } else if (type == "string") {
        if ((ok = v.is_string())) t_Out = v.get<std::string>();
    } else if (type == "vector3") {
        // The size is tested before the elements, because indexing a const array past its end is
        // undefined.
        ok = v.is_array() && v.size() == 3 && IsFloat(v[0]) && IsFloat(v[1]) && IsFloat(v[2]);
        if (ok) t_Out = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    } else if (type == "int array") {
        std::vector<int> a;
        if ((ok = ToIntArray(v, a))) t_Out = std::move(a);
    } else if (type == "int grid") {
        IntGrid grid;
        ok = v.is_array();
        // The loop ends at the first column that is not an int array. Columns may differ in
        // length: [[3, 3], [3]] is accepted.
        for (std::size_t i = 0; ok && i < v.size(); ++i) {
            grid.emplace_back();
            ok = ToIntArray(v[i], grid.back());
        }
        if (ok) t_Out = std::move(grid);
    } else {
        t_Why = "has the unknown type \"" + type + "\"";
        return false;
    }
    if (!ok) t_Why = "is marked \"" + type + "\" but its value is not one";
    return ok;
}

// Brings a document of an older format up to the current one, step by step, so that each old
// format needs only its own step (and its own fixture test). Format 1 is the first; when format
// 2 arrives, add: if (t_Version == 1) { ...reshape t_Root...; t_Version = 2; }
bool Upgrade(json& t_Root, int t_Version, std::string& t_Error) {
    (void)t_Root;
    // Decode has already turned away higher numbers, so what fails here is a number below the
    // current one that has no step, such as 0 or -1.
    if (t_Version == SaveFormat::kVersion) return true;
    t_Error = "has the unknown format number " + std::to_string(t_Version);
    return false;
}

}  // namespace

std::string SaveFormat::Encode(const SaveValues& t_Values) {
    json values = json::object();
    for (const auto& [key, value] : t_Values)
        values[key] = json{{"type", std::string(SaveStore::TypeName(value))}, {"value", EncodeValue(value)}};
    const json root{{"format", kVersion}, {"values", std::move(values)}};
    return root.dump(1, '\t') + "\n";
}

SaveFormat::Result SaveFormat::Decode(std::string_view t_Text, SaveValues& t_Values, std::string& t_Error) {
    t_Values.clear();
    if (t_Text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        t_Error = "is empty";
        return Result::Damaged;
    }
    std::string why;
    std::optional<json> parsed = JsonReader::Parse(t_Text, why);
    if (!parsed) {
        t_Error = "is damaged: " + why;
        return Result::Damaged;
    }
    json& root = *parsed;
    if (!root.is_object() || !root.contains("format") || !IsInt(root["format"])) {
        t_Error = "has no format number";
        return Result::Damaged;
    }
    const int version = root["format"].get<int>();
    // Tested before the rest of the document is looked at, since a newer format may be laid out
    // differently. The separate result lets a caller tell such a file from a damaged one.
    if (version > kVersion) {
        t_Error = "was written by a newer version of the game (format " + std::to_string(version) +
                  "; this build reads up to " + std::to_string(kVersion) + ")";
        return Result::Newer;
    }
    if (!Upgrade(root, version, t_Error)) return Result::Damaged;
    if (!root.contains("values") || !root["values"].is_object()) {
        t_Error = "has no \"values\" object";
        return Result::Damaged;
    }
    for (const auto& [key, entry] : root["values"].items()) {
        SaveValue value;
        std::string why;
        if (!DecodeValue(entry, value, why)) {
            t_Error = "key \"" + key + "\" " + why;
            // Entries decoded before the bad one are dropped, so a caller cannot take part of a
            // save for the whole.
            t_Values.clear();
            return Result::Damaged;
        }
        t_Values.emplace(key, std::move(value));
    }
    return Result::Ok;
}

}  // namespace eng
