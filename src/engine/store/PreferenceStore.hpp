#pragma once
// The player's settings: a few typed values (int, float, string) under string keys, with no cache
// and no commit step. The file is read once when the store is made; every change writes the
// whole file through at once, crash-safe, so a setting survives whatever happens next.
//
// On disk: {"format": 1, "values": {"Screenshake": 1, "Game_Volume": 0.6}}. Plain JSON numbers
// keep the file easy to edit by hand: a whole number is an int, a number with a point a float
// (GetFloat also accepts a whole number). A settings file that cannot be used is never silently
// overwritten: it is moved aside to "<file>.bad" (or "<file>.bad.1", ... when that exists
// already) with a warning, and the settings start empty.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace eng {

class PreferenceStore {
public:
    static inline const std::string kDefaultFileName = "settings.json";

    explicit PreferenceStore(std::filesystem::path t_Folder, std::string t_FileName = kDefaultFileName);

    const std::filesystem::path& Path() const { return m_Path; }

    // A missing key, or one holding another type, gives the default.
    int GetInt(const std::string& t_Key, int t_Default = 0) const;
    float GetFloat(const std::string& t_Key, float t_Default = 0.0f) const;
    std::string GetString(const std::string& t_Key, const std::string& t_Default = "") const;
    bool HasKey(const std::string& t_Key) const;

    // Each change takes effect at once and is written through. They return false (with an error
    // line) when the file could not be written; the new value still holds for this session.
    bool SetInt(const std::string& t_Key, int t_Value);
    bool SetFloat(const std::string& t_Key, float t_Value);  // a value that is not finite is refused
    bool SetString(const std::string& t_Key, const std::string& t_Value);
    bool DeleteKey(const std::string& t_Key);
    bool DeleteAll();

    // Called after every write of the settings file, a failed one too (see SaveStore::SetOnWritten).
    void SetOnWritten(std::function<void()> t_Hook) { m_OnWritten = std::move(t_Hook); }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void KeepAside(const std::string& t_Why);
    bool Save(const char* t_Operation);
    bool Set(const std::string& t_Key, Value t_Value, const char* t_Operation);

    std::filesystem::path m_Path;
    std::function<void()> m_OnWritten;
    std::map<std::string, Value> m_Values;
};

}  // namespace eng
