/*
 * Feeds argument lists to ParseCommandLine and checks the CommandLine that comes back: its action,
 * its options, its error text and the exit status that follows from them. No game is started, so a
 * case costs no more than a few strings. The rejected lines sit in one table with shared checks,
 * the accepted ones are compared option by option, and the help text is searched for its option
 * lines.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"

using namespace qm;

namespace {

// Takes the vector by value so that a test can pass a braced list. The views point at string
// literals, which outlive the call.
CommandLine Parse(std::vector<std::string_view> t_Args) { return ParseCommandLine(t_Args); }

}  // namespace

TEST(CommandLine, BadCommandLinesExitWithStatus2AndOneClearMessage) {
    // Some rows differ only in a detail. A following word with two dashes is not taken as a value,
    // so "--screenshot --headless" lacks one, while "-3" after --frames is taken and then refused.
    // Numbers must match as a whole: "10x" and "+5" both fail. Rows with several options test
    // combinations, such as --input without --headless, where each option would be fine in the
    // right company.
    const struct {
        std::vector<std::string_view> args;
        // Only a part of the error text has to match, so a row may leave out the "quellmoor: "
        // prefix, which is checked for all rows below. The twenty-digit frame count asks only for
        // "bad value".
        const char* message;
    } cases[] = {
        {{"--frmes", "3"}, "quellmoor: unknown option '--frmes' (see --help)"},
        {{"--headless", "--frames"}, "option '--frames' needs a value N"},
        {{"--screenshot", "--headless"}, "option '--screenshot' needs a value FILE"},
        {{"--frames", "ten"}, "bad value 'ten' for --frames"},
        {{"--frames", "-3"}, "bad value '-3' for --frames"},
        {{"--frames", "0"}, "bad value '0' for --frames"},
        {{"--frames", "10x"}, "bad value '10x' for --frames"},
        {{"--frames", "+5"}, "bad value '+5' for --frames"},
        {{"--frames", "99999999999999999999"}, "bad value"},
        {{"--seconds", "0"}, "bad value '0' for --seconds"},
        {{"--seconds", "inf"}, "bad value 'inf' for --seconds"},
        {{"--seconds", "nan"}, "bad value 'nan' for --seconds"},
        {{"--seed", "-1"}, "bad value '-1' for --seed"},
        {{"--seed", "abc"}, "bad value 'abc' for --seed"},
        {{"--scale", "0"}, "bad value '0' for --scale"},
        {{"--scale", "17"}, "bad value '17' for --scale"},
        {{"--fps", "-5"}, "bad value '-5' for --fps"},
        {{"--fps", "fast"}, "bad value 'fast' for --fps"},
        {{"--headless=yes"}, "option '--headless' takes no value"},
        {{"--scene="}, "bad value '' for --scene"},
        {{"play"}, "unexpected argument 'play'"},
        {{"-x"}, "unexpected argument '-x'"},
        {{"--input", "in.txt"}, "--input needs --headless"},
        {{"--wav", "out.wav"}, "--wav needs --headless"},
        {{"--headless", "--screenshot-every", "5"}, "--screenshot-every needs --screenshot"},
        {{"--bogus", "--help"}, "unknown option '--bogus'"},
        {{"--class", "survivor"}, "bad value 'survivor' for --class"},
        {{"--start-day", "29"}, "bad value '29' for --start-day"},
        {{"--start-day", "0"}, "bad value '0' for --start-day"},
        {{"--window", "540"}, "bad value '540' for --window"},
        {{"--window", "540x"}, "bad value '540x' for --window"},
        {{"--window", "100x960"}, "bad value '100x960' for --window"},
        {{"--window", "540x960x2"}, "bad value '540x960x2' for --window"},
        {{"--window", "-540x960"}, "bad value '-540x960' for --window"},
        {{"--window", "540x99999"}, "bad value '540x99999' for --window"},
        {{"--window", "540x960", "--scale", "2"}, "--window and --scale both set the window's size"},
        {{"--debug-view=1"}, "option '--debug-view' takes no value"},
        {{"--stress", "0"}, "bad value '0' for --stress"},
        {{"--stress"}, "option '--stress' needs a value N"},
        {{"--headless", "--autoplay", "--runs", "3", "--stress", "8"}, "--stress ends the program"},
        {{"--date", "2027-01-04"}, "--date needs --daily"},
        {{"--daily", "--date", "2027-02-30"}, "bad value '2027-02-30' for --date"},
        {{"--daily", "--date", "27-01-04"}, "bad value '27-01-04' for --date"},
        {{"--daily", "--seed", "3"}, "--daily takes its seed from the date; leave out --seed"},
        {{"--daily", "--start-day", "1"}, "--daily takes its seed from the date; leave out --start-day"},
    };
    for (const auto& c : cases) {
        const CommandLine r = Parse(c.args);
        std::string joined;
        // All rows share the same checks, so the joined arguments are what tells a failing row
        // from the others.
        for (auto a : c.args) joined += std::string(a) + " ";
        EXPECT_EQ(r.action, CommandLine::Action::Error) << joined;
        EXPECT_EQ(r.ExitStatus(), 2) << joined;
        EXPECT_EQ(r.error.rfind("quellmoor: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << joined << "-> " << r.error;
        // The error carries no newline of its own. The program's stderr does end in one, as
        // BinaryTest checks, so it is added on printing, and a newline here would give a second
        // line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    }
}

TEST(CommandLine, GoodCommandLinesFillTheOptions) {
    // Mixes both ways of giving a value, "--seconds=2.5" and "--frames 10". The --headless and
    // --screenshot options are needed here too: without them --input, --wav and --screenshot-every
    // would be refused.
    const CommandLine r = Parse({"--headless",
                                 "--frames",
                                 "10",
                                 "--seconds=2.5",
                                 "--screenshot",
                                 "out.png",
                                 "--screenshot-every",
                                 "5",
                                 "--input",
                                 "in.txt",
                                 "--seed",
                                 "18446744073709551615",
                                 "--data-dir",
                                 "/tmp/q",
                                 "--scene",
                                 "Title Screen",
                                 "--scale",
                                 "4",
                                 "--fullscreen",
                                 "--fps",
                                 "0",
                                 "--wav",
                                 "o.wav",
                                 "--autoplay",
                                 "--quiet"});
    ASSERT_EQ(r.action, CommandLine::Action::Run) << r.error;
    EXPECT_EQ(r.ExitStatus(), 0);
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.screenshotEvery, 5);
    EXPECT_EQ(o.inputScript, "in.txt");
    // This is 2^64 - 1, the largest 64-bit unsigned value; parsing through a signed type or a
    // double would lose it.
    EXPECT_EQ(o.seed, 18446744073709551615ULL);
    EXPECT_EQ(o.dataDir, "/tmp/q");
    EXPECT_EQ(o.scene, "Title Screen");
    EXPECT_EQ(o.scale, 4);
    EXPECT_TRUE(o.fullscreen);
    // Zero is a valid rate although -5 is refused, and it must stay distinct from no --fps at all,
    // which leaves the option without a value.
    EXPECT_EQ(o.fps, 0);
    EXPECT_EQ(o.wav, "o.wav");
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.quiet);

    const CommandLine plain = Parse({});
    ASSERT_EQ(plain.action, CommandLine::Action::Run);
    EXPECT_FALSE(plain.options.headless);
    // Zero can stand for "not given" because the parser refuses "--frames 0"; the same holds for
    // --stress below.
    EXPECT_EQ(plain.options.frames, 0);
    EXPECT_FALSE(plain.options.seed.has_value());
    EXPECT_FALSE(plain.options.fps.has_value());
    EXPECT_EQ(plain.options.seed, std::nullopt);
    // Zero is a real seed, so the option must hold 0 and not count as absent. That is why the seed
    // is an optional and not a plain number with a special value.
    EXPECT_EQ(Parse({"--seed", "0"}).options.seed, 0u);
    EXPECT_EQ(Parse({"--class", "HUNTER", "--start-day", "9"}).options.playerClass, "HUNTER");
    // The last day accepted; the table above refuses 29, and 0 at the other end.
    EXPECT_EQ(Parse({"--start-day", "28"}).options.startDay, 28);
    EXPECT_TRUE(Parse({"--touch"}).options.touch);
    EXPECT_FALSE(plain.options.debugView) << "the debug view is off in a normal start";
    EXPECT_EQ(plain.options.stress, 0) << "so is the stress tester";
    EXPECT_EQ(Parse({"--stress", "40"}).options.stress, 40);
    EXPECT_TRUE(Parse({"--debug-view"}).options.debugView);
    const Options upright = Parse({"--window", "540x960"}).options;
    EXPECT_EQ(upright.windowWidth, 540);
    EXPECT_EQ(upright.windowHeight, 960);
    EXPECT_EQ(Parse({"--frames", "1", "--frames", "7"}).options.frames, 7) << "the last one counts";
}

TEST(CommandLine, HelpListsEveryOptionAndVersionComesFromTheBuild) {
    EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"-h"}).action, CommandLine::Action::Help);
    // Arguments are read from left to right and --help ends the reading, so the misspelt --frmes
    // after it is not reported. The reverse order, "--bogus --help" in the table above, is an
    // error.
    EXPECT_EQ(Parse({"--headless", "--help", "--frmes"}).action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"--version"}).action, CommandLine::Action::Version);
    EXPECT_EQ(Parse({"--version"}).ExitStatus(), 0);
    // Built from QM_VERSION, so this check follows a new version by itself. BinaryTest and
    // GameLauncherTest spell out "quellmoor 0.1.0" and have to be changed with it.
    EXPECT_EQ(VersionText(), std::string("quellmoor ") + QM_VERSION + "\n");

    const std::string help = HelpText();
    // Each entry includes the placeholder for its value, so renaming a placeholder in the help
    // text means changing it here as well. An option is checked only once it has been added to
    // this list.
    for (const char* option : {"--help",
                               "--version",
                               "--headless",
                               "--frames N",
                               "--seconds S",
                               "--screenshot FILE",
                               "--screenshot-every N",
                               "--input FILE",
                               "--seed N",
                               "--data-dir DIR",
                               "--scene NAME",
                               "--scale N",
                               "--window WxH",
                               "--fullscreen",
                               "--fps N",
                               "--wav FILE",
                               "--autoplay",
                               "--quiet",
                               "--record FILE",
                               "--replay FILE",
                               "--debug-view",
                               "--stress N"}) {
        // The two spaces in front and the one behind pin the match to an option's own entry, so a
        // mention inside another option's description does not count unless it is spaced the same
        // way.
        const std::size_t at = help.find(std::string("  ") + option + " ");
        ASSERT_NE(at, std::string::npos) << option;
        const std::size_t eol = help.find('\n', at);
        // Counted from the two leading spaces. For "--help", six letters long, the rest of the
        // line must exceed 12 characters: 2 spaces, the 6 letters and at least 5 more, which a
        // bare option name does not reach.
        EXPECT_GT(eol - at, std::string(option).size() + 6)
            << "each option has a line of its own with a description: " << option;
    }
    EXPECT_NE(help.find("quellmoor maze --seed S --day D"), std::string::npos) << "the maze command is listed";
}
