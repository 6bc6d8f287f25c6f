/*
 * Turns the program's arguments into a CommandLine: a filled Options, a request for help or
 * version, or an error message. One table describes each option with its name, value placeholder,
 * help text and an Apply function that checks the value and stores it. ParseCommandLine looks
 * arguments up there and, once all are read, checks which options may go together. HelpText lists
 * the same table, so a new option needs one entry, plus a rule at the end of ParseCommandLine if
 * it clashes with others.
 */
#include "app/CommandLine.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Compat.hpp"
#include "services/LocalDate.hpp"

namespace qm {

namespace {

// What an option does with its value; returns an empty string or the reason the value is bad.
using Apply = std::function<std::string(Options&, std::string_view)>;

// The value placeholder is more than help text: ParseCommandLine reads an empty one as "this
// option takes no value".
struct OptionEntry {
    std::string_view name;
    std::string_view value;  // placeholder in the help ("N", "FILE"); empty for a flag
    std::string_view help;
    // Null for --help and --version, which ParseCommandLine answers before it would call this.
    Apply apply;
};

// Accepts the text only if all of it is a number that fits T: "10x" stops at the x and is refused,
// and so is a value too large for T. With an unsigned T a leading minus is refused too, so "-1"
// cannot wrap round to a huge seed.
template <class T>
std::optional<T> WholeNumber(std::string_view t_Text) {
    T value{};
    if (t_Text.empty() || t_Text.front() == '+') return std::nullopt;
    const auto [end, ec] = std::from_chars(t_Text.data(), t_Text.data() + t_Text.size(), value);
    if (ec != std::errc() || end != t_Text.data() + t_Text.size()) return std::nullopt;
    return value;
}

std::optional<double> Decimal(std::string_view t_Text) {
    double value = 0;
    if (t_Text.empty() || t_Text.front() == '+') return std::nullopt;
    const auto [end, ec] = eng::FromChars(t_Text.data(), t_Text.data() + t_Text.size(), value);
    // The finite check matters to callers with a range test: a NaN would pass "<= 0" and "> 1e9"
    // alike, since both comparisons are false for it.
    if (ec != std::errc() || end != t_Text.data() + t_Text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A whole number in [t_Min, t_Max] into t_Out.
template <class T>
Apply Integer(T Options::*t_Field, long long t_Min, long long t_Max, std::string_view t_Expected) {
    // The lambda outlives this call, so it captures by copy. t_Expected is just a view, however,
    // so it must point at text that lives as long as the table; the callers pass literals.
    return [=](Options& o, std::string_view v) -> std::string {
        const auto n = WholeNumber<long long>(v);
        // The range is tested on the long long, before the cast, so the cast loses nothing as long
        // as both limits fit T. For --scale, "17" is above 16, and the field keeps its old value.
        if (!n || *n < t_Min || *n > t_Max) return std::string(t_Expected);
        o.*t_Field = static_cast<T>(*n);
        return {};
    };
}

Apply Text(std::string Options::*t_Field) {
    return [=](Options& o, std::string_view v) -> std::string {
        // An empty string in Options means "not given" to the checks in ParseCommandLine, so
        // "--record=" must not get through as if it were a file name.
        if (v.empty()) return "expected a non-empty value";
        o.*t_Field = std::string(v);
        return {};
    };
}

// Ignores its value; ParseCommandLine has already refused a flag written with one.
Apply Flag(bool Options::*t_Field) {
    return [=](Options& o, std::string_view) -> std::string {
        o.*t_Field = true;
        return {};
    };
}

constexpr long long kManyFrames = 1'000'000'000'000LL;
// The picture's short side fits a window this small at scale 1; beyond the largest, no screen.
constexpr int kSmallestWindow = 216;
constexpr int kLargestWindow = 8192;

// Built on the first call and not changed afterwards, so the entry pointers that Find hands out
// stay valid. The order here is the order of the help.
const std::vector<OptionEntry>& Table() {
    static const std::vector<OptionEntry> table{
        {"--help", "", "list the options and exit", nullptr},
        {"--version", "", "print the version and exit", nullptr},
        {"--headless", "", "run without a window (for tests and benchmarks)", Flag(&Options::headless)},
        {"--frames", "N", "stop after N frames",
         Integer(&Options::frames, 1, kManyFrames, "expected a whole number of at least 1")},
        {"--seconds", "S", "stop after S seconds (headless: counted in fixed frame steps)",
         [](Options& o, std::string_view v) -> std::string {
             // The upper limit also keeps out finite but absurd values such as 1e300.
             const auto s = Decimal(v);
             if (!s || *s <= 0 || *s > 1e9) return "expected a number of seconds above 0";
             o.seconds = *s;
             return {};
         }},
        {"--screenshot", "FILE", "write the last frame as a PNG when the run ends", Text(&Options::screenshot)},
        {"--screenshot-every", "N", "with --screenshot: also write every N-th frame as FILE-<frame>.png",
         Integer(&Options::screenshotEvery, 1, std::numeric_limits<int>::max(),
                 "expected a whole number of at least 1")},
        {"--input", "FILE", "headless: scripted input (one event per line)", Text(&Options::inputScript)},
        {"--seed", "N", "seed the random source (otherwise from the clock; the seed is logged)",
         [](Options& o, std::string_view v) -> std::string {
             // Parsed as the full unsigned 64-bit range and not through Integer, whose long long
             // would cut off the upper half of the seeds.
             const auto n = WholeNumber<std::uint64_t>(v);
             if (!n) return "expected a whole number of 0 or more";
             o.seed = *n;
             return {};
         }},
        {"--data-dir", "DIR", "keep saves and settings in DIR", Text(&Options::dataDir)},
        {"--scene", "NAME", "the first scene to open", Text(&Options::scene)},
        {"--scale", "N", "initial window scale (1 to 16)",
         Integer(&Options::scale, 1, 16, "expected a whole number from 1 to 16")},
        {"--window", "WxH", "open the window (headless: the screen) at W x H pixels, e.g. 540x960 for an upright phone",
         [](Options& o, std::string_view v) -> std::string {
             // "540x960" has its x at 3, giving "540" and "960". Without an x the width takes the
             // whole text and the height is empty, so the value is refused below. Both sides are
             // checked before either field is written.
             const std::size_t x = v.find('x');
             const auto w = WholeNumber<int>(v.substr(0, x));
             const auto h = x == std::string_view::npos ? std::nullopt : WholeNumber<int>(v.substr(x + 1));
             if (!w || !h || *w < kSmallestWindow || *h < kSmallestWindow || *w > kLargestWindow || *h > kLargestWindow)
                 return "expected a width and a height from 216 to 8192, as in 540x960";
             o.windowWidth = *w;
             o.windowHeight = *h;
             return {};
         }},
        {"--fullscreen", "", "start in full screen", Flag(&Options::fullscreen)},
        {"--fps", "N", "target frame rate (30 to 120; 0 = uncapped)",
         [](Options& o, std::string_view v) -> std::string {
             const auto n = WholeNumber<long long>(v);
             if (!n || *n < 0 || *n > 100000) return "expected 0 (uncapped) or a frame rate from 30 to 120";
             o.fps = static_cast<int>(*n);
             return {};
         }},
        {"--wav", "FILE", "headless: mix the sound into a WAV file", Text(&Options::wav)},
        {"--autoplay", "", "a built-in player plays the run and prints its result as one JSON line",
         Flag(&Options::autoplay)},
        {"--runs", "N", "with --autoplay --headless: play N runs, seeds S, S+1, ... (a line each, then a summary)",
         Integer(&Options::runs, 1, 100000, "expected a whole number from 1 to 100000")},
        {"--quit-after-day", "D", "quit at the save point of day D (a later start resumes there)",
         Integer(&Options::quitAfterDay, 1, 28, "expected a whole number from 1 to 28")},
        {"--quit-at", "MOMENT",
         "quit at the first save point of MOMENT: upgrade-menu, upgrade-choice or first-death (a testing aid)",
         [](Options& o, std::string_view v) -> std::string {
             if (v != "upgrade-menu" && v != "upgrade-choice" && v != "first-death")
                 return "expected upgrade-menu, upgrade-choice or first-death";
             o.quitAt = std::string(v);
             return {};
         }},
        {"--class", "NAME", "play a new run as SURVIVOR, ASSAULT or HUNTER",
         [](Options& o, std::string_view v) -> std::string {
             if (v != "SURVIVOR" && v != "ASSAULT" && v != "HUNTER") return "expected SURVIVOR, ASSAULT or HUNTER";
             o.playerClass = std::string(v);
             return {};
         }},
        {"--start-day", "D", "begin a new run on day D (1 to 28; for looking at later weeks)",
         [](Options& o, std::string_view v) -> std::string {
             // Builds the usual range check and calls it at once, because a second field has to be
             // set with it. startDayGiven records that the option was used, so even "--start-day
             // 1" can clash with --replay or --daily.
             std::string error = Integer(&Options::startDay, 1, 28, "expected a whole number from 1 to 28")(o, v);
             o.startDayGiven = error.empty();
             return error;
         }},
        {"--touch", "", "show the on-screen controls (play them with the mouse)", Flag(&Options::touch)},
        {"--quiet", "", "log only warnings and errors", Flag(&Options::quiet)},
        {"--record", "FILE", "record a new run: every input with its frame, and the seed, class and version, into FILE",
         Text(&Options::record)},
        {"--replay", "FILE", "play a recording back (headless or in a window); both print the run's result line",
         Text(&Options::replay)},
        {"--debug-view", "", "draw the maze's marks, the characters' tiles and the enemies' sight over the world",
         Flag(&Options::debugView)},
        {"--stress", "N", "switch the frame rate, window size and full screen N times, then quit with one line",
         Integer(&Options::stress, 1, 100000, "expected a whole number from 1 to 100000")},
        {"--daily", "", "play the daily run: the seed of the date (UTC), the same for every player",
         Flag(&Options::daily)},
        {"--date", "YYYY-MM-DD", "with --daily: the daily run of another date",
         [](Options& o, std::string_view v) -> std::string {
             const auto date = LocalDate::Parse(std::string(v));
             if (!date) return "expected a date as YYYY-MM-DD";
             // Stored as text again after parsing, so what reaches the options is LocalDate's own
             // spelling of a valid date.
             o.dailyDate = date->ToString();
             return {};
         }},
    };
    return table;
}

// Matches the whole name exactly, so shortened options are not accepted. Null means unknown.
const OptionEntry* Find(std::string_view t_Name) {
    for (const auto& s : Table())
        if (s.name == t_Name) return &s;
    return nullptr;
}

// Starts from a new CommandLine, so options read before the error are not passed on.
CommandLine Fail(std::string t_Message) {
    CommandLine c;
    c.action = CommandLine::Action::Error;
    c.error = "quellmoor: " + std::move(t_Message);
    return c;
}

}  // namespace

// Reads from left to right and returns at the first problem, so one error is reported at a time.
// Rules about pairs of options wait until the loop is done, so the order in which the options were
// typed does not matter to them.
CommandLine ParseCommandLine(std::span<const std::string_view> t_Arguments) {
    CommandLine result;
    Options& options = result.options;
    for (std::size_t i = 0; i < t_Arguments.size(); ++i) {
        const std::string_view argument = t_Arguments[i];
        if (argument == "-h") return CommandLine{CommandLine::Action::Help, {}, {}};
        // The length test refuses a bare "--", which has no name after the dashes.
        if (argument.size() < 3 || argument.substr(0, 2) != "--")
            return Fail("unexpected argument '" + std::string(argument) + "' (see --help)");

        // Both "--frames 10" and "--frames=10".
        const std::size_t equals = argument.find('=');
        // "--frames=10" has its equals sign at 8, so the name is "--frames". Without one, find
        // gives npos and substr returns the whole argument.
        const std::string_view name = argument.substr(0, equals);
        const OptionEntry* entry = Find(name);
        if (!entry) return Fail("unknown option '" + std::string(name) + "' (see --help)");
        // These two must return before the call to apply further down, since their apply is empty
        // and calling an empty std::function throws.
        if (entry->name == "--help") return CommandLine{CommandLine::Action::Help, {}, {}};
        if (entry->name == "--version") return CommandLine{CommandLine::Action::Version, {}, {}};

        std::string_view value;
        if (entry->value.empty()) {
            if (equals != std::string_view::npos)
                return Fail("option '" + std::string(name) + "' takes no value (see --help)");
        } else if (equals != std::string_view::npos) {
            // Split at the first equals sign, so "--data-dir=a=b" means the folder "a=b". This
            // form is also the way to give a value that itself begins with "--".
            value = argument.substr(equals + 1);
        } else {
            // "--screenshot --headless" means the file was forgotten, not a file named "--headless".
            if (i + 1 >= t_Arguments.size() || t_Arguments[i + 1].substr(0, 2) == "--")
                return Fail("option '" + std::string(name) + "' needs a value " + std::string(entry->value) +
                            " (see --help)");
            // Moves past the value so that it is not read as an option. A value with a single dash
            // gets this far, so "--seed -1" is reported as a bad value, not a missing one.
            value = t_Arguments[++i];
        }
        // Applied at once, so when an option is repeated the last value stands.
        const std::string reason = entry->apply(options, value);
        if (!reason.empty())
            return Fail("bad value '" + std::string(value) + "' for " + std::string(name) + ": " + reason +
                        " (see --help)");
    }

    // From here on, options are judged together. A number above 0 or a non-empty text counts as
    // given, which works because the table refuses 0 or empty values for the options tested this
    // way.
    if (!options.headless) {
        if (!options.inputScript.empty()) return Fail("--input needs --headless (a window takes real input)");
        if (!options.wav.empty()) return Fail("--wav needs --headless (a window plays its sound)");
    }
    // The test is for more than one run, so "--runs 1" is accepted without the other two.
    if (options.runs > 1 && !(options.autoplay && options.headless))
        return Fail("--runs needs --autoplay and --headless");
    if (options.runs > 1 && options.quitAfterDay > 0)
        return Fail("--runs plays whole runs; it cannot be used with --quit-after-day");
    if (options.runs > 1 && !options.quitAt.empty())
        return Fail("--runs plays whole runs; it cannot be used with --quit-at");
    if (!options.replay.empty()) {
        // Whatever else shapes the run comes from the recording.
        const std::pair<bool, const char*> clashes[] = {
            {!options.record.empty(), "--record"},
            {!options.inputScript.empty(), "--input"},
            {options.seed.has_value(), "--seed"},
            {!options.playerClass.empty(), "--class"},
            {options.startDayGiven, "--start-day"},
            {options.autoplay, "--autoplay"},
            {options.touch, "--touch"},
            {options.quitAfterDay > 0, "--quit-after-day"},
            {!options.quitAt.empty(), "--quit-at"},
        };
        // Names the first clash in the order of the list above, not in the order typed.
        for (const auto& [given, name] : clashes)
            if (given)
                return Fail(
                    std::string("--replay takes the seed, the class and the input from the recording; leave out ") +
                    name);
    }
    if (options.stress > 0 && options.runs > 1) return Fail("--stress ends the program; leave out --runs");
    if (!options.dailyDate.empty() && !options.daily) return Fail("--date needs --daily");
    // --class is not in this list, so a daily run can still be played with a chosen class.
    if (options.daily) {
        // The date gives the seed, and a daily run is one whole run from its first day.
        const std::pair<bool, const char*> clashes[] = {
            {options.seed.has_value(), "--seed"},
            {options.startDayGiven, "--start-day"},
            {options.runs > 1, "--runs"},
            {!options.replay.empty(), "--replay"},
        };
        for (const auto& [given, name] : clashes)
            if (given) return Fail(std::string("--daily takes its seed from the date; leave out ") + name);
    }
    if (!options.record.empty() && options.runs > 1) return Fail("--record records one run; leave out --runs");
    // Either one alone is fine: a given scale is at least 1 and a given width at least 216, so
    // above 0 means it was typed.
    if (options.windowWidth > 0 && options.scale > 0)
        return Fail("--window and --scale both set the window's size; give one of them");
    if (options.screenshotEvery > 0 && options.screenshot.empty())
        return Fail("--screenshot-every needs --screenshot FILE to name the pictures");
    // The action has not been touched on this path, so it still has CommandLine's default.
    return result;
}

std::string HelpText() {
    std::string text = "quellmoor [options]\n";
    for (const auto& s : Table()) {
        std::string left = "  " + std::string(s.name);
        if (!s.value.empty()) left.append(" ").append(s.value);
        // Lines the help texts up at column 25: "  --frames N" has 12 characters and gets 13
        // spaces. A left part of 25 or more is not cut and gets one space, so the two never run
        // together.
        if (left.size() < 25)
            left.resize(25, ' ');
        else
            left += ' ';
        text += left + std::string(s.help) + "\n";
    }
    // The subcommands are not options and have no table entry, so their help is written here by
    // hand and must be kept in step with them.
    text +=
        "\nquellmoor maze --seed S --day D [--json]\n"
        "  print the maze a run's seed gives on a day, as text or JSON (quellmoor maze --help)\n"
        "\nquellmoor achievements [--data-dir DIR] [--json]\n"
        "  print the achievements, leaderboard bests and class records the profile holds\n";
    return text;
}

// A complete line with the program's name and a line break; VersionNumber gives the bare number
// for use inside other text.
std::string VersionText() { return std::string("quellmoor ") + QM_VERSION + "\n"; }

std::string_view VersionNumber() { return QM_VERSION; }

}  // namespace qm
