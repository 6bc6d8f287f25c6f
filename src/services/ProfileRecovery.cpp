/*
 * Probes the profile with one read and, when that throws, copies the file aside, deletes it
 * through the store and logs the cause. The copy has to come before the deletion, which removes
 * the only other copy of the bytes.
 */
#include "services/ProfileRecovery.hpp"

#include <filesystem>
#include <system_error>

#include "core/SaveKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "services/LocalAchievementStore.hpp"

namespace qm {

bool RecoverDamagedProfile(eng::SaveStore& t_Store) {
    const char* file = LocalAchievementStore::kProfileFile;
    if (!t_Store.FileExists(file, eng::Location::File)) return false;
    std::string damage;
    try {
        // Any read parses the file; a damaged one throws.
        (void)t_Store.KeyExists(SaveKeys::Profile::kShownTutorial, file);
        return false;
    } catch (const eng::SaveError& error) {
        // The message is copied out because the log line is written after the exception is gone.
        damage = error.what();
    }
    const std::filesystem::path path = t_Store.PathOf(file);
    std::filesystem::path aside = path;
    aside += ".damaged";
    // With an error_code a failed copy does not throw: its reason goes into the log text and the
    // steps below still run.
    std::error_code ec;
    std::filesystem::copy_file(path, aside, std::filesystem::copy_options::overwrite_existing, ec);
    const std::string kept =
        ec ? " (it could not be set aside: " + ec.message() + ")" : " (set aside as " + aside.string() + ")";
    t_Store.DeleteFile(file, eng::Location::File);
    eng::Log::Error("[Profile] The profile is damaged and starts afresh" + kept + ": " + damage);
    return true;
}

}  // namespace qm
