/*
 * Reads, writes and upgrades the best time of each class in the profile, and turns seconds into
 * display text. ReadBestTime hides which of the two stored forms is present, and UpgradeProfile
 * uses it to bring the older form into the single key. Values are handed out unjudged, so callers
 * check that they are finite and not negative.
 */
#include "stats/BestTime.hpp"

#include <cmath>

#include "core/SaveFiles.hpp"
#include "core/SaveKeys.hpp"
#include "core/SaveVersions.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "stats/PlaytimeText.hpp"

namespace qm {

namespace {

constexpr const char* kProfile = SaveFiles::kProfile;

std::string Key(PlayerClass t_PlayerClass, const char* t_Suffix) {
    return std::string(ToString(t_PlayerClass)) + t_Suffix;
}

}  // namespace

std::optional<double> ReadBestTime(const eng::SaveStore& t_Store, PlayerClass t_PlayerClass) {
    const std::string whole = Key(t_PlayerClass, SaveKeys::Profile::kBestTimeSuffix);
    // The single key wins over the parts, so old parts left beside it have no effect after
    // WriteBestTime.
    if (t_Store.KeyExists(whole, kProfile)) return static_cast<double>(t_Store.Read<float>(whole, kProfile));
    const std::string hours = Key(t_PlayerClass, SaveKeys::Profile::kHoursSuffix);
    if (!t_Store.KeyExists(hours, kProfile)) return std::nullopt;
    const auto part = [&](const char* t_Suffix) {
        return static_cast<double>(t_Store.Read<float>(Key(t_PlayerClass, t_Suffix), 0.0f, kProfile));
    };
    // The parts are checked one by one because a sum could hide a bad one: 1 hour and -5 minutes
    // would give a plausible 3300 seconds.
    const double h = part(SaveKeys::Profile::kHoursSuffix);
    const double m = part(SaveKeys::Profile::kMinutesSuffix);
    const double s = part(SaveKeys::Profile::kSecondsSuffix);
    // A part below zero makes the whole time so: the caller refuses it.
    if (h < 0.0 || m < 0.0 || s < 0.0) return -1.0;
    return h * 3600.0 + m * 60.0 + s;
}

bool WriteBestTime(eng::SaveStore& t_Store, PlayerClass t_PlayerClass, double t_Seconds) {
    return t_Store.Write(Key(t_PlayerClass, SaveKeys::Profile::kBestTimeSuffix), static_cast<float>(t_Seconds),
                         kProfile);
}

void UpgradeProfile(eng::SaveStore& t_Store) {
    const int current = static_cast<int>(kCurrentProfileSave);
    try {
        if (!t_Store.FileExists(kProfile)) return;
        // A profile without a version key counts as version 1, and one newer than this build is
        // left alone too.
        if (t_Store.Read<int>(SaveKeys::Profile::kProfileVersion, 1, kProfile) >= current) return;
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[Profile] The profile's version cannot be read (") + error.what() +
                          "); it is left as it is.");
        return;
    }
    // The version travels in the same write as the times, so a failed write leaves the old version
    // and the next call tries again.
    eng::SaveValues values{{SaveKeys::Profile::kProfileVersion, eng::SaveValue(current)}};
    for (const PlayerClass playerClass : {PlayerClass::SURVIVOR, PlayerClass::ASSAULT, PlayerClass::HUNTER}) {
        // Caught per class, so that one damaged value does not cost the other classes their times.
        try {
            const std::optional<double> seconds = ReadBestTime(t_Store, playerClass);
            if (seconds && std::isfinite(*seconds) && *seconds >= 0.0)
                values[Key(playerClass, SaveKeys::Profile::kBestTimeSuffix)] =
                    eng::SaveValue(static_cast<float>(*seconds));
        } catch (const eng::SaveError& error) {
            eng::Log::Warning(std::string("[Profile] ") + error.what() + "; the class keeps no best time.");
        }
    }
    if (!t_Store.WriteAll(values, kProfile))
        eng::Log::Error("[Profile] The profile could not be upgraded; it is read as it is.");
}

std::string FormatSeconds(double t_Seconds) {
    const double total = std::isfinite(t_Seconds) && t_Seconds > 0.0 ? t_Seconds : 0.0;
    // 3910 seconds give 1 hour, then floor(310 / 60) = 5 minutes and 10 seconds: "01:05:10".
    const double hours = std::floor(total / 3600.0);
    const double minutes = std::floor((total - hours * 3600.0) / 60.0);
    const double seconds = total - hours * 3600.0 - minutes * 60.0;
    return FormatPlaytime(static_cast<float>(hours), static_cast<float>(minutes), static_cast<float>(seconds));
}

}  // namespace qm
