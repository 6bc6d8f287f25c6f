#pragma once
// The program run in-process from its command line, as the end-to-end tests of whole runs use
// it: the exit status and what it printed, and the result line without its CPU time (which no
// two runs share).

#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameLauncher.hpp"
#include "engine/base/Log.hpp"

namespace qmtest {

struct LaunchResult {
    int status = 0;
    std::string out;
    std::string err;
};

inline LaunchResult LaunchGame(const std::vector<std::string>& t_Args, const qm::LaunchHooks& t_Hooks) {
    const std::vector<std::string_view> args(t_Args.begin(), t_Args.end());
    std::ostringstream out, err;
    LaunchResult result;
    result.status = qm::RunGame(args, t_Hooks, out, err);
    eng::Log::SetMinimumLevel(eng::LogLevel::Info);
    result.out = out.str();
    result.err = err.str();
    return result;
}

inline std::string WithoutCpu(const std::string& t_Line) {
    return std::regex_replace(t_Line, std::regex(",\"cpu_seconds\":[0-9.]+"), "");
}

}  // namespace qmtest
