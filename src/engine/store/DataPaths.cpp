/*
 * Picks the save and settings folders from the command-line value, the XDG variables or HOME, in
 * that order of preference. Resolve shares one HomeFolder between its two lookups, so the fallback
 * is worked out at most once per call.
 */
#include "engine/store/DataPaths.hpp"

#include <cstdlib>
#include <system_error>

#include "engine/base/Log.hpp"

namespace eng {

namespace {

constexpr const char* kAppFolder = "quellmoor";

std::filesystem::path CurrentFolder() {
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    // The error_code overload reports a failure without throwing, and "." then stands in.
    return ec ? std::filesystem::path(".") : here;
}

// HOME, looked up once per resolution so that its warning is not repeated.
class HomeFolder {
public:
    const std::filesystem::path& Get() {
        if (m_Home) return *m_Home;
        const char* home = std::getenv("HOME");
        // An empty HOME counts as unset.
        if (home && *home) return m_Home.emplace(home);
        Log::Warning("[DataPaths] HOME is not set; keeping saves and settings below the current folder " +
                     CurrentFolder().string());
        return m_Home.emplace(CurrentFolder());
    }

private:
    std::optional<std::filesystem::path> m_Home;
};

// The XDG variable when it is set to an absolute path, otherwise HOME / t_Fallback.
std::filesystem::path BaseFolder(const char* t_Variable, const char* t_Fallback, HomeFolder& t_Home) {
    const char* value = std::getenv(t_Variable);
    if (value && *value) {
        const std::filesystem::path p(value);
        if (p.is_absolute()) return p;
        Log::Warning(std::string("[DataPaths] Ignoring ") + t_Variable + "=" + value + ": it is not an absolute path");
    }
    // HOME is consulted only here, so two usable XDG values never cause its warning.
    return t_Home.Get() / t_Fallback;
}

}  // namespace

DataPaths DataPaths::Resolve(const std::optional<std::string>& t_DataDir) {
    if (t_DataDir && !t_DataDir->empty()) {
        std::error_code ec;
        std::filesystem::path dir = std::filesystem::absolute(*t_DataDir, ec);
        // If the path cannot be made absolute, it is kept as given.
        if (ec) dir = *t_DataDir;
        // No app folder is added: "/tmp/t" serves as both folders itself.
        return {dir, dir};
    }
    if (t_DataDir) Log::Warning("[DataPaths] Ignoring an empty --data-dir");
    HomeFolder home;
    // With XDG_DATA_HOME=/srv/d this gives /srv/d/quellmoor; without it, HOME=/h gives
    // /h/.local/share/quellmoor.
    std::filesystem::path saves = BaseFolder("XDG_DATA_HOME", ".local/share", home) / kAppFolder;
    std::filesystem::path settings = BaseFolder("XDG_CONFIG_HOME", ".config", home) / kAppFolder;
    return {std::move(saves), std::move(settings)};
}

}  // namespace eng
