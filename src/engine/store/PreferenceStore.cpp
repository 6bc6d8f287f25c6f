/*
 * Keeps typed settings in one in-memory map and mirrors that map to a JSON file. The constructor
 * fills the map through Load, which passes each stored value through Decode and hands a file whose
 * content it cannot use to KeepAside. Getters look only at the map and do not touch the disk. A
 * change goes into the map first and then through Save, which writes the whole map again, so the
 * work for one change grows with the number of settings.
 */
#include "engine/store/PreferenceStore.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/JsonReader.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/AtomicFile.hpp"

namespace eng {

namespace {

using nlohmann::json;

constexpr int kFormat = 1;

// The shortest decimal that reads back as the same float, so that a hand-edited file shows 0.6
// rather than 0.60000002384185791.
double Readable(float t_Value) {
    char text[32];
    // Six digits are tried first, then seven, then eight. 0.6f prints as 0.6 and passes at once;
    // 16777216 prints as 1.67772e+07 and then 1.677722e+07, which both read back as other floats,
    // and passes only with eight digits.
    for (int digits = 6; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(t_Value));
        if (std::strtof(text, nullptr) == t_Value) return std::strtod(text, nullptr);
    }
    // Some floats need nine digits. Widening to double is exact, so the value still reads back
    // unchanged, only with a longer number in the file.
    return static_cast<double>(t_Value);
}

// A stored value as the store holds it, or nothing when it fits no type: an integer outside int
// (18446744073709551615 would wrap to -1), a float outside float (1e39 would become infinity),
// null (a non-finite float from an older build), a boolean, an array or an object. Nothing
// non-finite gets into the store this way or through SetFloat, so none is ever written back.
std::optional<std::variant<int, float, std::string>> Decode(const json& t_Value) {
    // This test has to come before is_number_integer, which is true for unsigned numbers as well.
    // Whole numbers without a minus sign are parsed as unsigned, so the signed branch below is
    // left mainly with negative ones.
    if (t_Value.is_number_unsigned()) {
        const auto v = t_Value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (t_Value.is_number_integer()) {
        const auto v = t_Value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    if (t_Value.is_number_float()) {
        const double v = t_Value.get<double>();
        // The range is tested while the value is still a double, because casting one that is
        // outside float is undefined behaviour.
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
            return std::nullopt;
        return static_cast<float>(v);
    }
    if (t_Value.is_string()) return t_Value.get<std::string>();
    return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path t_Folder, std::string t_FileName)
    : m_Path(std::move(t_Folder) / std::move(t_FileName)) {
    std::error_code ec;
    // The parent of the full path is created, not t_Folder, so a file name that itself contains a
    // folder works too. A failure is only logged: the settings can still be used in memory.
    std::filesystem::create_directories(m_Path.parent_path(), ec);
    if (ec)
        Log::Error("[PreferenceStore] Cannot create the settings folder " + m_Path.parent_path().string() + ": " +
                   ec.message());
    Load();
}

void PreferenceStore::Load() {
    std::error_code ec;
    // No file is the normal state of a first run, so the map stays empty without a warning.
    if (!std::filesystem::exists(m_Path, ec)) return;
    std::string text;
    std::string error;
    if (!AtomicFile::Read(m_Path, text, error)) {
        Log::Warning("[PreferenceStore] Settings file " + m_Path.string() + " cannot be read (" + error +
                     "); using the default settings");
        return;
    }
    std::optional<json> parsed = JsonReader::Parse(text, error);
    if (!parsed) {
        KeepAside("is damaged: " + error);
        return;
    }
    const json& root = *parsed;
    // The order matters: contains is asked before each [] because reading an absent key of a const
    // json object is undefined. A format written as 1.0 is a float and fails here.
    if (!root.is_object() || !root.contains("format") || !root["format"].is_number_integer() ||
        !root.contains("values") || !root["values"].is_object()) {
        KeepAside("is not a settings file");
        return;
    }
    // Compared as 64 bits, so that 4294967297 is not cut down to 1 and taken for the known format.
    if (root["format"].get<std::int64_t>() != kFormat) {
        KeepAside("has the unknown format number " + root["format"].dump());
        return;
    }
    for (const auto& [key, v] : root["values"].items()) {
        if (std::optional<Value> value = Decode(v)) {
            m_Values[key] = std::move(*value);
            continue;
        }
        // One unusable value costs only its own setting: the key is left out, so the game sees
        // its default, and the rest of the file stays as it is.
        Log::Warning("[PreferenceStore] Settings file " + m_Path.string() + ": \"" + key + "\" holds " +
                     v.dump().substr(0, 40) +
                     ", which is not a whole number, a finite float or a string in range; that setting uses its "
                     "default");
    }
}

void PreferenceStore::KeepAside(const std::string& t_Why) {
    // An older kept-aside file is not replaced either: the next free name is used.
    std::filesystem::path bad = m_Path;
    // += extends the file name itself, giving settings.json.bad, where /= would point into a
    // folder called settings.json.
    bad += ".bad";
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(bad, ec) && n < 100; ++n) {
        bad = m_Path;
        bad += ".bad." + std::to_string(n);
    }
    std::filesystem::rename(m_Path, bad, ec);
    if (ec) {
        Log::Warning("[PreferenceStore] Settings file " + m_Path.string() + " " + t_Why +
                     "; using the default settings (it could not be moved aside: " + ec.message() + ")");
        return;
    }
    Log::Warning("[PreferenceStore] Settings file " + m_Path.string() + " " + t_Why +
                 "; using the default settings and keeping the old file as " + bad.string());
}

bool PreferenceStore::Save(const char* t_Operation) {
    json values = json::object();
    for (const auto& [key, value] : m_Values) {
        // Floats are taken out first so that they are written in their short form. A float such as
        // 2.0 keeps its point in the dump, so it comes back as a float and not as an int.
        if (const float* f = std::get_if<float>(&value))
            values[key] = Readable(*f);
        else
            std::visit([&values, &name = key](const auto& v) { values[name] = v; }, value);
    }
    const json root{{"format", kFormat}, {"values", std::move(values)}};
    std::string error;
    const bool written = AtomicFile::Write(m_Path, root.dump(1, '\t') + "\n", error);
    if (m_OnWritten) m_OnWritten();
    if (written) return true;
    Log::Error(std::string("[PreferenceStore:") + t_Operation + "] Could not save the settings: " + error);
    return false;
}

bool PreferenceStore::Set(const std::string& t_Key, Value t_Value, const char* t_Operation) {
    // The map is changed before the write and not rolled back if that fails. The next Save that
    // succeeds writes this value along with the rest.
    m_Values[t_Key] = std::move(t_Value);
    return Save(t_Operation);
}

// No conversion from float is made: a file edited to hold 1.0 gives t_Default here, although
// HasKey says true.
int PreferenceStore::GetInt(const std::string& t_Key, int t_Default) const {
    const auto it = m_Values.find(t_Key);
    if (it == m_Values.end()) return t_Default;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : t_Default;
}

float PreferenceStore::GetFloat(const std::string& t_Key, float t_Default) const {
    const auto it = m_Values.find(t_Key);
    if (it == m_Values.end()) return t_Default;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    // Whole numbers beyond 16777216 may be rounded here, as a float has 24 bits of precision:
    // 16777217 becomes 16777216.
    if (const int* v = std::get_if<int>(&it->second)) return static_cast<float>(*v);
    return t_Default;
}

std::string PreferenceStore::GetString(const std::string& t_Key, const std::string& t_Default) const {
    const auto it = m_Values.find(t_Key);
    if (it == m_Values.end()) return t_Default;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : t_Default;
}

bool PreferenceStore::HasKey(const std::string& t_Key) const { return m_Values.count(t_Key) != 0; }

bool PreferenceStore::SetInt(const std::string& t_Key, int t_Value) { return Set(t_Key, t_Value, "SetInt"); }

bool PreferenceStore::SetFloat(const std::string& t_Key, float t_Value) {
    if (!std::isfinite(t_Value)) {
        Log::Error("[PreferenceStore:SetFloat] Refused a value that is not a finite number for \"" + t_Key + "\"");
        return false;
    }
    return Set(t_Key, t_Value, "SetFloat");
}

bool PreferenceStore::SetString(const std::string& t_Key, const std::string& t_Value) {
    return Set(t_Key, t_Value, "SetString");
}

bool PreferenceStore::DeleteKey(const std::string& t_Key) {
    // Nothing changed, so the file is not written and the hook is not called.
    if (m_Values.erase(t_Key) == 0) return true;
    return Save("DeleteKey");
}

bool PreferenceStore::DeleteAll() {
    // The file is not removed but rewritten with an empty "values" object, even when the map was
    // empty already.
    m_Values.clear();
    return Save("DeleteAll");
}

}  // namespace eng
