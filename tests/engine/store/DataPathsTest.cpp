/*
 * Checks how DataPaths::Resolve picks the folders for saves and settings from a data folder
 * argument, the XDG variables, HOME and the working directory. The environment belongs to the
 * whole process, so EnvironmentGuard changes it and restores it when its scope ends. LogCapture is
 * set up before the call whose warnings are checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/store/DataPaths.hpp"

using namespace eng;

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class EnvironmentGuard {
public:
    // The old value is copied before anything is changed, since the pointer from getenv may no
    // longer hold after setenv. An empty optional stands for "not set", both as the wish and as
    // the saved state.
    void Set(const char* t_Name, const std::optional<std::string>& t_Value) {
        const char* old = std::getenv(t_Name);
        m_Saved.push_back({t_Name, old ? std::optional<std::string>(old) : std::nullopt});
        if (t_Value)
            ::setenv(t_Name, t_Value->c_str(), 1);
        else
            ::unsetenv(t_Name);
    }
    ~EnvironmentGuard() {
        // Restoring goes backwards, so a variable set twice ends with the value it had before the
        // first change.
        for (auto it = m_Saved.rbegin(); it != m_Saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_Saved;
};

}  // namespace

TEST(DataPaths, FollowsTheXdgRules) {
    using S = std::optional<std::string>;
    // A null warning means that nothing at all may be logged; otherwise the text must occur in a
    // warning.
    struct Case {
        const char* what;
        S home, dataHome, configHome;
        std::string saves, settings;
        const char* warning;
    };
    const std::string cwd = std::filesystem::current_path().string();
    const std::vector<Case> cases = {
        {"defaults under HOME", "/home/ann", std::nullopt, std::nullopt, "/home/ann/.local/share/quellmoor",
         "/home/ann/.config/quellmoor", nullptr},
        {"empty XDG values count as unset", "/home/ann", "", "", "/home/ann/.local/share/quellmoor",
         "/home/ann/.config/quellmoor", nullptr},
        {"absolute XDG values", "/home/ann", "/data", "/conf", "/data/quellmoor", "/conf/quellmoor", nullptr},
        {"relative XDG values are ignored", "/home/ann", "rel/data", "conf", "/home/ann/.local/share/quellmoor",
         "/home/ann/.config/quellmoor", "XDG_DATA_HOME"},
        {"no HOME", std::nullopt, std::nullopt, "/conf", cwd + "/.local/share/quellmoor", "/conf/quellmoor", "HOME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnvironmentGuard env;
        // All three variables are set or cleared in each case, so the outcome does not depend on
        // the machine that runs the test.
        env.Set("HOME", c.home);
        env.Set("XDG_DATA_HOME", c.dataHome);
        env.Set("XDG_CONFIG_HOME", c.configHome);
        LogCapture cap;
        const DataPaths paths = DataPaths::Resolve();
        EXPECT_EQ(paths.saves, std::filesystem::path(c.saves));
        EXPECT_EQ(paths.settings, std::filesystem::path(c.settings));
        if (c.warning)
            EXPECT_TRUE(cap.contains(LogLevel::Warning, c.warning));
        else
            EXPECT_TRUE(cap.Lines().empty());
    }
}

TEST(DataPaths, ADataDirHoldsBoth) {
    EnvironmentGuard env;
    // Gives the default a known place that differs from the folders passed in, so a Resolve that
    // ignored its argument would be noticed.
    env.Set("XDG_DATA_HOME", "/data");
    const DataPaths absolute = DataPaths::Resolve("/tmp/run1");
    EXPECT_EQ(absolute.saves, std::filesystem::path("/tmp/run1"));
    EXPECT_EQ(absolute.settings, std::filesystem::path("/tmp/run1"));

    // A relative folder is taken from the working directory and comes back as an absolute path.
    const DataPaths relative = DataPaths::Resolve("out/run");
    EXPECT_EQ(relative.saves, std::filesystem::current_path() / "out/run");
    EXPECT_EQ(relative.settings, relative.saves);

    LogCapture cap;
    // An empty argument counts as none given: the XDG rule applies again, and a warning names the
    // option.
    EXPECT_EQ(DataPaths::Resolve("").saves, std::filesystem::path("/data/quellmoor"));
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "--data-dir"));
}
