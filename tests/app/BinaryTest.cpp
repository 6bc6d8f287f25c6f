// The quellmoor program itself, run as a player or a script would run it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "../engine/platform/TempFolder.hpp"
#include "engine/platform/ImageFile.hpp"

namespace {

struct Result {
    // Stays -1 when the shell did not exit normally. The program's own statuses checked here are
    // 0, 1 and 2, so -1 cannot pass for one of them.
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened gives an empty string, not a failure, so callers must check the
// text itself.
std::string Slurp(const std::string& t_Path) {
    std::ifstream f(t_Path);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the binary in t_Folder with no display and with home folders pointing into t_Folder.
Result RunBinary(const TempFolder& t_Folder, const std::string& t_Args) {
    const std::string dir = t_Folder.Path().string();
    // The cd makes relative names such as out.png and "--data-dir ." land in the test's folder.
    // Paths are quoted, but t_Args is not: the shell splits it into separate arguments. QM_BINARY
    // must be a string literal, as it is joined to its neighbours at compile time.
    const std::string command = "cd '" + dir + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME='" +
                                dir + "' XDG_DATA_HOME='" + dir + "/data' XDG_CONFIG_HOME='" + dir +
                                "/config' '" QM_BINARY "' " + t_Args + " > '" + dir + "/stdout.txt' 2> '" + dir +
                                "/stderr.txt'";
    Result r;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, and WEXITSTATUS has a meaning only when
    // WIFEXITED holds.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(dir + "/stdout.txt");
    r.err = Slurp(dir + "/stderr.txt");
    return r;
}

}  // namespace

TEST(Binary, HeadlessRunWritesTheFrameAsPng) {
    TempFolder tmp;
    const Result r =
        RunBinary(tmp, "--headless --scene Placeholder --frames 10 --seed 7 --screenshot out.png --data-dir .");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Seed: 7"), std::string::npos) << r.err;
    const eng::Image png = eng::ReadPng(tmp.File("out.png"));
    ASSERT_EQ(png.width, 384);
    ASSERT_EQ(png.height, 216);
    // The placeholder is drawn under a two-tone palette: exactly two colours, both present.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            // Packs a pixel into one number for the set: r=1, g=2, b=3 becomes 0x010203. Alpha is
            // not counted.
            const eng::Color c = png.At(x, y);
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
        }
    EXPECT_EQ(colours.size(), 2u);
}

TEST(Binary, BadOptionExitsWith2AndOneLine) {
    TempFolder tmp;
    const Result r = RunBinary(tmp, "--frmes 3");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "quellmoor: unknown option '--frmes' (see --help)\n");
}

TEST(Binary, NoDisplaySaysSoInOneLineAndNamesHeadless) {
    TempFolder tmp;
    const Result r = RunBinary(tmp, "--frames 3");
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.status, 1);
    // Must come before the newline check: on empty text find gives npos and size() - 1 wraps round
    // to the same value, so that check would pass.
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
    EXPECT_EQ(r.err.rfind("quellmoor: no display found", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(Binary, HelpAndVersion) {
    TempFolder tmp;
    const Result help = RunBinary(tmp, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--frames N"), std::string::npos);
    const Result version = RunBinary(tmp, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "quellmoor 0.1.0\n");
}

TEST(Binary, TheAchievementsCommandPrintsTheProfileAndOpensNoGame) {
    TempFolder tmp;
    const Result r = RunBinary(tmp, "achievements --json --data-dir .");
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind from position 0 equal to 0 means "starts with"; what follows the first class's
    // unlocked flag is left open.
    EXPECT_EQ(r.out.rfind(R"({"achievements":[],"leaderboards":{},"classes":{"SURVIVOR":{"unlocked":true,)", 0), 0u)
        << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line";
    EXPECT_EQ(r.err.find("Seed:"), std::string::npos) << "no game was started: " << r.err;
    EXPECT_EQ(RunBinary(tmp, "achievements --bogus").status, 2);
}
